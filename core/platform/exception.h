#pragma once

#include <exception>
#include <string>

// Base of the platform's exceptions: a failure of archive or file input and
// output, carrying a text fit to show the user.
class CException : public std::exception {
 public:
  explicit CException(std::string strMessage) : m_strMessage(std::move(strMessage)) {}

  const char* what() const noexcept override { return m_strMessage.c_str(); }
  const std::string& GetErrorMessage() const { return m_strMessage; }

 private:
  std::string m_strMessage;
};
