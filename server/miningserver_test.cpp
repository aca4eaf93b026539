#include "server/miningserver.h"

#include <gtest/gtest.h>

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
#include "server/logcapture.h"
#include "server/serverthread.h"
#include "server/testclient.h"
#include "server/userstore.h"
#include "testing/archivebytes.h"
#include "testing/datasets.h"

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
  constexpr int kCases = 300000;
  std::vector<int> cases(kCases);
  for (int i = 0; i < kCases; ++i) {
    cases[i] = i % data.NumItems();
  }
  return SelectCases(data, cases);
}

CNBOption BayesOption(int32_t nMethod, int32_t nBins) {
  CNBOption option;
  option.Set(nMethod, nBins);
  return option;
}

class MiningServerTest : public ::testing::Test {
 protected:
  void SetUp() override { m_pWeather = ReadSample("weather"); }

  void StartServer(CServerSettings settings = {}) {
    m_pServer = std::make_unique<CServerThread>(std::move(settings));
  }
  std::unique_ptr<CTestClient> Connect() const {
    return std::make_unique<CTestClient>(m_pServer->GetPort());
  }
  // The users file holds "anna" with the password "secret".
  std::string MakeUsersFile() {
    const std::string strPath = m_folder.filePath("users").toStdString();
    std::string strError;
    EXPECT_TRUE(CUserStore(strPath).AddUser("anna", "secret", 1000, strError)) << strError;
    return strPath;
  }
  int32_t LogIn(CTestClient& client, const std::string& strLogin, const std::string& strPassword) {
    CLoginObject login;
    login.Set(strLogin, strPassword);
    client.Send(kLogin, {&login});
    CWireMessage reply = client.Receive();
    EXPECT_EQ(reply.GetCode(), kLoginResult);
    return reply.TakePayload<CLoginResultObject>(0)->GetResult();
  }
  void SendBayes(CTestClient& client, const CNBOption& option, const CData* pTest = nullptr) {
    client.Send(kLearnBayes, {m_pWeather.get(), &option, pTest ? pTest : m_pWeather.get()});
  }
  // True when the next reply is 777: nothing was running, or a run stopped.
  static bool IsStopped(CTestClient& client) { return client.Receive().GetCode() == kStopped; }

  CLogCapture m_log;
  QTemporaryDir m_folder;
  std::unique_ptr<CData> m_pWeather;
  std::unique_ptr<CServerThread> m_pServer;
};

TEST_F(MiningServerTest, ProbeAndGoodbyeGetNoAnswerAndCancelWithNothingRunningGets777) {
  StartServer();
  const auto pClient = Connect();
  pClient->Send(kProbe);
  pClient->Send(kCancel);
  EXPECT_TRUE(IsStopped(*pClient));
  pClient->Send(kGoodbye);
  EXPECT_TRUE(pClient->ReceiveUntilClosed().empty());
}

TEST_F(MiningServerTest, AnswersEachLoginOnceAndNeverLogsThePassword) {
  CServerSettings settings;
  settings.strUsersFile = MakeUsersFile();
  StartServer(settings);
  const auto pClient = Connect();
  EXPECT_EQ(LogIn(*pClient, "anna", "secret"), 1);
  EXPECT_EQ(LogIn(*pClient, "anna", "wrong-guess"), 2);
  EXPECT_EQ(LogIn(*pClient, "bob", "secret"), 3);
  pClient->Send(kCancel);
  EXPECT_TRUE(IsStopped(*pClient));
  const std::string strLog = m_log.GetText();
  EXPECT_NE(strLog.find("login of \"anna\" accepted"), std::string::npos) << strLog;
  EXPECT_EQ(strLog.find("secret"), std::string::npos) << strLog;
  EXPECT_EQ(strLog.find("wrong-guess"), std::string::npos) << strLog;
}

TEST_F(MiningServerTest, WithoutAUsersFileNobodyLogsIn) {
  StartServer();
  const auto pClient = Connect();
  EXPECT_EQ(LogIn(*pClient, "anna", "secret"), 3);
}

