/*
 * Runs a CMiningServer through CServerThread and talks to it over loopback TCP with CTestClient,
 * checking the reply codes and the captured log. Each test builds its settings from TestSettings
 * or RemoteSettings, starts the server, connects clients, sends encoded messages or raw bytes, and
 * reads codes until the server closes the connection. Log checks that must not match an earlier
 * case first note the log's length and then wait only for text written after it. Hand-built byte
 * sequences probe the limits of message reading, while a fuzz corpus, a lowered descriptor limit
 * and CServerThread::CHold probe accepting.
 */
#include "server/miningserver.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/data/data.h"
#include "core/models/ardata.h"
#include "core/models/aroption.h"
#include "core/models/arresultobject.h"
#include "core/models/dtoption.h"
#include "core/models/dtresultobject.h"
#include "core/models/loginobject.h"
#include "core/models/loginresultobject.h"
#include "core/models/messagecode.h"
#include "core/models/nboption.h"
#include "core/models/nbresultobject.h"
#include "core/models/nndata.h"
#include "core/models/nnoption.h"
#include "core/models/nnresultobject.h"
#include "core/models/ruledata.h"
#include "core/models/tcontour.h"
#include "core/models/tnode.h"
#include "core/naivebayes/bayesdata.h"
#include "server/userstore.h"
#include "testing/archivebytes.h"
#include "testing/datasets.h"
#include "testing/logcapture.h"
#include "testing/serverthread.h"
#include "testing/testclient.h"

namespace velkor_server {
namespace {

using testing_support::Bytes;
using testing_support::Hex;
using testing_support::ReadSample;
using testing_support::SelectCases;
using testing_support::Text;
using testing_support::operator+;

// A test set large enough that its evaluation pass is still running when a
// cancel sent right after the request arrives.
std::unique_ptr<CData> SlowTestSet(const CData& data) {
  // The cases cycle through the source's items by index modulo NumItems; for a source of 10 items,
  // case 23 would be item 3. The set is large only so that the evaluation runs long.
  constexpr int kCases = 300000;
  std::vector<int> cases(kCases);
  for (int i = 0; i < kCases; ++i) {
    cases[i] = i % data.NumItems();
  }
  return SelectCases(data, cases);
}

// Set takes the discretization method and then the bin count: BayesOption(7, 10) is the request
// that logs "unknown discretization method 7".
CNBOption BayesOption(int32_t nMethod, int32_t nBins) {
  CNBOption option;
  option.Set(nMethod, nBins);
  return option;
}

// A server's settings for a test: refused logins barely slow down the next.
CServerSettings TestSettings() {
  // A 1 ms delay keeps tests with several refused logins fast; the refusal test raises it to 100
  // ms so that the growing waits can be read from the log.
  CServerSettings settings;
  settings.loginDelay = std::chrono::milliseconds(1);
  return settings;
}

// As a peer on another machine sees the server.
CServerSettings RemoteSettings() {
  CServerSettings settings = TestSettings();
  settings.bTrustLoopback = false;
  return settings;
}

class MiningServerTest : public ::testing::Test {
 protected:
  // Weather is the training set of SendBayes and its default test set.
  void SetUp() override { m_pWeather = ReadSample("weather"); }

  // A second call destroys the previous CServerThread before the new one replaces it.
  void StartServer(CServerSettings settings = TestSettings()) {
    m_pServer = std::make_unique<CServerThread>(std::move(settings));
  }
  // StartServer must run first: without it m_pServer is null.
  std::unique_ptr<CTestClient> Connect() const {
    return std::make_unique<CTestClient>(m_pServer->GetPort());
  }
  // The users file holds "anna" with the password "secret".
  std::string MakeUsersFile() {
    // The store lives in the per-test temporary folder, so each test starts with only this one
    // user.
    const std::string strPath = m_folder.filePath("users").toStdString();
    std::string strError;
    EXPECT_TRUE(CUserStore(strPath).AddUser("anna", "secret", 1000, strError)) << strError;
    return strPath;
  }
  // Expects exactly one kLoginResult reply and returns its result: in these tests 1 when accepted,
  // 2 when refused, and 3 when the server has no users file.
  int32_t LogIn(CTestClient& client, const std::string& strLogin, const std::string& strPassword) {
    CLoginObject login;
    login.Set(strLogin, strPassword);
    client.Send(kLogin, {&login});
    CWireMessage reply = client.Receive();
    EXPECT_EQ(reply.GetCode(), kLoginResult);
    return reply.TakePayload<CLoginResultObject>(0)->GetResult();
  }
  void SendBayes(CTestClient& client, const CNBOption& option, const CData* pTest = nullptr) {
    // The third object is the test set; when none is given, the training set is evaluated too.
    client.Send(kLearnBayes, {m_pWeather.get(), &option, pTest ? pTest : m_pWeather.get()});
  }
  // True when the next reply is 777: nothing was running, or a run stopped.
  static bool IsStopped(CTestClient& client) { return client.Receive().GetCode() == kStopped; }
  // True when the server still serves the client, which runs nothing: its
  // cancel gets 777.
  static bool IsServed(CTestClient& client) {
    // This works only because a cancel with nothing running is still answered with 777.
    client.Send(kCancel);
    return IsStopped(client);
  }

