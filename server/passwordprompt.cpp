/*
 * Reads a password from standard input. A piped input gives its first line. A terminal is asked
 * twice, with echo switched off while each answer is typed. Prompts and the newlines after them go
 * to stderr.
 */
#include "server/passwordprompt.h"

#include <termios.h>
#include <unistd.h>

#include <iostream>

namespace velkor_server {

namespace {

// Turns the terminal's echo off for its lifetime.
class CEchoOff {
 public:
  // When stdin is no terminal or tcgetattr fails, m_bChanged stays false and the destructor
  // restores nothing.
  CEchoOff() : m_bChanged(tcgetattr(STDIN_FILENO, &m_saved) == 0) {
    if (m_bChanged) {
      termios quiet = m_saved;
      quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
      // TCSAFLUSH discards input that is not yet read, so keys typed before the prompt are not
      // taken as part of the password.
      m_bChanged = tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) == 0;
    }
  }
  CEchoOff(const CEchoOff&) = delete;
  CEchoOff& operator=(const CEchoOff&) = delete;
  ~CEchoOff() {
    if (m_bChanged) {
      tcsetattr(STDIN_FILENO, TCSAFLUSH, &m_saved);
    }
  }

 private:
  termios m_saved{};
  bool m_bChanged;
};

bool ReadLine(std::string& strLine) {
  if (!std::getline(std::cin, strLine)) {
    return false;
  }
  // Strips one trailing carriage return, so "secret\r" from a file with CRLF endings yields
  // "secret".
  if (!strLine.empty() && strLine.back() == '\r') {
    strLine.pop_back();
  }
  return true;
}

bool Ask(const char* pszPrompt, std::string& strLine) {
  std::cerr << pszPrompt << std::flush;
  const CEchoOff echoOff;
  const bool bRead = ReadLine(strLine);
  // With echo off, the user's Enter printed no newline; this moves later output to a fresh line.
  std::cerr << std::endl;
  return bRead;
}

}  // namespace

bool CPasswordPrompt::Read(std::string& strPassword, std::string& strError) {
  if (isatty(STDIN_FILENO) == 0) {
    if (!ReadLine(strPassword) || strPassword.empty()) {
      strError = "No password on the standard input.";
      return false;
    }
    return true;
  }
  std::string strAgain;
  if (!Ask("Password: ", strPassword) || strPassword.empty()) {
    strError = "No password given.";
    return false;
  }
  if (!Ask("Password again: ", strAgain) || strAgain != strPassword) {
    strError = "The passwords differ.";
    return false;
  }
  return true;
}

}  // namespace velkor_server