TEST_F(MiningServerTest, APeerFromElsewhereMustLogInBeforeLearning) {
  CServerSettings settings;
  settings.strUsersFile = MakeUsersFile();
  settings.bTrustLoopback = false;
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
  const Bytes header = CWireMessage::Encode(kLearnBayes, {});
  return Hex("03 00") + Bytes(header.begin() + 2, header.end()) + Hex("FF FF 01 00 05 00") +
         Text("CData") + dataFields;
}

TEST_F(MiningServerTest, HostileMessagesCloseOnlyTheirOwnConnection) {
  CServerSettings settings;
  settings.stallLimit = std::chrono::milliseconds(200);
  StartServer(settings);
  const auto pBystander = Connect();
  const CDTOption tree;
  const Bytes request =
      CWireMessage::Encode(kLearnBayes, {m_pWeather.get(), &tree, m_pWeather.get()});
  const Bytes className = Hex("02 00 00 00 61 00");  // the counted text "a"
  const struct {
    const char* pszCase;
    Bytes bytes;
    bool bStopSending;
  } cases[] = {
      {"unknown class", Hex("01 00 FF FF 01 00 05 00") + Text("Bogus"), false},
      {"no header", Hex("01 00 FF FF 01 00 0C 00") + Text("CLoginObject") + Hex("00 00"), false},
      {"options of another method", request, false},
      {"cut short", Bytes(request.begin(), request.begin() + 100), true},
      {"stalled", Bytes(request.begin(), request.begin() + 100), false},
      {"absurd case count",
       RequestWithData(Hex("00 00 00 00") + className + Hex("FF FF FE FF FF 7F")), false},
      {"more than 32767 values",
       RequestWithData(Hex("00 00 00 00") + className + Hex("00 00 02 00 80")), false},
      {"a value beyond its attribute",
       RequestWithData(Hex("01 00 00 00") + className + Hex("00 00 02 01 00") + className +
                       className + Hex("00 00 00 00 02 00 00 00")),
       false},
  };
  for (const auto& c : cases) {
    const auto pHostile = Connect();
    pHostile->Send(c.bytes);
    if (c.bStopSending) {
      pHostile->StopSending();
    }
    EXPECT_TRUE(pHostile->ReceiveUntilClosed().empty()) << c.pszCase;
  }
  pBystander->Send(kCancel);
  EXPECT_TRUE(IsStopped(*pBystander));
  EXPECT_TRUE(m_log.Contains("a message stalled; closing")) << m_log.GetText();
}

TEST_F(MiningServerTest, FuzzSeedMessagesLeaveTheServerServing) {
  StartServer();
  const std::filesystem::path folder =
      std::filesystem::path(VELKOR_TEST_DATA).parent_path().parent_path() / "fuzz/corpus/archive";
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const Bytes seed{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (seed.empty() || seed[0] != 1) {
      continue;
    }
    const auto pClient = Connect();
    pClient->Send(Bytes(seed.begin() + 1, seed.end()));
    pClient->Send(kGoodbye);
    pClient->ReceiveUntilClosed();
  }
  const auto pClient = Connect();
  pClient->Send(kCancel);
  EXPECT_TRUE(IsStopped(*pClient));
}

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
  EXPECT_TRUE(codes.empty() || codes == std::vector<int32_t>{kStopped});
  EXPECT_TRUE(m_log.Contains("too many requests waiting; closing"));
}

TEST_F(MiningServerTest, ShutdownSaysGoodbyeToEveryClient) {
  StartServer();
  const auto pSlowTest = SlowTestSet(*m_pWeather);
  const auto pIdle = Connect();
  const auto pBusy = Connect();
  SendBayes(*pBusy, CNBOption(), pSlowTest.get());
  pIdle->Send(kCancel);
  EXPECT_TRUE(IsStopped(*pIdle));
  m_pServer->Shutdown();
  EXPECT_EQ(pIdle->ReceiveUntilClosed(), std::vector<int32_t>{kShutdown});
  // The stopped run may still get its answer in before the goodbye.
  std::vector<int32_t> codes = pBusy->ReceiveUntilClosed();
  if (codes.size() == 2 && codes.front() == kStopped) {
    codes.erase(codes.begin());
  }
  EXPECT_EQ(codes, std::vector<int32_t>{kShutdown});
}

}  // namespace
}  // namespace velkor_server