  // Declared before m_pServer, so it is built first and destroyed last: it captures every line
  // from start-up to shutdown.
  CLogCapture m_log;
  QTemporaryDir m_folder;
  std::unique_ptr<CData> m_pWeather;
  // Declared last, so the server is destroyed first, while the log capture and the data it was
  // sent still exist.
  std::unique_ptr<CServerThread> m_pServer;
};

// The probe gets no reply, so the first code read is the cancel's 777; after the goodbye, the
// server closes without another code.
TEST_F(MiningServerTest, ProbeAndGoodbyeGetNoAnswerAndCancelWithNothingRunningGets777) {
  StartServer();
  const auto pClient = Connect();
  pClient->Send(kProbe);
  pClient->Send(kCancel);
  EXPECT_TRUE(IsStopped(*pClient));
  pClient->Send(kGoodbye);
  EXPECT_TRUE(pClient->ReceiveUntilClosed().empty());
}

// Three logins on one connection: accepted, refused for a wrong password, refused for an unknown
// user, and the connection is still served afterwards.
TEST_F(MiningServerTest, AnswersEachLoginOnceAndNeverLogsThePassword) {
  CServerSettings settings = TestSettings();
  settings.strUsersFile = MakeUsersFile();
  StartServer(settings);
  const auto pClient = Connect();
  EXPECT_EQ(LogIn(*pClient, "anna", "secret"), 1);
  EXPECT_EQ(LogIn(*pClient, "anna", "wrong-guess"), 2);
  // An unknown login gets the answer of a wrong password.
  EXPECT_EQ(LogIn(*pClient, "bob", "secret"), 2);
  EXPECT_TRUE(IsServed(*pClient));
  const std::string strLog = m_log.GetText();
  EXPECT_NE(strLog.find("login of \"anna\" accepted"), std::string::npos) << strLog;
  // The passwords are searched for in the whole log, not just in the login lines.
  EXPECT_EQ(strLog.find("secret"), std::string::npos) << strLog;
  EXPECT_EQ(strLog.find("wrong-guess"), std::string::npos) << strLog;
}

TEST_F(MiningServerTest, WithoutAUsersFileNobodyLogsIn) {
  StartServer();
  const auto pClient = Connect();
  EXPECT_EQ(LogIn(*pClient, "anna", "secret"), 3);
}

// A learning request before any login, and one after a refused login, both close the connection
// without a reply; only the accepted login lets the same request learn.
TEST_F(MiningServerTest, APeerFromElsewhereMustLogInBeforeLearning) {
  CServerSettings settings = RemoteSettings();
  settings.strUsersFile = MakeUsersFile();
  StartServer(settings);
  const CNBOption option;

  const auto pStranger = Connect();
  SendBayes(*pStranger, option);
  EXPECT_TRUE(pStranger->ReceiveUntilClosed().empty());

  const auto pGuesser = Connect();
  EXPECT_EQ(LogIn(*pGuesser, "anna", "guess"), 2);
  SendBayes(*pGuesser, option);
  EXPECT_TRUE(pGuesser->ReceiveUntilClosed().empty());

  const auto pAnna = Connect();
  EXPECT_EQ(LogIn(*pAnna, "anna", "secret"), 1);
  SendBayes(*pAnna, option);
  EXPECT_EQ(pAnna->Receive().GetCode(), kBayesLearned);
  EXPECT_TRUE(m_log.Contains("a learning request before a login; closing"));
}

// Replies come in the order the requests were sent, so the loop pairs the first reply with iris
// and the second with weather.
TEST_F(MiningServerTest, LearnsNaiveBayesAndAnswersQueuedRequestsInTurn) {
  StartServer();
  const auto pIris = ReadSample("iris");
  const auto pClient = Connect();
  const CNBOption automatic = BayesOption(0, 10);
  const CNBOption equalWidth = BayesOption(1, 3);
  pClient->Send(kLearnBayes, {pIris.get(), &automatic, pIris.get()});
  SendBayes(*pClient, equalWidth);
  for (const CData* pData : {pIris.get(), m_pWeather.get()}) {
    CWireMessage reply = pClient->Receive();
    ASSERT_EQ(reply.GetCode(), kBayesLearned);
    const auto pResult = reply.TakePayload<CNBResultObject>(0);
    const auto pModel = pResult->TakeBayesData();
    ASSERT_NE(pModel, nullptr);
    EXPECT_TRUE(pModel->hasTrained());
    EXPECT_EQ(pModel->numItem(), pData->NumItems());
    EXPECT_EQ(pModel->numClass(), pData->NumClasses());
    EXPECT_EQ(pModel->numAtt(), pData->NumAttributes());
  }
}

// The cancel gets the single answer 777. The LogIn that follows expects kLoginResult as the very
// next code, which shows that no kBayesLearned was queued behind it.
TEST_F(MiningServerTest, CancelStopsTheRunWithOneAnswer) {
  StartServer();
  const auto pSlowTest = SlowTestSet(*m_pWeather);
  const auto pClient = Connect();
  SendBayes(*pClient, CNBOption(), pSlowTest.get());
  pClient->Send(kCancel);
  EXPECT_TRUE(IsStopped(*pClient));
  EXPECT_EQ(LogIn(*pClient, "anna", "secret"), 3);
  EXPECT_TRUE(m_log.Contains("naive Bayes model cancelled")) << m_log.GetText();
}

// Each round sends a quick request and then a slow one. The cancel goes out just after the quick
// one's answer; if it landed on that answered request, the slow one would reply kBayesLearned and
// IsStopped would fail.
TEST_F(MiningServerTest, ACancelAfterAnAnswerStopsTheRequestThatRunsNext) {
  StartServer();
  const auto pSlowTest = SlowTestSet(*m_pWeather);
  const auto pClient = Connect();
  const CNBOption option;
  // The cancel follows the first answer as closely as it can, again and
  // again: it must never fall on the request already answered.
  for (int i = 0; i < 3; ++i) {
    SendBayes(*pClient, option);
    SendBayes(*pClient, option, pSlowTest.get());
    ASSERT_EQ(pClient->Receive().GetCode(), kBayesLearned) << i;
    pClient->Send(kCancel);
    ASSERT_TRUE(IsStopped(*pClient)) << i;
  }
}

// Four requests that cannot run: no bins, an unknown method, training on weather while testing on
// iris, and a negative support. Each gets 777 in turn, and the fifth request shows the connection
// still learns.
TEST_F(MiningServerTest, RunsThatCannotBeDoneGet777AndALogLine) {
  StartServer();
  const auto pIris = ReadSample("iris");
  const auto pClient = Connect();
  const CNBOption noBins = BayesOption(1, 0);
  const CNBOption unknownMethod = BayesOption(7, 10);
  const CNBOption automatic;
  CAROption negativeSupport;
  negativeSupport.Set(-0.5, 0.7);
  SendBayes(*pClient, noBins);
  SendBayes(*pClient, unknownMethod);
  SendBayes(*pClient, automatic, pIris.get());
  pClient->Send(kLearnRules, {m_pWeather.get(), &negativeSupport});
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(IsStopped(*pClient)) << i;
  }
  SendBayes(*pClient, automatic);
  EXPECT_EQ(pClient->Receive().GetCode(), kBayesLearned);
  const std::string strLog = m_log.GetText();
  EXPECT_NE(strLog.find("cannot learn the naive Bayes model: The number of intervals"),
            std::string::npos)
      << strLog;
  EXPECT_NE(strLog.find("unknown discretization method 7"), std::string::npos) << strLog;
  EXPECT_NE(strLog.find("cannot learn the association rules"), std::string::npos) << strLog;
}

// Three kinds of requests are queued at once; their replies arrive in the order sent.
TEST_F(MiningServerTest, LearnsTreesNetworksAndRules) {
  StartServer();
  const auto pClient = Connect();
  const CDTOption tree;
  const CNNOption network;
  const CAROption rules;
  pClient->Send(kLearnTree, {m_pWeather.get(), &tree, m_pWeather.get()});
  pClient->Send(kLearnNetwork, {m_pWeather.get(), &network, m_pWeather.get()});
  pClient->Send(kLearnRules, {m_pWeather.get(), &rules});

  CWireMessage treeReply = pClient->Receive();
  ASSERT_EQ(treeReply.GetCode(), kTreeLearned);
  const auto pTrees = treeReply.TakePayload<CDTResultObject>(0);
  const std::unique_ptr<CTContour> pRaw = pTrees->TakeRawTree();
  const std::unique_ptr<CTContour> pPruned = pTrees->TakePrunedTree();
  ASSERT_TRUE(pRaw && pPruned);
  // The raw tree's root carries the weight of every training item, and pruning never adds nodes.
  EXPECT_EQ(pRaw->GetRoot()->m_fItems, m_pWeather->NumItems());
  EXPECT_LE(pPruned->GetNodeCount(), pRaw->GetNodeCount());

  CWireMessage networkReply = pClient->Receive();
  ASSERT_EQ(networkReply.GetCode(), kNetworkLearned);
  const std::unique_ptr<CNNData> pNetwork =
      networkReply.TakePayload<CNNResultObject>(0)->TakeNNData();
  ASSERT_NE(pNetwork, nullptr);
  EXPECT_EQ(pNetwork->m_nOutputs, m_pWeather->NumClasses());

  CWireMessage rulesReply = pClient->Receive();
  ASSERT_EQ(rulesReply.GetCode(), kRulesLearned);
  const std::unique_ptr<CARData> pRules = rulesReply.TakePayload<CARResultObject>(0)->TakeARData();
  ASSERT_TRUE(pRules && pRules->GetRuleData());
  EXPECT_EQ(pRules->GetRuleData()->GetTransactionCount(), m_pWeather->NumItems());
}

// A learning request whose training set is the given data-set fields.
Bytes RequestWithData(const Bytes& dataFields) {
  // Takes the encoding of an empty learn-Bayes message, replaces its first two bytes with a fixed
  // pair, and appends fixed bytes and the class name CData, so that the given fields come where
  // the training set is read.
  const Bytes header = CWireMessage::Encode(kLearnBayes, {});
  return Hex("03 00") + Bytes(header.begin() + 2, header.end()) + Hex("FF FF 01 00 05 00") +
         Text("CData") + dataFields;
}

// The bytes of a number as the archive has them.
template <typename T>
Bytes LittleEndian(T value) {
  // Copies the value's bytes as they lie in memory, so the result is little-endian only on a
  // little-endian host.
  const auto* p = reinterpret_cast<const uint8_t*>(&value);
  return Bytes(p, p + sizeof value);
}

const Bytes kTextA = Hex("02 00 00 00 61 00");  // the counted text "a"

// The fields of a data set of one class and nAtts listed attributes that
// count nValues values each, with nCases cases. A listed attribute archives
// one text and no cells, so a case is just its class: few bytes that need
// much memory.
Bytes ListedDataFields(int16_t nAtts, int16_t nValues, int32_t nCases) {
  // In order: the value count, two zero bytes, one text, the attribute count less one, and one
  // ATT_LISTED byte per attribute. Then comes one value count per attribute, two texts per
  // attribute, the case count less one, and two zero bytes per case; with 5000 cases, the case
  // bytes alone are 10000.
  Bytes fields = LittleEndian(nValues) + Hex("00 00") + kTextA +
                 LittleEndian(static_cast<int16_t>(nAtts - 1)) +
                 Bytes(static_cast<size_t>(nAtts), ATT_LISTED);
  for (int a = 0; a < nAtts; ++a) {
    fields = fields + LittleEndian(nValues);
  }
  for (int a = 0; a < 2 * nAtts; ++a) {
    fields = fields + kTextA;
  }
  return fields + LittleEndian(nCases - 1) + Bytes(static_cast<size_t>(nCases) * 2, 0);
}

// A message of nCount objects, of which only the header follows.
Bytes CountedMessage(uint32_t nCount) {
  // Keeps the encoded probe after its first two bytes, so only a header follows the count written
  // here: the reader has to refuse because of the count alone, with no objects to read.
  const Bytes probe = CWireMessage::Encode(kProbe, {});
  return Hex("FF FF") + LittleEndian(nCount) + Bytes(probe.begin() + 2, probe.end());
}

// Each hostile case uses a fresh connection, while the bystander, connected first, must still be
// served at the end.
TEST_F(MiningServerTest, HostileMessagesCloseOnlyTheirOwnConnectionWithTheReasonLogged) {
  CServerSettings settings = TestSettings();
  // A 200 ms stall limit lets the stalled case close quickly instead of waiting out the default.
  settings.stallLimit = std::chrono::milliseconds(200);
  // 16 << 20 is 16777216, the byte count quoted in strMemory.
  settings.nMaxRequestBytes = uint64_t{16} << 20;
  StartServer(settings);
  const auto pBystander = Connect();
  const CDTOption tree;
  const Bytes request =
      CWireMessage::Encode(kLearnBayes, {m_pWeather.get(), &tree, m_pWeather.get()});
  const std::string strMemory = "the data need more than the 16777216 bytes of memory";
  const struct {
    const char* pszCase;
    Bytes bytes;
    bool bStopSending;
    std::string strWhy;
  } cases[] = {
      {"unknown class", Hex("01 00 FF FF 01 00 05 00") + Text("Bogus"), false, "Bogus"},
      {"no header", Hex("01 00 FF FF 01 00 0C 00") + Text("CLoginObject") + Hex("00 00"), false,
       "expected CConnectionObject"},
      {"options of another method", request, false, "expected CNBOption"},
      {"cut short", Bytes(request.begin(), request.begin() + 100), true,
       "unexpected end of the data"},
      {"stalled", Bytes(request.begin(), request.begin() + 100), false, "a message stalled"},
      {"2^29 objects", CountedMessage(uint32_t{1} << 29), false,
       "a count of 536870912 is more than"},
      {"2^32 - 1 objects", CountedMessage(0xFFFFFFFF), false, "a count of 4294967295 is more than"},
      {"absurd case count", RequestWithData(Hex("00 00 00 00") + kTextA + Hex("FF FF FE FF FF 7F")),
       false, "a count of 2147483647 is more than"},
      {"more than 32767 values",
       RequestWithData(Hex("00 00 00 00") + kTextA + Hex("00 00 02 00 80")), false,
       "a negative value count"},
      {"a value beyond its attribute",
       RequestWithData(Hex("01 00 00 00") + kTextA + Hex("00 00 02 01 00") + kTextA + kTextA +
                       Hex("00 00 00 00 02 00 00 00")),
       false, "holds value 2 of an attribute with 1"},
      // 5000 cases of 1000 listed attributes: 20 MB of rows from 34 kB.
      {"rows beyond the request's memory", RequestWithData(ListedDataFields(1000, 1, 5000)), false,
       strMemory},
      // 100 attributes that count 32767 values: 26 MB of value tables from 1.3 kB.
      {"value tables beyond the request's memory", RequestWithData(ListedDataFields(100, 32767, 1)),
       false, strMemory},
  };
  for (const auto& c : cases) {
    // Several cases log similar reasons, such as "a count of ... is more than", so the wait
    // considers only text logged after this point.
    const size_t nLogged = m_log.GetLength();
    const auto pHostile = Connect();
    pHostile->Send(c.bytes);
    // Half-closing makes the cut-short case end its data early; the stalled case sends the same
    // bytes but keeps the connection open, so only the stall limit can end it.
    if (c.bStopSending) {
      pHostile->StopSending();
    }
    // An empty list means the server closed the connection without sending any code.
    EXPECT_TRUE(pHostile->ReceiveUntilClosed().empty()) << c.pszCase;
    EXPECT_TRUE(m_log.WaitFor(c.strWhy, nLogged)) << c.pszCase << ":\n" << m_log.GetText();
  }
  EXPECT_TRUE(IsServed(*pBystander));
  // What the request cap allows still learns.
  SendBayes(*pBystander, CNBOption());
  EXPECT_EQ(pBystander->Receive().GetCode(), kBayesLearned);
}

// Before a login, any message larger than a login is refused by the reader's counts, even a valid
// learning request that is accepted once the peer has logged in.
TEST_F(MiningServerTest, APeerFromElsewhereMaySendOnlyALoginBeforeItLogsIn) {
  CServerSettings settings = RemoteSettings();
  settings.strUsersFile = MakeUsersFile();
  StartServer(settings);
  const auto pCredit = ReadSample("credit-g");
  const CNBOption option;
  CLoginObject longLogin;
  longLogin.Set("anna", std::string(5000, 'x'));
  const struct {
    const char* pszCase;
    Bytes bytes;
    const char* pszWhy;
  } cases[] = {
      {"a request larger than a login",
       CWireMessage::Encode(kLearnBayes, {pCredit.get(), &option, pCredit.get()}),
       "a count of 1000 is more than"},
      {"a login larger than a login may be", CWireMessage::Encode(kLogin, {&longLogin}),
       "a count of 5000 is more than"},
      {"many objects", CountedMessage(uint32_t{1} << 29), "a count of 536870912 is more than"},
  };
  for (const auto& c : cases) {
    const size_t nLogged = m_log.GetLength();
    const auto pStranger = Connect();
    pStranger->Send(c.bytes);
    EXPECT_TRUE(pStranger->ReceiveUntilClosed().empty()) << c.pszCase;
    // Every reason is logged behind the same prefix for messages refused before a login.
    EXPECT_TRUE(m_log.WaitFor(std::string("bad message before a login: Archive error: ") + c.pszWhy,
                              nLogged))
        << c.pszCase << ":\n"
        << m_log.GetText();
  }
  // Once logged in, the same request learns.
  const auto pAnna = Connect();
  EXPECT_EQ(LogIn(*pAnna, "anna", "secret"), 1);
  pAnna->Send(kLearnBayes, {pCredit.get(), &option, pCredit.get()});
  EXPECT_EQ(pAnna->Receive().GetCode(), kBayesLearned);
}

// Each seed from the fuzz corpus is sent with its leading bytes removed, followed by a goodbye;
// the connection is drained until closed, and afterwards a new client must still be served.
TEST_F(MiningServerTest, FuzzSeedMessagesAndRequestsLeaveTheServerServing) {
  StartServer();
  // The corpus folder is found two levels above the test data path.
  const std::filesystem::path folder =
      std::filesystem::path(VELKOR_TEST_DATA).parent_path().parent_path() / "fuzz/corpus/archive";
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const Bytes seed{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A whole message after its kind, or requests after their kind and the
    // size of their pieces.
    const size_t nSkip = seed.empty() ? 0 : seed[0] == 1 ? 1 : seed[0] == 6 ? 2 : 0;
    // A one-byte seed starting with 6 is also skipped, since it is shorter than the bytes to skip.
    if (nSkip == 0 || seed.size() < nSkip) {
      continue;
    }
    const auto pClient = Connect();
    pClient->Send(Bytes(seed.begin() + static_cast<std::ptrdiff_t>(nSkip), seed.end()));
    pClient->Send(kGoodbye);
    pClient->ReceiveUntilClosed();
  }
  EXPECT_TRUE(IsServed(*Connect()));
}

// Ten requests are sent in all: one slow request and nine queued behind it. The server closes the
// connection without answering the nine.
TEST_F(MiningServerTest, AClientThatQueuesTooMuchIsClosed) {
  StartServer();
  const auto pSlowTest = SlowTestSet(*m_pWeather);
  const auto pClient = Connect();
  const CNBOption option;
  SendBayes(*pClient, option, pSlowTest.get());
  for (int i = 0; i < 9; ++i) {
    SendBayes(*pClient, option);
  }
  // The first request stops unanswered, or with 777 when it had begun.
  const std::vector<int32_t> codes = pClient->ReceiveUntilClosed();
  // Depending on whether the slow run had begun before the close, the only possible code is 777 or
  // none.
  EXPECT_TRUE(codes.empty() || codes == std::vector<int32_t>{kStopped});
  EXPECT_TRUE(m_log.Contains("too many requests waiting; closing"));
}

// Shutdown must send the idle client exactly one kShutdown, and the busy client's run must stop.
TEST_F(MiningServerTest, ShutdownSaysGoodbyeToEveryClient) {
  StartServer();
  const auto pSlowTest = SlowTestSet(*m_pWeather);
  const auto pIdle = Connect();
  const auto pBusy = Connect();
  SendBayes(*pBusy, CNBOption(), pSlowTest.get());
  EXPECT_TRUE(IsServed(*pIdle));
  m_pServer->Shutdown();
  EXPECT_EQ(pIdle->ReceiveUntilClosed(), std::vector<int32_t>{kShutdown});
  // The stopped run may still get its answer in before the goodbye.
  std::vector<int32_t> codes = pBusy->ReceiveUntilClosed();
  // A leading 777 is removed only when exactly two codes arrived; any other sequence must be
  // kShutdown alone.
  if (codes.size() == 2 && codes.front() == kStopped) {
    codes.erase(codes.begin());
  }
  EXPECT_EQ(codes, std::vector<int32_t>{kShutdown});
}

TEST_F(MiningServerTest, ADisconnectStopsTheRun) {
  StartServer();
  const auto pSlowTest = SlowTestSet(*m_pWeather);
  auto pClient = Connect();
  SendBayes(*pClient, CNBOption(), pSlowTest.get());
  // Waiting for the "requested" line makes sure the run has begun before the client goes away.
  ASSERT_TRUE(m_log.WaitFor("naive Bayes model requested"));
  pClient.reset();
  // The connection ends once its run has stopped: unlearned.
  ASSERT_TRUE(m_log.WaitFor("client 1 (127.0.0.1) disconnected"));
  EXPECT_FALSE(m_log.Contains("learned")) << m_log.GetText();
}

// One client sends nothing and another sends 20 bytes of a login and then nothing. Both are closed
// by the 300 ms login limit, long before any stall limit, while Anna, who logged in first, stays.
TEST_F(MiningServerTest, APeerFromElsewhereThatDoesNotLogInInTimeIsClosed) {
  CServerSettings settings = RemoteSettings();
  settings.strUsersFile = MakeUsersFile();
  settings.loginLimit = std::chrono::milliseconds(300);
  StartServer(settings);
  const auto pAnna = Connect();
  EXPECT_EQ(LogIn(*pAnna, "anna", "secret"), 1);
  CLoginObject login;
  login.Set("anna", "secret");
  const Bytes loginMessage = CWireMessage::Encode(kLogin, {&login});
  const auto pSilent = Connect();
  const auto pTrickle = Connect();
  // Half a login, and then nothing: the stall limit is far off, the login
  // limit is not.
  pTrickle->Send(Bytes(loginMessage.begin(), loginMessage.begin() + 20));
  EXPECT_TRUE(pSilent->ReceiveUntilClosed().empty());
  EXPECT_TRUE(pTrickle->ReceiveUntilClosed().empty());
  const std::string strLog = m_log.GetText();
  const std::string strLine = "did not log in within 300 ms; closing";
  const size_t nFirst = strLog.find(strLine);
  ASSERT_NE(nFirst, std::string::npos) << strLog;
  // Searching again from just past the first match proves the line was logged twice, once for each
  // closed client.
  EXPECT_NE(strLog.find(strLine, nFirst + 1), std::string::npos) << strLog;
  // Anna logged in in time: she connected before both and stays.
  EXPECT_TRUE(IsServed(*pAnna));
}

// The busy client waits on a run that never finishes on its own, yet it is not closed as idle; the
// idle client opened after it is closed within 300 ms.
TEST_F(MiningServerTest, AnIdleConnectionIsClosedButNotOneWaitingForItsAnswer) {
  CServerSettings settings = TestSettings();
  settings.idleLimit = std::chrono::milliseconds(300);
  StartServer(settings);
  const auto pCredit = ReadSample("credit-g");
  // Bounds no network meets: the run goes on until it is cancelled.
  CNNOption endless;
  endless.Set(0.05, 0.8, 0.0, 0.0);
  const auto pBusy = Connect();
  pBusy->Send(kLearnNetwork, {pCredit.get(), &endless, pCredit.get()});
  ASSERT_TRUE(m_log.WaitFor("neural network requested"));
  const auto pIdle = Connect();
  EXPECT_TRUE(pIdle->ReceiveUntilClosed().empty());
  EXPECT_TRUE(m_log.Contains("idle for 300 ms; closing")) << m_log.GetText();
  pBusy->Send(kCancel);
  // The cancel's 777 shows the busy connection survived the idle limit.
  EXPECT_TRUE(IsStopped(*pBusy));
}

// Refusals count per address, across connections. The first refusal waits nothing; then the waits
// go 100 ms after 1 refusal and 200 ms after 2, and the third refusal closes the connection. The
// next connection's login waits 400 ms after 3, so the wait is 100 ms times 2 to the power of
// refusals less one.
TEST_F(MiningServerTest, RefusedLoginsFromOneAddressWaitLongerEachTimeAndCloseTheConnection) {
  CServerSettings settings = TestSettings();
  settings.strUsersFile = MakeUsersFile();
  settings.loginDelay = std::chrono::milliseconds(100);
  StartServer(settings);
  const auto pGuesser = Connect();
  EXPECT_EQ(LogIn(*pGuesser, "anna", "guess"), 2);
  EXPECT_EQ(LogIn(*pGuesser, "anna", "guess again"), 2);
  EXPECT_EQ(LogIn(*pGuesser, "zed", "guess"), 2);
  EXPECT_TRUE(pGuesser->ReceiveUntilClosed().empty());
  // Every connection from the address waits; a login that is accepted
  // forgets the refusals.
  const auto pAnna = Connect();
  EXPECT_EQ(LogIn(*pAnna, "anna", "secret"), 1);
  EXPECT_EQ(LogIn(*pAnna, "anna", "typo"), 2);
  EXPECT_EQ(LogIn(*pAnna, "anna", "secret"), 1);
  const std::string strLog = m_log.GetText();
  for (const char* pszLine : {
           "login of \"anna\" waits out 100 ms after 1 refused logins from 127.0.0.1",
           "login of \"zed\" waits out 200 ms after 2 refused logins from 127.0.0.1",
           "3 refused logins; closing",
           "login of \"anna\" waits out 400 ms after 3 refused logins from 127.0.0.1",
       }) {
    EXPECT_NE(strLog.find(pszLine), std::string::npos) << pszLine << "\n" << strLog;
  }
  const std::string strAfterTypo = "waits out 100 ms after 1 refused logins";
  // The line appears a second time only because the accepted login reset the count to zero before
  // the typo.
  EXPECT_NE(strLog.find(strAfterTypo, strLog.find(strAfterTypo) + 1), std::string::npos) << strLog;
}

// Three connections are open at the cap of 3 even though the cap per address is 1, because
// loopback peers are trusted and not counted per address. The two extra connects are closed at
// once, and closing one client resumes accepting.
TEST_F(MiningServerTest, CapsAllConnectionsAndCountsThoseOfThisMachineOnlyThere) {
  CServerSettings settings = TestSettings();
  settings.nMaxConnections = 3;
  settings.nMaxPerAddress = 1;
  StartServer(settings);
  std::vector<std::unique_ptr<CTestClient>> clients;
  for (int i = 0; i < 3; ++i) {
    clients.push_back(Connect());
    EXPECT_TRUE(IsServed(*clients.back())) << i;
  }
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(Connect()->ReceiveUntilClosed().empty()) << i;
  }
  clients.pop_back();
  ASSERT_TRUE(m_log.WaitFor("Accepting connections again; refused 2 meanwhile"));
  const auto pLater = Connect();
  EXPECT_TRUE(IsServed(*pLater));
  const std::string strLog = m_log.GetText();
  const std::string strRefusing = "Refusing connections: 3 are open, the most allowed";
  // The second search, started after the first match, finds nothing: the refusal state is logged
  // once when it begins, not once for each refused connection.
  EXPECT_EQ(strLog.find(strRefusing, strLog.find(strRefusing) + 1), std::string::npos) << strLog;
}

