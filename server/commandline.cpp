/*
 * Turns the server's arguments, through Qt's parser, into settings, an optional add-user login and
 * an exit code. Options are declared first, then parsed, then help is handled, then each value is
 * checked in turn. The first bad value ends parsing through Fail, which prints the error and sets
 * exit code 2. The numeric limits share one table of NumberOption entries, each pairing its option
 * with a range and a setter, so they are declared in one loop and checked in another. Help exits
 * with the default code 0.
 */
#include "server/commandline.h"

#include <QCommandLineParser>
#include <functional>
#include <iostream>

#include "core/platform/archive.h"
#include "core/platform/numbers.h"
#include "server/loginguard.h"

namespace velkor_server {

namespace {

// The highest port number, since a port must fit the 16 bits of nPort.
constexpr int kMaxPort = 65535;
constexpr int kMaxCount = 1000000;
constexpr int kMaxSeconds = 1000000;
// Beyond an hour the doubled delays would lock out an address for days.
constexpr int kMaxLoginDelay = 3600;
// 2^20 bytes, for converting between MiB on the command line and bytes in the settings.
constexpr int kMebibyte = 1 << 20;
// The loader's own memory limit, in MiB.
constexpr int kMaxRequestMebibytes = static_cast<int>(CArchive::kMemoryLimit / kMebibyte);

// An option that takes a whole number from nMin to nMax, with its default
// in its help text, and the setting it sets.
struct NumberOption {
  QCommandLineOption option;
  int nMin;
  int nMax;
  // Stores a value into its settings field; it is called only after the value has passed the nMin
  // to nMax check.
  std::function<void(CServerSettings&, int)> set;
};

// The default goes into both the help text and the option's default value, so the connections
// option reads "Serve at most <count> connections at once (2000)." and gives 2000 when it is left
// out.
NumberOption Number(const QString& strName, const QString& strValue, const QString& strHelp,
                    int nDefault, int nMin, int nMax,
                    std::function<void(CServerSettings&, int)> set) {
  const QString strDefault = QString::number(nDefault);
  return {QCommandLineOption(strName, strHelp + " (" + strDefault + ").", strValue, strDefault),
          nMin, nMax, std::move(set)};
}

// Truncates to whole seconds: 1500 ms gives 1, so a default that is not a whole number of seconds
// is shown and reapplied rounded down.
int Seconds(std::chrono::milliseconds time) {
  return static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(time).count());
}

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
  // Kept so that isSet can test for it after parsing.
  const QCommandLineOption helpOption = parser.addHelpOption();
  const QCommandLineOption listenOption({"l", "listen"}, "Listen on <address> (127.0.0.1).",
                                        "address", "127.0.0.1");
  const QCommandLineOption portOption(
      {"p", "port"}, "Listen on <port> (" + QString::number(CServerSettings::kDefaultPort) + ").",
      "port", QString::number(CServerSettings::kDefaultPort));
  // Has no default, so an empty file name means no users file was given.
  const QCommandLineOption usersOption(
      {"u", "users"}, "Users who may log in from other machines, one per line in <file>.", "file");
  parser.addOptions({listenOption, portOption, usersOption});

