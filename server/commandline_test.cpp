/*
 * Checks the action, the settings and the exit code that Parse gives for the default arguments,
 * for an explicit address, port, users file and set of limits, for the add-user command, and for a
 * table of argument lists that must be refused.
 */
#include "server/commandline.h"

#include <gtest/gtest.h>

namespace velkor_server {
namespace {

using Action = CCommandLine::Action;

TEST(CommandLineTest, ServesOnLoopbackPort2545ByDefault) {
  CCommandLine commandLine;
  ASSERT_EQ(commandLine.Parse({"velkor-server"}), Action::Serve);
  // With no --listen the address is the loopback one.
  EXPECT_EQ(commandLine.GetSettings().address, QHostAddress(QHostAddress::LocalHost));
  EXPECT_EQ(commandLine.GetSettings().nPort, 2545);
  EXPECT_TRUE(commandLine.GetSettings().strUsersFile.empty());
}

TEST(CommandLineTest, TakesAddressPortAndUsersOrAddsAUser) {
  CCommandLine serve;
  ASSERT_EQ(serve.Parse({"velkor-server", "--listen", "::", "-p", "0", "--users", "/etc/u"}),
            Action::Serve);
  // "::" parses as the IPv6 any-address.
  EXPECT_EQ(serve.GetSettings().address, QHostAddress(QHostAddress::AnyIPv6));
  EXPECT_EQ(serve.GetSettings().nPort, 0);
  EXPECT_EQ(serve.GetSettings().strUsersFile, "/etc/u");

  CCommandLine addUser;
  // The short -u form names the users file that add-user needs.
  ASSERT_EQ(addUser.Parse({"velkor-server", "-u", "/etc/u", "add-user", "anna"}), Action::AddUser);
  EXPECT_EQ(addUser.GetLogin(), "anna");
}

TEST(CommandLineTest, TakesTheLimitsOnWhatOnePeerMaySpend) {
  CCommandLine defaults;
  ASSERT_EQ(defaults.Parse({"velkor-server"}), Action::Serve);
  EXPECT_EQ(defaults.GetSettings().nMaxConnections, 2000);
  // The default request memory is 1 GiB, which is 2^30 bytes.
  EXPECT_EQ(defaults.GetSettings().nMaxRequestBytes, uint64_t{1} << 30);

  CCommandLine commandLine;
  ASSERT_EQ(commandLine.Parse({"velkor-server", "--max-connections", "600", "--max-per-address",
                               "4", "--idle-limit", "60", "--login-limit", "5", "--refused-logins",
                               "1", "--login-delay", "0", "--request-memory", "64"}),
            Action::Serve);
  const CServerSettings& settings = commandLine.GetSettings();
  EXPECT_EQ(settings.nMaxConnections, 600);
  EXPECT_EQ(settings.nMaxPerAddress, 4);
  EXPECT_EQ(settings.idleLimit, std::chrono::seconds(60));
  EXPECT_EQ(settings.loginLimit, std::chrono::seconds(5));
  EXPECT_EQ(settings.nMaxRefusedLogins, 1);
  EXPECT_EQ(settings.loginDelay, std::chrono::seconds(0));
  // 64 << 20 is the same as 64 times kMebibyte.
  EXPECT_EQ(settings.nMaxRequestBytes, uint64_t{64} << 20);
}

TEST(CommandLineTest, RefusesWhatItCannotUse) {
  // One fault per line: a host name, out-of-range and non-numeric ports, an unknown option,
  // add-user without --users, add-user without a login, an unknown command, and limits below their
  // range, not whole, or above it.
  const QStringList cases[] = {
      {"velkor-server", "--listen", "localhost.example"},
      {"velkor-server", "--port", "65536"},
      {"velkor-server", "--port", "-1"},
      {"velkor-server", "--port", "twenty"},
      {"velkor-server", "--password", "secret"},
      {"velkor-server", "add-user", "anna"},
      {"velkor-server", "-u", "/etc/u", "add-user"},
      {"velkor-server", "serve"},
      {"velkor-server", "--max-connections", "0"},
      {"velkor-server", "--idle-limit", "1.5"},
      {"velkor-server", "--login-delay", "-1"},
      {"velkor-server", "--request-memory", "4097"},
  };
  for (const QStringList& arguments : cases) {
    CCommandLine commandLine;
    EXPECT_EQ(commandLine.Parse(arguments), Action::Exit) << arguments.join(' ').toStdString();
    // Every refusal gives exit code 2, so none of them is taken for help.
    EXPECT_EQ(commandLine.GetExitCode(), 2) << arguments.join(' ').toStdString();
  }
}

}  // namespace
}  // namespace velkor_server