TEST_F(MiningServerTest, CapsTheConnectionsOfOneAddressOfAnotherMachine) {
  CServerSettings settings = RemoteSettings();
  settings.nMaxPerAddress = 2;
  StartServer(settings);
  std::vector<std::unique_ptr<CTestClient>> clients;
  for (int i = 0; i < 2; ++i) {
    clients.push_back(Connect());
    EXPECT_TRUE(IsServed(*clients.back())) << i;
  }
  EXPECT_TRUE(Connect()->ReceiveUntilClosed().empty());
  EXPECT_TRUE(
      m_log.Contains("Refusing connections from 127.0.0.1: 2 are open, the most from one address"));
  clients.pop_back();
  ASSERT_TRUE(m_log.WaitFor("Accepting connections from 127.0.0.1 again; refused 1 meanwhile"));
  const auto pLater = Connect();
  EXPECT_TRUE(IsServed(*pLater));
}

TEST_F(MiningServerTest, OutOfDescriptorsTheServerStopsAcceptingAndTriesAgain) {
  CServerSettings settings = TestSettings();
  settings.acceptRetry = std::chrono::milliseconds(50);
  StartServer(settings);
  const auto pFirst = Connect();
  EXPECT_TRUE(IsServed(*pFirst));
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
  // Room for one descriptor more: the next client's socket takes it, and
  // the server cannot accept that client.
  const int nFree = dup(0);
  ASSERT_NE(nFree, -1);
  close(nFree);
  rlimit lowered = saved;
  lowered.rlim_cur = static_cast<rlim_t>(nFree) + 1;
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &lowered), 0);
  const auto pWaiting = Connect();
  const bool bRefused = m_log.WaitFor("Cannot accept connections");
  // The limit is restored before any assertion, because a failed ASSERT returns from the test and
  // would otherwise leave the process low on descriptors.
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &saved), 0);
  ASSERT_TRUE(bRefused) << m_log.GetText();
  // Once the limit is back, the retry after 50 ms accepts the waiting client.
  EXPECT_TRUE(IsServed(*pWaiting));
  EXPECT_TRUE(m_log.Contains("Accepting connections again")) << m_log.GetText();
}

