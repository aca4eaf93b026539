#include "server/commandline.h"

#include <QCommandLineParser>
#include <iostream>

#include "core/platform/numbers.h"

namespace velkor_server {

namespace {

constexpr int kMaxPort = 65535;

}  // namespace

CCommandLine::Action CCommandLine::Parse(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(
      "The mining server of the Velkor workbench: learns decision trees, naive Bayes models,\n"
      "neural networks and association rules for the clients that connect to it.\n"
      "\n"
      "  velkor-server [options]                 serve until SIGINT or SIGTERM\n"
      "  velkor-server --users FILE add-user LOGIN\n"
      "                                          add a user, or give one a new password,\n"
      "                                          read from the standard input");
  const QCommandLineOption helpOption = parser.addHelpOption();
  const QCommandLineOption listenOption({"l", "listen"}, "Listen on <address> (127.0.0.1).",
                                        "address", "127.0.0.1");
  const QCommandLineOption portOption(
      {"p", "port"}, "Listen on <port> (" + QString::number(CServerSettings::kDefaultPort) + ").",
      "port", QString::number(CServerSettings::kDefaultPort));
  const QCommandLineOption usersOption(
      {"u", "users"}, "Users who may log in from other machines, one per line in <file>.", "file");
  parser.addOptions({listenOption, portOption, usersOption});
  parser.addPositionalArgument("add-user", "Add the user LOGIN to the users file.",
                               "[add-user LOGIN]");
  if (!parser.parse(arguments)) {
    return Fail(parser.errorText());
  }
  if (parser.isSet(helpOption)) {
    std::cout << parser.helpText().toStdString();
    return Action::Exit;
  }
  if (!m_settings.address.setAddress(parser.value(listenOption))) {
    return Fail("Not an address: " + parser.value(listenOption));
  }
  int nPort = 0;
  if (!ParseInt(parser.value(portOption).toStdString(), nPort) || nPort < 0 || nPort > kMaxPort) {
    return Fail("Not a port: " + parser.value(portOption));
  }
  m_settings.nPort = static_cast<uint16_t>(nPort);
  m_settings.strUsersFile = parser.value(usersOption).toStdString();
  const QStringList positional = parser.positionalArguments();
  if (positional.isEmpty()) {
    return Action::Serve;
  }
  if (positional.size() != 2 || positional[0] != "add-user") {
    return Fail("Unknown command: " + positional.join(' '));
  }
  if (m_settings.strUsersFile.empty()) {
    return Fail("add-user needs --users FILE.");
  }
  m_strLogin = positional[1].toStdString();
  return Action::AddUser;
}

CCommandLine::Action CCommandLine::Fail(const QString& strError) {
  std::cerr << "velkor-server: " << strError.toStdString() << "\n"
            << "Try velkor-server --help.\n";
  m_nExitCode = 2;
  return Action::Exit;
}

}  // namespace velkor_server
