/*
 * Tests the server search against a scripted peer listening on a local port. The tests check which
 * addresses are found, the exact log lines, and how many connections and messages reach the
 * server. They also check the cap on candidates, the time limit, and both parsers of candidate
 * sources.
 */
#include "client/serversearch.h"

#include <gtest/gtest.h>

#include <sstream>

#include "testing/archivebytes.h"
#include "testing/dialogfixture.h"
#include "testing/scriptedpeer.h"

namespace velkor {
namespace {

using testing_support::Hex;
using testing_support::Text;
using testing_support::operator+;

// A search of the given candidates on a scripted server's port; the log
// lines it wrote.
class ServerSearchTest : public ::testing::Test {
 protected:
  // The search gets exactly these candidates instead of the system's hosts, and every log line is
  // kept in m_log.
  std::vector<std::string> Search(std::vector<std::string> candidates) {
    const CServerSearch search([candidates] { return candidates; });
    return search.Run([this](const std::string& strLine) { m_log.push_back(strLine); });
  }

  testing_support::ScriptedPeer m_server;
  // Declared after m_server, so the server already exists and has its port when the override is
  // made.
  testing_support::PortOverride m_port{m_server.GetPort()};
  std::vector<std::string> m_log;
};

TEST_F(ServerSearchTest, FindsTheServerAndSendsItTheProbeMessage) {
  EXPECT_EQ(Search({"127.0.0.2", "127.0.0.1"}), std::vector<std::string>{"127.0.0.1"});
  EXPECT_EQ(m_log, (std::vector<std::string>{"Cannot find the application on 127.0.0.2\r\n",
                                             "Find the application on 127.0.0.1\r\n"}));
  // The probe message may reach the server after Run has returned, so the test waits for it.
  ASSERT_TRUE(testing_support::WaitUntil([this] { return m_server.GetMessageCount() == 1; }));
  EXPECT_EQ(m_server.GetMessage(0).bytes,
            Hex("01 00 FF FF 01 00 11 00") + Text("CConnectionObject") + Hex("2B 02 00 00"));
}

TEST_F(ServerSearchTest, ResolvesNamesAndProbesEachAddressOnce) {
  EXPECT_EQ(Search({"localhost", "127.0.0.1", "no-such-machine.invalid"}),
            std::vector<std::string>{"127.0.0.1"});
  EXPECT_EQ(m_log, std::vector<std::string>{"Find the application on 127.0.0.1\r\n"});
  ASSERT_TRUE(testing_support::WaitUntil([this] { return m_server.GetMessageCount() == 1; }));
  EXPECT_EQ(m_server.GetConnectionCount(), 1);
}

TEST_F(ServerSearchTest, ConsidersSixtyFourCandidatesAtMost) {
  std::vector<std::string> candidates;
  for (int i = 70; i >= 1; --i) {
    candidates.push_back("127.0.0." + std::to_string(i));
  }
  EXPECT_TRUE(Search(candidates).empty()) << "127.0.0.1 comes 70th";
  EXPECT_EQ(m_log.size(), 64u);
  EXPECT_EQ(m_log.back(), "Cannot find the application on 127.0.0.7\r\n");
}

TEST_F(ServerSearchTest, ProbesNothingOnceTheTimeIsUp) {
  CServerSearch search([] { return std::vector<std::string>{"127.0.0.1", "localhost"}; });
  search.SetTimeLimit(std::chrono::milliseconds(0));
  EXPECT_TRUE(search.Run([this](const std::string& strLine) { m_log.push_back(strLine); }).empty());
  EXPECT_TRUE(m_log.empty());
}

TEST(ServerSearchSourceTest, TakesTheCompleteNeighboursAndTheIPv4Hosts) {
  std::istringstream table(
      "IP address       HW type     Flags       HW address            Mask     Device\n"
      "192.0.2.1        0x1         0x2         02:fc:00:00:00:05     *        eth0\n"
      "192.0.2.9        0x1         0x0         00:00:00:00:00:00     *        eth0\n"
      "198.51.100.7     0x1         0x6         02:fc:00:00:00:07     *        eth0\n"
      "garbage\n");
  // Flags 0x2 and 0x6 both carry the complete bit, 0x0 does not, and the garbage line has no
  // address.
  EXPECT_EQ(CServerSearch::ReadNeighbourTable(table),
            (std::vector<std::string>{"192.0.2.1", "198.51.100.7"}));

  std::istringstream hosts(
      "# The hosts of this machine\n"
      "127.0.0.1\tlocalhost\n"
      "\n"
      "::1 localhost ip6-localhost\n"
      "  192.0.2.20  builder build # the build machine\n"
      "#192.0.2.21 retired\n"
      "not-an-address name\n");
  EXPECT_EQ(CServerSearch::ReadHostsFile(hosts),
            (std::vector<std::string>{"127.0.0.1", "192.0.2.20"}));
}

}  // namespace
}  // namespace velkor