  // A default-built settings object supplies each limit's default, so the help text and the values
  // used when an option is left out both come from CServerSettings.
  const CServerSettings defaults;
  const NumberOption numbers[] = {
      Number("max-connections", "count", "Serve at most <count> connections at once",
             defaults.nMaxConnections, 1, kMaxCount,
             [](CServerSettings& settings, int n) { settings.nMaxConnections = n; }),
      Number("max-per-address", "count",
             "Serve at most <count> connections at once from one address of another machine",
             defaults.nMaxPerAddress, 1, kMaxCount,
             [](CServerSettings& settings, int n) { settings.nMaxPerAddress = n; }),
      Number(
          "idle-limit", "seconds",
          "Close a connection that has sent nothing for <seconds> and waits for no answer",
          Seconds(defaults.idleLimit), 1, kMaxSeconds,
          [](CServerSettings& settings, int n) { settings.idleLimit = std::chrono::seconds(n); }),
      Number(
          "login-limit", "seconds",
          "Close a connection from another machine that has not logged in within <seconds>",
          Seconds(defaults.loginLimit), 1, kMaxSeconds,
          [](CServerSettings& settings, int n) { settings.loginLimit = std::chrono::seconds(n); }),
      Number("refused-logins", "count", "Close a connection after <count> refused logins",
             defaults.nMaxRefusedLogins, 1, kMaxCount,
             [](CServerSettings& settings, int n) { settings.nMaxRefusedLogins = n; }),
      Number(
          "login-delay", "seconds",
          "Check the next login from an address whose login was refused only after "
          "<seconds>, twice as long after each further refusal, up to " +
              QString::number(CLoginGuard::kMaxDelayFactor) + " times as long",
          Seconds(defaults.loginDelay), 0, kMaxLoginDelay,
          [](CServerSettings& settings, int n) { settings.loginDelay = std::chrono::seconds(n); }),
      Number("request-memory", "MiB",
             "Refuse a request that takes more than <MiB> on the wire, or whose data or "
             "decision tree need more than <MiB> of memory",
             static_cast<int>(defaults.nMaxRequestBytes / kMebibyte), 1, kMaxRequestMebibytes,
             [](CServerSettings& settings, int n) {
               // Widened before multiplying, because 4096 MiB is 2^32 bytes, which is past int; 64
               // gives 67108864.
               settings.nMaxRequestBytes = static_cast<uint64_t>(n) * kMebibyte;
             }),
  };
  // The options must be added before parse, or parse would reject them as unknown.
  for (const NumberOption& number : numbers) {
    parser.addOption(number.option);
  }
  parser.addPositionalArgument("add-user", "Add the user LOGIN to the users file.",
                               "[add-user LOGIN]");
  // Fails on an unknown option such as --password, or on an option that is missing its value,
  // before any value is looked at.
  if (!parser.parse(arguments)) {
    return Fail(parser.errorText());
  }
  // Checked before any value is, so --help prints the help and exits with 0 even when other values
  // are bad.
  if (parser.isSet(helpOption)) {
    std::cout << parser.helpText().toStdString();
    return Action::Exit;
  }
  // setAddress takes only a literal IPv4 or IPv6 address and looks nothing up, so a host name such
  // as localhost.example is refused.
  if (!m_settings.address.setAddress(parser.value(listenOption))) {
    return Fail("Not an address: " + parser.value(listenOption));
  }
  int nPort = 0;
  // Port 0 passes the range check; 65536, -1 and text do not.
  if (!ParseInt(parser.value(portOption).toStdString(), nPort) || nPort < 0 || nPort > kMaxPort) {
    return Fail("Not a port: " + parser.value(portOption));
  }
  m_settings.nPort = static_cast<uint16_t>(nPort);
  m_settings.strUsersFile = parser.value(usersOption).toStdString();

  // Runs in table order and stops at the first bad value, leaving any settings already stored in
  // place. The message names the option by its first name: "--idle-limit takes a whole number from
  // 1 to 1000000, not 1.5".
  for (const NumberOption& number : numbers) {
    const QString strValue = parser.value(number.option);
    int nValue = 0;
    if (!ParseInt(strValue.toStdString(), nValue) || nValue < number.nMin || nValue > number.nMax) {
      return Fail("--" + number.option.names().front() + " takes a whole number from " +
                  QString::number(number.nMin) + " to " + QString::number(number.nMax) + ", not " +
                  strValue);
    }
    number.set(m_settings, nValue);
  }

  const QStringList positional = parser.positionalArguments();
  if (positional.isEmpty()) {
    return Action::Serve;
  }
  // Needs exactly two words, add-user and the login; add-user alone, or any other first word,
  // fails.
  if (positional.size() != 2 || positional[0] != "add-user") {
    return Fail("Unknown command: " + positional.join(' '));
  }
  // The login is written to a users file, so one must be named.
  if (m_settings.strUsersFile.empty()) {
    return Fail("add-user needs --users FILE.");
  }
  m_strLogin = positional[1].toStdString();
  return Action::AddUser;
}

// Every error path comes back through here: one line on standard error plus a hint, exit code 2,
// and Exit as the action.
CCommandLine::Action CCommandLine::Fail(const QString& strError) {
  std::cerr << "velkor-server: " << strError.toStdString() << "\n"
            << "Try velkor-server --help.\n";
  m_nExitCode = 2;
  return Action::Exit;
}

}  // namespace velkor_server
