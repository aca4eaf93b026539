/*
 * Either serves clients until SIGINT or SIGTERM, or adds one user to the users file, as the
 * command line chooses.
 */
#include <QCoreApplication>
#include <clocale>
#include <csignal>
#include <iostream>
#include <string>

#include "core/platform/sinks.h"
#include "server/commandline.h"
#include "server/miningserver.h"
#include "server/passwordhash.h"
#include "server/passwordprompt.h"
#include "server/serverlog.h"
#include "server/signalwatcher.h"
#include "server/userstore.h"

using namespace velkor_server;

namespace {

int AddUser(const CCommandLine& commandLine) {
  // Ctrl+C ends the prompt.
  CSignalWatcher::UnblockSignals();
  std::string strPassword;
  std::string strError;
  const CUserStore users(commandLine.GetSettings().strUsersFile);
  // Short-circuits: strError holds the message of whichever step failed, and nothing is stored
  // without a password.
  if (!CPasswordPrompt::Read(strPassword, strError) ||
      !users.AddUser(commandLine.GetLogin(), strPassword, CPasswordHash::kDefaultIterations,
                     strError)) {
    std::cerr << "velkor-server: " << strError << "\n";
    return 1;
  }
  return 0;
}

int Serve(const CServerSettings& settings) {
  // With no one to answer a message box, its text goes to the log, and it answers Ok only when Ok
  // is the only button.
  SetMessageBoxSink([](const std::string& strText, MessageButtons buttons, MessageIcon) {
    Log(strText);
    return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
  });
  CMiningServer server(settings);
  // A signal closes the listener and connections, then quits the event loop, so exec returns and
  // Stopped is logged.
  const CSignalWatcher watcher([&server](int nSignal) {
    Log(std::string("Received ") + (nSignal == SIGINT ? "SIGINT" : "SIGTERM"));
    server.Shutdown();
    QCoreApplication::quit();
  });
  if (!server.Start()) {
    return 1;
  }
  const int nResult = QCoreApplication::exec();
  Log("Stopped");
  return nResult;
}

}  // namespace

int main(int argc, char** argv) {
  // Before any thread starts, so that only the signal descriptor sees them.
  CSignalWatcher::BlockSignals();
  const QCoreApplication app(argc, argv);
  // Number and time formatting goes back to the C locale, so text does not follow the
  // environment's locale.
  std::setlocale(LC_NUMERIC, "C");
  std::setlocale(LC_TIME, "C");
  CCommandLine commandLine;
  switch (commandLine.Parse(QCoreApplication::arguments())) {
    case CCommandLine::Action::Serve:
      return Serve(commandLine.GetSettings());
    case CCommandLine::Action::AddUser:
      return AddUser(commandLine);
    case CCommandLine::Action::Exit:
      // Nothing to run: the exit code comes from parsing, as after help or a bad argument.
      break;
  }
  return commandLine.GetExitCode();
}
