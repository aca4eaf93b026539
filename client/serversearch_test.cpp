#include "client/serversearch.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <atomic>
#include <future>
#include <mutex>
#include <sstream>
#include <thread>

#include "testing/archivebytes.h"

namespace velkor {
namespace {

using testing_support::Hex;
using testing_support::Text;
using testing_support::operator+;

// A stand-in for the mining server on 127.0.0.1 and an ephemeral port: on
// its own thread it takes connections and keeps what each one sent until
// it closed.
class ScriptedServer {
 public:
  ScriptedServer() {
    std::promise<uint16_t> port;
    m_thread = std::thread([this, &port] { Serve(port); });
    m_nPort = port.get_future().get();
  }
  ~ScriptedServer() {
    m_bStop = true;
    m_thread.join();
  }
  ScriptedServer(const ScriptedServer&) = delete;
  ScriptedServer& operator=(const ScriptedServer&) = delete;

  uint16_t GetPort() const { return m_nPort; }
  // What each closed connection sent, once nCount of them have closed or a
  // few seconds have passed.
  std::vector<QByteArray> Received(size_t nCount) {
    const QDeadlineTimer patience(5000);
    while (Count() < nCount && !patience.hasExpired()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const std::lock_guard lock(m_mutex);
    return m_received;
  }

 private:
  void Serve(std::promise<uint16_t>& port) {
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    port.set_value(server.serverPort());
    while (!m_bStop) {
      if (!server.waitForNewConnection(20)) {
        continue;
      }
      QTcpSocket* pSocket = server.nextPendingConnection();
      QByteArray bytes;
      while (pSocket->waitForReadyRead(2000)) {
        bytes += pSocket->readAll();
      }
      bytes += pSocket->readAll();
      delete pSocket;
      const std::lock_guard lock(m_mutex);
      m_received.push_back(bytes);
    }
  }
  size_t Count() {
    const std::lock_guard lock(m_mutex);
    return m_received.size();
  }

  std::thread m_thread;
  uint16_t m_nPort = 0;
  std::atomic<bool> m_bStop = false;
  std::mutex m_mutex;
  std::vector<QByteArray> m_received;
};

// A search of the given candidates on the scripted server's port; the log
// lines it wrote.
class ServerSearchTest : public ::testing::Test {
 protected:
  std::vector<std::string> Search(std::vector<std::string> candidates) {
    CServerSearch search([candidates] { return candidates; });
    search.SetPort(m_server.GetPort());
    return search.Run([this](const std::string& strLine) { m_log.push_back(strLine); });
  }

  ScriptedServer m_server;
  std::vector<std::string> m_log;
};

TEST_F(ServerSearchTest, FindsTheServerAndSendsItTheProbeMessage) {
  EXPECT_EQ(Search({"127.0.0.2", "127.0.0.1"}), std::vector<std::string>{"127.0.0.1"});
  EXPECT_EQ(m_log, (std::vector<std::string>{"Cannot find the application on 127.0.0.2\r\n",
                                             "Find the application on 127.0.0.1\r\n"}));
  const std::vector<QByteArray> received = m_server.Received(1);
  ASSERT_EQ(received.size(), 1u);
  const testing_support::Bytes message =
      Hex("01 00 FF FF 01 00 11 00") + Text("CConnectionObject") + Hex("2B 02 00 00");
  EXPECT_EQ(message.size(), 29u);
  EXPECT_EQ(received[0], QByteArray(reinterpret_cast<const char*>(message.data()),
                                    static_cast<qsizetype>(message.size())));
}

TEST_F(ServerSearchTest, ResolvesNamesAndProbesEachAddressOnce) {
  EXPECT_EQ(Search({"localhost", "127.0.0.1", "no-such-machine.invalid"}),
            std::vector<std::string>{"127.0.0.1"});
  EXPECT_EQ(m_log, std::vector<std::string>{"Find the application on 127.0.0.1\r\n"});
  EXPECT_EQ(m_server.Received(1).size(), 1u);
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
  search.SetPort(m_server.GetPort());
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