TEST_F(MiningServerTest, AConnectionResetBeforeItIsAcceptedIsNotServed) {
  StartServer();
  {
    // While the hold is in scope the server accepts nothing, so the connection completes in the
    // kernel's queue and is reset there before the server sees it.
    const CServerThread::CHold hold(*m_pServer);
    const auto pGone = Connect();
    ASSERT_TRUE(pGone->WaitUntilConnected());
    pGone->ResetOnClose();
  }
  EXPECT_TRUE(IsServed(*Connect()));
  // The first connection served is the one that stayed, with its address.
  EXPECT_TRUE(m_log.Contains("client 1 (127.0.0.1) connected")) << m_log.GetText();
}

TEST_F(MiningServerTest, ABurstOfConnectsWaitsForTheServerAndIsAnsweredWhileARunGoesOn) {
  constexpr int kBurst = 600;
  StartServer();
  rlimit limit{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
  // Both ends of every loopback connection belong to this process, so each client takes two
  // descriptors; 100 more are left for everything else.
  if (limit.rlim_cur < 2 * kBurst + 100) {
    GTEST_SKIP() << "needs more descriptors than " << limit.rlim_cur;
  }
  const auto pSlowTest = SlowTestSet(*m_pWeather);
  const auto pTrainer = Connect();
  SendBayes(*pTrainer, CNBOption(), pSlowTest.get());
  std::vector<std::unique_ptr<CTestClient>> clients;
  {
    // The server accepts none of them meanwhile: the kernel's queue must
    // hold them all.
    const CServerThread::CHold hold(*m_pServer);
    for (int i = 0; i < kBurst; ++i) {
      clients.push_back(Connect());
    }
    for (int i = 0; i < kBurst; ++i) {
      ASSERT_TRUE(clients[static_cast<size_t>(i)]->WaitUntilConnected()) << i;
    }
  }
  for (const auto& pClient : clients) {
    // Probes get no reply, so each client's first code is its cancel's 777, and all of them are
    // answered while the trainer's slow run is still going on.
    pClient->Send(kProbe);
    pClient->Send(kCancel);
  }
  for (const auto& pClient : clients) {
    EXPECT_TRUE(IsStopped(*pClient));
  }
  EXPECT_EQ(pTrainer->Receive().GetCode(), kBayesLearned);
}

}  // namespace
}  // namespace velkor_server
