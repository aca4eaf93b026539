#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace velkor_server {

// Answers of a login request.
enum class LoginResult : int32_t { Accepted = 1, InvalidPassword = 2, UnknownUser = 3 };

// The users who may log in from another machine: a text file with one user
// per line, "LOGIN:HASH" with the hash in the text form of CPasswordHash.
// There is no built-in user.
class CUserStore {
 public:
  explicit CUserStore(std::string strPath) : m_strPath(std::move(strPath)) {}

  // Reads the file at every call, so users added while the server runs can
  // log in. An unreadable file knows no user; a malformed line is skipped
  // with a log line. An unknown login costs as much as a known one: its
  // password is hashed as a user's of the file is.
  LoginResult Check(const std::string& strLogin, const std::string& strPassword) const;
  // Adds the user, or gives a known one the new password. The file is
  // replaced in one step and readable by its owner only. False with a reason
  // when the login is not fit for the file or the file cannot be written.
  bool AddUser(const std::string& strLogin, const std::string& strPassword, int nIterations,
               std::string& strError) const;

  // A login fits the file: not empty, no colon, no control character.
  static bool IsValidLogin(std::string_view login);

 private:
  std::string m_strPath;
};

}  // namespace velkor_server
