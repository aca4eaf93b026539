#pragma once

#include <QStringList>
#include <string>

#include "server/serversettings.h"

namespace velkor_server {

// The program's arguments: serve (the default), or add a user to the users
// file with "add-user LOGIN". Help and errors go to the standard streams.
class CCommandLine {
 public:
  enum class Action { Serve, AddUser, Exit };

  Action Parse(const QStringList& arguments);

  // After Exit: what the program returns.
  int GetExitCode() const { return m_nExitCode; }
  const CServerSettings& GetSettings() const { return m_settings; }
  const std::string& GetLogin() const { return m_strLogin; }

 private:
  Action Fail(const QString& strError);

  CServerSettings m_settings;
  std::string m_strLogin;
  int m_nExitCode = 0;
};

}  // namespace velkor_server
