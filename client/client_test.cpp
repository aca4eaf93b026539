/*
 * Tests for the client connection and the main dialog's use of it, run against a ScriptedPeer that
 * records each message it reads and sends scripted bytes back. The helpers at the top build reply
 * messages for each learning method; ShortLimits and SilentHost shorten timeouts and simulate a
 * host that never answers. ConnectionTest adds a large data set and a request that cannot finish
 * sending, so later tests can check what happens when a request is interrupted mid-send. The tests
 * follow the path from Train through the request on the wire to the reply, the log lines, the
 * message boxes and the state of the controls.
 */
#include "client/client.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QAction>
#include <QPointer>
#include <QTimer>
#include <QtTest/QTest>
#include <fstream>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "client/classificationpage.h"
#include "client/minedata.h"
#include "client/resultkinds.h"
#include "core/data/data.h"
#include "core/models/ardata.h"
#include "core/models/aroption.h"
#include "core/models/arresultobject.h"
#include "core/models/connectionobject.h"
#include "core/models/dtoption.h"
#include "core/models/dtresultobject.h"
#include "core/models/loginobject.h"
#include "core/models/loginresultobject.h"
#include "core/models/messagecode.h"
#include "core/models/nboption.h"
#include "core/models/nbresultobject.h"
#include "core/models/nnoption.h"
#include "core/models/nnresultobject.h"
#include "core/models/testmodels.h"
#include "core/models/treedata.h"
#include "core/naivebayes/bayesdata.h"
#include "core/naivebayes/parserinterface.h"
#include "testing/databuilder.h"
#include "testing/dialogfixture.h"
#include "testing/modalscript.h"

namespace velkor {
namespace {

using testing_support::Bytes;
using testing_support::DeadPort;
using testing_support::DialogFixture;
using testing_support::Hex;
using testing_support::MessageBoxScript;
using testing_support::MessageBytes;
using testing_support::PortOverride;
using testing_support::ProcessEvents;
using testing_support::ScriptedPeer;
using testing_support::Text;
using testing_support::WaitUntil;
using testing_support::operator+;

// Builds a whole kLoginResult message carrying one login result object; callers choose the code,
// such as 1 to accept or 2 for a bad password, as the cases below read it.
Bytes LoginResult(int32_t nResult) {
  CLoginResultObject result;
  result.SetResult(nResult);
  return MessageBytes(kLoginResult, {&result});
}

// A decision-tree reply whose raw and pruned tree are one tree.
Bytes OneTreeTwice() {
  // The same CTContour pointer goes into both the raw and the pruned slot, so the decision tree
  // test can check that the client still stores two separate results from one reply.
  CTreeData holder;
  CTContour* pTree = testing_support::WeatherTree(false).release();
  holder.SetRawTree(pTree);
  holder.SetPrunedTree(pTree);
  CDTResultObject result;
  result.SetTreeData(&holder);
  return MessageBytes(kTreeLearned, {&result});
}

Bytes NetworkReply() {
  // Serializes the small network into a kNetworkLearned reply that any neural network request can
  // take as its answer.
  const auto pNetwork = testing_support::SmallNetwork();
  CNNResultObject result;
  result.SetNNData(pNetwork.get());
  return MessageBytes(kNetworkLearned, {&result});
}

Bytes BayesReply() {
  // Two classes and one discrete attribute with two cases are enough to train a Bayes model
  // through the parser before it is wrapped in a kBayesLearned reply.
  const auto pData =
      testing_support::MakeData({"yes", "no"}, {{"windy", ATT_DISCRETE, {"TRUE", "FALSE"}}},
                                {{"TRUE", "no"}, {"FALSE", "yes"}});
  CParserInterface parser(pData.get());
  CBayesData model;
  model.train(&parser);
  CNBResultObject result;
  result.SetBayesData(&model);
  return MessageBytes(kBayesLearned, {&result});
}

Bytes RulesReply() {
  // An association rules reply built from the shared small rule set.
  CARData rules;
  rules.SetRuleData(testing_support::SmallRules().release());
  CARResultObject result;
  result.SetARData(&rules);
  return MessageBytes(kRulesLearned, {&result});
}

// Shorter limits, and a smaller send buffer, for the connection while it
// lives; 0 keeps the default.
class ShortLimits {
 public:
  // Every limit is set, even those left at 0, so a value from an earlier test never carries over.
  explicit ShortLimits(int nStall, int nConnect = 0, int nSendBuffer = 0) {
    CClient::SetStallLimitForTesting(nStall);
    CClient::SetConnectTimeoutForTesting(nConnect);
    CClient::SetSendBufferForTesting(nSendBuffer);
  }
  // Resets all three limits to 0 so the next test gets the defaults; copying is deleted so the
  // reset runs only once.
  ~ShortLimits() {
    CClient::SetStallLimitForTesting(0);
    CClient::SetConnectTimeoutForTesting(0);
    CClient::SetSendBufferForTesting(0);
  }
  ShortLimits(const ShortLimits&) = delete;
  ShortLimits& operator=(const ShortLimits&) = delete;
};

// A port on 127.0.0.1 that takes no connection and refuses none: its queue of
// connections is full, so a connect waits for an answer that never comes.
class SilentHost {
 public:
  // The address has port 0, so bind takes a free port and getsockname reads back the number it
  // chose. The fill socket connects before any test does and takes the listen queue's place;
  // without it the first client connect would succeed instead of waiting.
  SilentHost() {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t nLength = sizeof(address);
    if (::bind(m_listenFd, reinterpret_cast<sockaddr*>(&address), nLength) != 0 ||
        ::listen(m_listenFd, 0) != 0 ||
        ::getsockname(m_listenFd, reinterpret_cast<sockaddr*>(&address), &nLength) != 0 ||
        ::connect(m_fillFd, reinterpret_cast<sockaddr*>(&address), nLength) != 0) {
      // Any failed step throws, so a test never runs against a port that is not in the state it
      // expects.
      throw std::runtime_error("the silent host cannot listen");
    }
    m_nPort = ntohs(address.sin_port);
  }
  ~SilentHost() {
    ::close(m_fillFd);
    ::close(m_listenFd);
  }
  SilentHost(const SilentHost&) = delete;
  SilentHost& operator=(const SilentHost&) = delete;

  uint16_t GetPort() const { return m_nPort; }

 private:
  // Created in member initializers, before the constructor body, which binds and connects these
  // two sockets.
  int m_listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  int m_fillFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  uint16_t m_nPort = 0;
};

// Checking the size first keeps the subtraction from wrapping below zero: for "abc" and "bc" it
// compares the 2 characters from position 1, while "b" and "abc" return false without comparing.
bool EndsWith(const std::string& strText, const std::string& strEnd) {
  return strText.size() >= strEnd.size() &&
         strText.compare(strText.size() - strEnd.size(), strEnd.size(), strEnd) == 0;
}

// A probe sends one 29-byte connection message to the port and shows no box.
TEST(ProbeTest, AProbeSendsTheTwentyNineByteMessage) {
  const ScriptedPeer peer;
  const PortOverride port(peer.GetPort());
  const MessageBoxScript boxes;
  {
    // The block ends the probe before the test waits on what the peer read.
    CClient probe;
    EXPECT_TRUE(probe.Probe("127.0.0.1"));
  }
  ASSERT_TRUE(WaitUntil([&] { return peer.GetMessageCount() == 1; }));
  // Four two-byte hex groups, the 17 characters of the class name and four more bytes add up to
  // the 29 bytes checked next.
  const Bytes expected = Hex("0100 FFFF 0100 1100") + Text("CConnectionObject") + Hex("2B020000");
  EXPECT_EQ(expected.size(), 29u);
  EXPECT_EQ(peer.GetMessage(0).bytes, expected);
  EXPECT_TRUE(boxes.GetShown().empty());
}

TEST(ProbeTest, AProbeWhereNoServerListensFailsSilently) {
  // On a dead port the probe fails, keeps no socket and still shows nothing to the user.
  const PortOverride port(DeadPort());
  const MessageBoxScript boxes;
  CClient probe;
  EXPECT_FALSE(probe.Probe("127.0.0.1"));
  EXPECT_FALSE(probe.HasSocket());
  EXPECT_TRUE(boxes.GetShown().empty());
}

// The server at the address of the tests has stopped taking data.
constexpr char kNotTakingBox[] =
    "The server at 127.0.0.1 stopped taking data in the middle of a request. The connection is "
    "closed; connect again to go on.";

// Adds a large data set and a request that is stuck mid-send to the dialog fixture's peer, message
// box script and log.
class ConnectionTest : public DialogFixture {
 protected:
  // A data set of 200 continuous attributes whose training set takes some
  // 1 MB on the wire, far more than small socket buffers hold.
  void LoadLarge() {
    // Each case line is 200 two-character fields such as "0," then the class and a newline, about
    // 404 bytes, so the 1300 lines of the data file come to roughly 525 KB of text.
    constexpr int kAttributes = 200;
    constexpr int kCases = 1300;
    std::ofstream names(FolderPath("large.names"));
    names << "yes, no.\n";
    for (int a = 0; a < kAttributes; ++a) {
      names << "a" << a << ": continuous.\n";
    }
    std::string strCase;
    for (int a = 0; a < kAttributes; ++a) {
      strCase += std::to_string(a % 10) + ",";
    }
    std::ofstream data(FolderPath("large.data"));
    for (int i = 0; i < kCases; ++i) {
      data << strCase << (i % 2 == 0 ? "yes" : "no") << "\n";
    }
    // The test file is one case of class "no"; its temporary stream closes at the end of the
    // statement, while the other two are closed explicitly so ReadData sees every byte.
    std::ofstream(FolderPath("large.test")) << strCase << "no\n";
    names.close();
    data.close();
    ASSERT_TRUE(m_pDlg->ReadData(FolderPath("large.names"), FolderPath("large.data"),
                                 FolderPath("large.test")));
    m_pDlg->Refresh(true);
    ProcessEvents();
  }
  // Whether the user has the controls back that rest while a request is out.
  bool HasControlsBack() const {
    // Both commands are disabled while a request is out, so both being enabled again means the
    // request has ended.
    return Command(CVelkorDlg::ID_FILE_LOAD_TRAINING_DATA)->isEnabled() &&
           Command(CVelkorDlg::ID_CONNECTION_CONNECT)->isEnabled();
  }
  // Loads the large data set, connects to the peer, which reads nothing from
  // now on, and trains a decision tree on it: the request cannot go out in
  // full. A timer queued before Train finds the window handling events while
  // the request is still going out. The connection's number at the peer.
  int StartStuckRequest() {
    // A 4096-byte receive buffer at the peer, with reading switched off before the connect, lets
    // the kernel buffers fill, so the client cannot send the whole request.
    LoadLarge();
    m_peer.SetReceiveBuffer(4096);
    m_peer.SetReading(false);
    ConnectLocally();
    std::optional<std::string> lastLine;
    // A zero timer runs only when the event loop gets control. If Train sent the whole request
    // before returning, the timer would see a later log line instead of "Sending data to
    // server...".
    QTimer::singleShot(0, [&] { lastLine = LogLines().back(); });
    EXPECT_TRUE(m_pDlg->Train(CVelkorDlg::methodDecisionTree));
    EXPECT_TRUE(WaitUntil([&] { return lastLine.has_value(); }));
    EXPECT_EQ(lastLine.value_or(""), "Sending data to server...");
    EXPECT_FALSE(HasControlsBack());
    // Connections are numbered from 0 at the peer, so the newest one is the count minus one.
    return m_peer.GetConnectionCount() - 1;
  }
  // Has the peer read again until the connection ends; true when it brought
  // no whole message.
  bool EndsWithoutAMessage(int nConnection) {
    // Reading is switched back on so the peer drains whatever part of the request reached it and
    // can see the close. It is then switched off again, so every call leaves the peer in the same
    // state.
    m_peer.SetReading(true);
    const bool bEnded = WaitUntil([&] { return m_peer.HasEnded(nConnection); });
    m_peer.SetReading(false);
    // Any whole message on this connection means a part of the request was followed by something
    // the peer could parse; a timed-out wait also returns false through bEnded.
    for (size_t i = 0; i < m_peer.GetMessageCount(); ++i) {
      if (m_peer.GetMessage(i).nConnection == nConnection) {
        return false;
      }
    }
    return bEnded;
  }

  // Used with ShortLimits as the client's send buffer so the large request stays stuck instead of
  // fitting in the buffers.
  static constexpr int kSmallSendBuffer = 8192;
};

TEST_F(ConnectionTest, ALocalConnectShowsTheStatusAndSendsNothing) {
  // A local connect sends nothing: the first message the peer reads below is the cancel, not a
  // greeting.
  ConnectLocally();
  EXPECT_EQ(ControlText(1050), "Connected");
  EXPECT_EQ(ControlText(1051), "127.0.0.1");
  EXPECT_EQ(ControlText(1056), std::to_string(m_peer.GetPort()));
  const std::vector<std::string> lines = LogLines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], "Already connected to the server");
  EXPECT_EQ(lines.back(),
            "Connect to 127.0.0.1 on server's port " + std::to_string(m_peer.GetPort()));
  // The first message the peer reads is the next one sent.
  m_pDlg->CancelLearning();
  ASSERT_TRUE(WaitForMessages(1));
  EXPECT_EQ(m_peer.GetCodes(), std::vector<int32_t>{kCancel});
}

TEST_F(ConnectionTest, ARemoteConnectWaitsForTheLoginResult) {
  // Results 2 and 3 show a box and drop the client, 4 drops it with a box but adds no log line,
  // and 1 keeps the client and logs the connect line, whose text ends with the port.
  const struct {
    int32_t nResult;
    const char* pszBox;
    const char* pszLog;
  } cases[] = {
      {2, "Password Invalid", "Invalid password"},
      {3, "Unknown User", "Unknown user name"},
      {4, "Unknown User", nullptr},
      {1, nullptr, "Connect to 127.0.0.1 on server's port "},
  };
  // Each connect sends exactly one login on a new connection, so nMessages counts logins across
  // the cases and indexes the newest one.
  size_t nMessages = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nResult);
    ConnectWithLogin("ann", "s3cret pass");
    ASSERT_TRUE(WaitForMessages(++nMessages));
    const ScriptedPeer::Message login = m_peer.GetMessage(nMessages - 1);
    EXPECT_EQ(login.nCode, kLogin);
    ASSERT_NE(login.Element<CLoginObject>(1), nullptr);
    EXPECT_EQ(login.Element<CLoginObject>(1)->GetLogin(), "ann");
    EXPECT_EQ(login.Element<CLoginObject>(1)->GetPassword(), "s3cret pass");
    ProcessEvents();
    EXPECT_EQ(ControlText(1050), "Connecting...") << "until the login is answered";
    const size_t nLines = LogLines().size();
    const size_t nBoxes = m_boxes.GetShown().size();

    // The QPointer becomes null once the client object is deleted, which is how a refused login is
    // seen to have dropped it.
    const QPointer<CClient> pClient = m_pDlg->GetClient();
    m_peer.Send(LoginResult(c.nResult));
    // Result 4 logs nothing, so for that case only the dropped client ends the wait.
    ASSERT_TRUE(
        WaitUntil([&] { return LogLines().size() > nLines || m_pDlg->GetClient() == nullptr; }));
    ProcessEvents();
    const std::vector<std::string> lines = LogLines();
    if (c.pszLog != nullptr) {
      // The suffix test matches the two refusal lines; the prefix test matches the accepted line,
      // which goes on with the port number.
      EXPECT_TRUE(EndsWith(lines.back(), c.pszLog) || lines.back().find(c.pszLog) == 0)
          << lines.back();
    } else {
      EXPECT_EQ(lines.size(), nLines);
    }
    const auto shown = m_boxes.GetTexts();
    if (c.pszBox != nullptr) {
      ASSERT_EQ(shown.size(), nBoxes + 1);
      EXPECT_EQ(shown.back(), c.pszBox);
      EXPECT_EQ(m_pDlg->GetClient(), nullptr);
      EXPECT_TRUE(pClient.isNull());
      EXPECT_EQ(ControlText(1050), "Disconnect");
    } else {
      EXPECT_EQ(shown.size(), nBoxes);
      EXPECT_EQ(m_pDlg->GetClient(), pClient.data());
      EXPECT_EQ(ControlText(1050), "Connected");
      EXPECT_EQ(lines[lines.size() - 2], "Already connected to the server");
    }
  }
  // The password must never reach the session log, whatever the login result.
  EXPECT_EQ(m_pDlg->GetMineData()->GetLog().find("s3cret"), std::string::npos);
}

TEST_F(ConnectionTest, ConnectingAgainSaysGoodbyeOnTheOldConnection) {
  // Connecting a second time sends kGoodbye on the first connection, numbered 0, before opening
  // the second.
  ConnectLocally();
  ConnectLocally();
  ASSERT_TRUE(WaitForMessages(1));
  const ScriptedPeer::Message goodbye = m_peer.GetMessage(0);
  EXPECT_EQ(goodbye.nCode, kGoodbye);
  EXPECT_EQ(goodbye.nConnection, 0);
  EXPECT_EQ(m_peer.GetConnectionCount(), 2);
  EXPECT_EQ(ControlText(1050), "Connected");
}

TEST_F(ConnectionTest, TheProgramSaysGoodbyeWhenItEnds) {
  ConnectLocally();
  // Destroying the dialog ends the program's side, which says goodbye on the open connection.
  m_pDlg.reset();
  ASSERT_TRUE(WaitForMessages(1));
  EXPECT_EQ(m_peer.GetCodes(), std::vector<int32_t>{kGoodbye});
}

TEST_F(ConnectionTest, AFailedConnectLeavesAConnectionThatCannotTrain) {
  LoadWeather();
  {
    // The dead port is used only for the connect; the peer's real port is back before Train, yet
    // the peer still sees no connection.
    const PortOverride port(DeadPort());
    ConnectLocally();
  }
  EXPECT_EQ(m_boxes.GetTexts(), std::vector<std::string>{"Failed to connect to server."});
  EXPECT_EQ(LogLines().back(), "Failed to connect to server");
  // A failed connect still leaves a client object, but without a socket, so Train must refuse it
  // rather than find no client.
  ASSERT_NE(m_pDlg->GetClient(), nullptr);
  EXPECT_FALSE(m_pDlg->GetClient()->HasSocket());
  EXPECT_EQ(ControlText(1050), "Disconnect");

  EXPECT_FALSE(m_pDlg->Train(CVelkorDlg::methodDecisionTree));
  EXPECT_EQ(m_boxes.GetTexts().back(), "Server is not connected");
  EXPECT_TRUE(Command(CVelkorDlg::ID_FILE_LOAD_TRAINING_DATA)->isEnabled());
  EXPECT_EQ(m_peer.GetConnectionCount(), 0);
}

TEST_F(ConnectionTest, TrainingWithoutConnectionAndDataTellsBoth) {
  // With neither a connection nor data, Train reports both, the connection first.
  EXPECT_FALSE(m_pDlg->Train(CVelkorDlg::methodNaiveBayes));
  EXPECT_EQ(m_boxes.GetTexts(), (std::vector<std::string>{"Server is not connected",
                                                          "Error: There is no data for training"}));
}

TEST_F(ConnectionTest, ADecisionTreeReplyListsTheRawTreeThenThePrunedOne) {
  LoadWeather();
  ConnectLocally();
  m_peer.AnswerTo(kLearnTree, OneTreeTwice());
  std::vector<std::string> logAtBox;
  // The box sink copies the log at the moment the box opens, which proves the finish line is
  // logged before the box appears.
  const MessageBoxSink previous =
      SetMessageBoxSink([&](const std::string&, MessageButtons, MessageIcon) {
        logAtBox = LogLines();
        return MessageAnswer::Ok;
      });
  ASSERT_TRUE(m_pDlg->Train(CVelkorDlg::methodDecisionTree));
  // Both commands turn off as soon as Train returns and come back only when the reply has been
  // handled.
  EXPECT_FALSE(Command(CVelkorDlg::ID_FILE_LOAD_TRAINING_DATA)->isEnabled());
  EXPECT_FALSE(Command(CVelkorDlg::ID_CONNECTION_CONNECT)->isEnabled());
  const bool bArrived =
      WaitUntil([&] { return m_pDlg->GetMineData()->GetResultCount() == 2 && !logAtBox.empty(); });
  SetMessageBoxSink(previous);
  ASSERT_TRUE(bArrived);
  ProcessEvents();

  const ScriptedPeer::Message request = m_peer.GetMessage(0);
  EXPECT_EQ(request.nCode, kLearnTree);
  // Four objects: the checks cover element 1, the training set of 14 cases, element 2, the tree
  // options, and element 3, the test set.
  ASSERT_EQ(request.objects.size(), 4u);
  ASSERT_NE(request.Element<CData>(1), nullptr);
  EXPECT_EQ(request.Element<CData>(1)->NumItems(), 14);
  EXPECT_NE(request.Element<CDTOption>(2), nullptr);
  EXPECT_NE(request.Element<CData>(3), nullptr);

  EXPECT_EQ(logAtBox.back(), "Learning decision trees finished");
  const std::vector<std::string> lines = LogLines();
  EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()),
            (std::vector<std::string>{"Sending data to server...", "Learning decision trees...",
                                      "Learning decision trees finished"}));

  CMineData& session = *m_pDlg->GetMineData();
  // Even though the reply carried one tree pointer twice, the session holds two distinct results.
  EXPECT_NE(session.GetResult(0), session.GetResult(1));
  EXPECT_EQ(session.GetTag(0), kTagTree);
  const std::vector<std::string> entries = ListEntries(1058);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_TRUE(EndsWith(entries[0], "] Raw Tree (weather)")) << entries[0];
  EXPECT_TRUE(EndsWith(entries[1], "] Pruned Tree (weather)")) << entries[1];
  // The size check fixes the time stamp before the label to a bracketed five-character hh:mm.
  EXPECT_EQ(entries[0].size(), std::string("[hh:mm] Raw Tree (weather)").size());
  EXPECT_EQ(session.GetLabel(1), entries[1]);
  // After a tree reply the current model is the pruned tree, the later of the two results.
  EXPECT_EQ(m_pDlg->GetMinePage()->GetCurrentModel(), session.GetResult(1));
  EXPECT_TRUE(Command(CVelkorDlg::ID_FILE_LOAD_TRAINING_DATA)->isEnabled());
  EXPECT_TRUE(Control(1059)->isEnabled());
  EXPECT_TRUE(Command(CVelkorDlg::ID_FILE_SAVE_SESSION)->isEnabled());
}

TEST_F(ConnectionTest, EachKindOfReplyStoresItsModel) {
  const struct {
    int nMethod;
    int32_t nRequest;
    size_t nElements;
    Bytes reply;
    const char* pszEntry;
    const char* pszTag;
    const char* pszStarted;
    const char* pszFinished;
    const char* pszBox;
  } cases[] = {
      {CVelkorDlg::methodNeuralNetwork, kLearnNetwork, 4, NetworkReply(),
       "] Neural Network (weather)", kTagNN, "Learning neural networks...",
       "Learning neural networks finished", "Finish learning Neural Network"},
      {CVelkorDlg::methodNaiveBayes, kLearnBayes, 4, BayesReply(), "] Bayes Result (weather)",
       kTagBayes, "Learning naive bayes...", "Learning naive bayes finished",
       "Finish learning Naive Bayes"},
      {CVelkorDlg::methodRules, kLearnRules, 3, RulesReply(), "] Association Rules (weather)",
       kTagRules, "Learning association rules...", "Learning association rules finished",
       "Finish learning Association Rules"},
  };
  LoadWeather();
  ConnectLocally();
  int nResults = 0;
  // All cases share one connection, so the count of results is also the index of the request the
  // peer read for that case.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszTag);
    m_peer.AnswerTo(c.nRequest, c.reply);
    ASSERT_TRUE(m_pDlg->Train(c.nMethod));
    ++nResults;
    ASSERT_TRUE(WaitUntil([&] { return m_pDlg->GetMineData()->GetResultCount() == nResults; }));
    const ScriptedPeer::Message request = m_peer.GetMessage(static_cast<size_t>(nResults - 1));
    EXPECT_EQ(request.nCode, c.nRequest);
    EXPECT_EQ(request.objects.size(), c.nElements);
    const std::vector<std::string> lines = LogLines();
    EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()),
              (std::vector<std::string>{"Sending data to server...", c.pszStarted, c.pszFinished}));
    EXPECT_EQ(m_boxes.GetTexts().back(), c.pszBox);
    EXPECT_TRUE(EndsWith(ListEntries(1058).back(), c.pszEntry));
    EXPECT_EQ(m_pDlg->GetMineData()->GetTag(nResults - 1), c.pszTag);
    EXPECT_EQ(m_pDlg->GetMinePage()->GetCurrentModel(),
              m_pDlg->GetMineData()->GetResult(nResults - 1));
  }
}

TEST_F(ConnectionTest, AnUnknownCodeChangesNothing) {
  ConnectLocally();
  const auto pTree = testing_support::WeatherTree(true);
  const size_t nLines = LogLines().size();
  // A message with code 4242 is read and ignored. The login result that follows adds its two log
  // lines, which shows the stream is still split into messages correctly.
  m_peer.Send(MessageBytes(4242, {pTree.get()}));
  m_peer.Send(LoginResult(1));
  ASSERT_TRUE(WaitUntil([&] { return LogLines().size() == nLines + 2; }));
  EXPECT_EQ(LogLines().back().find("Connect to"), 0u);
  EXPECT_TRUE(ListEntries(1058).empty());
  EXPECT_TRUE(m_boxes.GetShown().empty());
}

TEST_F(ConnectionTest, CancelLogsAtOnceAndTheControlsComeBackWithTheStop) {
  LoadWeather();
  ConnectLocally();
  ASSERT_TRUE(m_pDlg->Train(CVelkorDlg::methodDecisionTree));
  // The cancel is logged at once and sent as the second message, but the controls stay disabled
  // until the server answers with kStopped.
  m_pDlg->CancelLearning();
  EXPECT_EQ(LogLines().back(), "Learning cancelled");
  ASSERT_TRUE(WaitForMessages(2));
  EXPECT_EQ(m_peer.GetMessage(1).nCode, kCancel);
  ProcessEvents();
  EXPECT_FALSE(Command(CVelkorDlg::ID_FILE_LOAD_TRAINING_DATA)->isEnabled());
  m_peer.Send(MessageBytes(kStopped));
  EXPECT_TRUE(
      WaitUntil([&] { return Command(CVelkorDlg::ID_FILE_LOAD_TRAINING_DATA)->isEnabled(); }));
  EXPECT_TRUE(m_boxes.GetShown().empty());
}

// A goodbye, or the server closing between messages, ends the connection
// quietly; closing in the middle of a reply is a failed reply as well.
TEST_F(ConnectionTest, AShutdownOrALostConnectionEndsTheRequestAndTheConnection) {
  // The first 60 bytes of a network reply are a message cut off midway: closing the connection
  // then is a failed reply, while closing between messages is not.
  const Bytes reply = NetworkReply();
  const struct {
    const char* pszCase;
    Bytes sent;
    bool bClose;
    const char* pszBox;
  } cases[] = {
      {"shutdown", MessageBytes(kShutdown), false, nullptr},
      {"peer closed", {}, true, nullptr},
      {"peer closed in a reply", Bytes(reply.begin(), reply.begin() + 60), true,
       "The server at 127.0.0.1 closed the connection in the middle of a reply."},
  };
  LoadWeather();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszCase);
    // Every case ends with the client gone, so each one connects again before training.
    ConnectLocally();
    ASSERT_TRUE(m_pDlg->Train(CVelkorDlg::methodNeuralNetwork));
    ASSERT_TRUE(WaitUntil([&] { return LogLines().back() == "Learning neural networks..."; }));
    const size_t nLines = LogLines().size();
    const size_t nBoxes = m_boxes.GetShown().size();
    const QPointer<CClient> pClient = m_pDlg->GetClient();
    m_peer.Send(c.sent);
    if (c.bClose) {
      m_peer.CloseConnection();
    }
    ASSERT_TRUE(WaitUntil([&] { return pClient.isNull(); }));
    EXPECT_EQ(m_pDlg->GetClient(), nullptr);
    const std::vector<std::string> lines = LogLines();
    // Each ending logs "Server is shut"; only the case cut mid-reply logs the read failure before
    // it and shows a box.
    std::vector<std::string> expectedLines = {"Server is shut"};
    std::vector<std::string> expectedBoxes;
    if (c.pszBox != nullptr) {
      expectedLines.insert(expectedLines.begin(),
                           "Cannot read the server's reply: the connection ended in the middle "
                           "of a message");
      expectedBoxes.emplace_back(c.pszBox);
    }
    EXPECT_EQ(
        std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(nLines), lines.end()),
        expectedLines);
    const std::vector<std::string> shown = m_boxes.GetTexts();
    EXPECT_EQ(
        std::vector<std::string>(shown.begin() + static_cast<std::ptrdiff_t>(nBoxes), shown.end()),
        expectedBoxes);
    EXPECT_EQ(ControlText(1050), "Disconnect");
    EXPECT_EQ(ControlText(1051), "");
    EXPECT_TRUE(HasControlsBack());
  }
}

// A reply that cannot be read leaves a stream that can no longer be told
// into messages, and ends the connection; a whole reply whose content is
// unusable leaves the stream as it was.
TEST_F(ConnectionTest, AMalformedReplyIsShownAndEndsTheConnectionUnlessItWasWhole) {
  // The user is told in plain words; the log keeps the reason.
  const std::string strNotAServer =
      "The server at 127.0.0.1 does not answer as a mining server: its reply cannot be read. The "
      "log holds the details.";
  const std::string strConnectAgain = " The connection is closed; connect again to go on.";
  struct Case {
    const char* pszCase;
    Bytes reply;
    const char* pszReason;
    bool bEnds;
  };
  // A result object with no trees: the message is whole, but the client cannot use its content.
  const CDTResultObject noTrees;
  // The first four cases break the stream, so the connection must end; the last two are whole
  // messages with unusable content, so the connection stays open.
  const Case cases[] = {
      {"unknown class", Hex("0100 FFFF 0100 0400") + Text("CBad"), "unknown class \"CBad\"", true},
      {"another service's banner", Text("SSH-2.0-OpenSSH_9.2\r\n"), "was never written", true},
      {"beyond the size limit", Hex("FFFF FFFFFFFF"), "more than the archive can still hold", true},
      {"no header", Hex("0100 0000"), "starts with a connection object", true},
      {"no result", MessageBytes(kTreeLearned, {}), "lacks its CDTResultObject", false},
      {"no trees", MessageBytes(kTreeLearned, {&noTrees}), "no usable CTContour", false},
  };
  LoadWeather();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszCase);
    // A case that ended the connection leaves no client, so only then does the loop connect again.
    if (m_pDlg->GetClient() == nullptr) {
      ConnectLocally();
    }
    ASSERT_TRUE(m_pDlg->Train(CVelkorDlg::methodDecisionTree));
    const size_t nBoxes = m_boxes.GetShown().size();
    m_peer.Send(c.reply);
    ASSERT_TRUE(WaitUntil([&] { return m_boxes.GetShown().size() > nBoxes; }));
    ProcessEvents();
    EXPECT_EQ(m_boxes.GetTexts().back(), strNotAServer + (c.bEnds ? strConnectAgain : ""));
    EXPECT_EQ(LogLines().back().find("Cannot read the server's reply: "), 0u);
    EXPECT_NE(LogLines().back().find(c.pszReason), std::string::npos) << LogLines().back();
    EXPECT_EQ(m_pDlg->GetClient() == nullptr, c.bEnds);
    EXPECT_EQ(ControlText(1050), c.bEnds ? "Disconnect" : "Connected");
    EXPECT_TRUE(HasControlsBack());
  }
  const size_t nLines = LogLines().size();
  // After the last case, which kept the connection, a login result still produces its two log
  // lines, so the stream was left intact.
  m_peer.Send(LoginResult(1));
  EXPECT_TRUE(WaitUntil([&] { return LogLines().size() == nLines + 2; }));
}

TEST_F(ConnectionTest, MessagesThatArriveTogetherAreReadOneAfterTheOther) {
  LoadWeather();
  ConnectLocally();
  ASSERT_TRUE(m_pDlg->Train(CVelkorDlg::methodNeuralNetwork));
  ASSERT_TRUE(WaitForMessages(1));
  // One send holds three messages; the login result between the two network replies must not stop
  // either reply from being stored.
  m_peer.Send(NetworkReply() + LoginResult(1) + NetworkReply());
  ASSERT_TRUE(WaitUntil([&] { return m_pDlg->GetMineData()->GetResultCount() == 2; }));
  EXPECT_EQ(m_boxes.GetTexts(), (std::vector<std::string>{"Finish learning Neural Network",
                                                          "Finish learning Neural Network"}));
}

TEST_F(ConnectionTest, WhatArrivesWhileAMessageIsDispatchedWaitsItsTurn) {
  LoadWeather();
  ConnectLocally();
  ASSERT_TRUE(m_pDlg->Train(CVelkorDlg::methodDecisionTree));
  ASSERT_TRUE(WaitForMessages(1));
  // The first box runs a loop of its own, in which the next reply arrives
  // and the server goes away.
  int nResultsDuringBox = -1;
  std::vector<std::string> shown;
  const MessageBoxSink previous =
      SetMessageBoxSink([&](const std::string& strText, MessageButtons, MessageIcon) {
        shown.push_back(strText);
        if (nResultsDuringBox < 0) {
          m_peer.Send(NetworkReply());
          m_peer.CloseConnection();
          // Events run for 200 ms during the box, yet the count stays at the tree's two results,
          // so the network reply waits until the first dispatch returns.
          QTest::qWait(200);
          nResultsDuringBox = m_pDlg->GetMineData()->GetResultCount();
        }
        return MessageAnswer::Ok;
      });
  m_peer.Send(OneTreeTwice());
  const bool bEnded = WaitUntil([&] { return m_pDlg->GetClient() == nullptr; });
  SetMessageBoxSink(previous);
  ASSERT_TRUE(bEnded);
  EXPECT_EQ(nResultsDuringBox, 2);
  EXPECT_EQ(shown, (std::vector<std::string>{"Finish learning Decision Tree",
                                             "Finish learning Neural Network"}));
  // The network reply is handled after the box as the third result, and the close comes last.
  ASSERT_EQ(m_pDlg->GetMineData()->GetResultCount(), 3);
  EXPECT_EQ(m_pDlg->GetMineData()->GetTag(2), kTagNN);
  EXPECT_EQ(LogLines().back(), "Server is shut");
}

// What comes after a stalled reply cannot be told from a new message: the
// connection ends with the one failure.
TEST_F(ConnectionTest, AStalledReplyEndsTheConnection) {
  // A 200 ms stall limit ends a reply that stops after 40 bytes.
  const ShortLimits limits(200);
  LoadWeather();
  ConnectLocally();
  ASSERT_TRUE(m_pDlg->Train(CVelkorDlg::methodNeuralNetwork));
  ASSERT_TRUE(WaitForMessages(1));
  const Bytes reply = NetworkReply();
  std::vector<std::string> shown;
  // The rest of the reply and a whole stop come late, while the box shows.
  const MessageBoxSink previous =
      SetMessageBoxSink([&](const std::string& strText, MessageButtons, MessageIcon) {
        shown.push_back(strText);
        // The rest of the reply and a stop arrive only once the stall box is showing; they must
        // not be read as new messages, and no result is stored.
        m_peer.Send(Bytes(reply.begin() + 40, reply.end()) + MessageBytes(kStopped));
        return MessageAnswer::Ok;
      });
  m_peer.Send(Bytes(reply.begin(), reply.begin() + 40));
  const bool bEnded =
      WaitUntil([&] { return m_pDlg->GetClient() == nullptr && m_peer.HasEnded(0); });
  ProcessEvents();
  SetMessageBoxSink(previous);
  ASSERT_TRUE(bEnded);
  EXPECT_EQ(shown, std::vector<std::string>{
                       "The server at 127.0.0.1 stopped sending in the middle of a reply. The "
                       "connection is closed; connect again to go on."});
  EXPECT_EQ(LogLines().back(),
            "Cannot read the server's reply: no byte came for 200 ms in the middle of a message");
  EXPECT_EQ(ControlText(1050), "Disconnect");
  EXPECT_TRUE(HasControlsBack());
  EXPECT_EQ(m_pDlg->GetMineData()->GetResultCount(), 0);
}

TEST_F(ConnectionTest, AReplyThatArrivesSlowlyNeverHoldsUpTheWindow) {
  // A 10 s stall limit is far longer than the gaps between pieces, so only a slow arrival is
  // tested and not a stall.
  const ShortLimits limits(10000);
  LoadWeather();
  ConnectLocally();
  ASSERT_TRUE(m_pDlg->Train(CVelkorDlg::methodNeuralNetwork));
  ASSERT_TRUE(WaitForMessages(1));
  const size_t nLines = LogLines().size();
  // A whole message, then the first bytes of the reply, then nothing: the
  // window shows the first and goes on working while the reply waits. The
  // rest comes only once it has, and in pieces.
  const Bytes reply = NetworkReply();
  // The login result is whole and gets its two log lines while the first 100 bytes of the reply
  // wait for the rest.
  m_peer.Send(LoginResult(1) + Bytes(reply.begin(), reply.begin() + 100));
  ASSERT_TRUE(WaitUntil([&] { return LogLines().size() == nLines + 2; }));
  EXPECT_TRUE(m_boxes.GetShown().empty());
  EXPECT_FALSE(Command(CVelkorDlg::ID_FILE_LOAD_TRAINING_DATA)->isEnabled());
  // Pieces of 50 bytes go out with events handled before each: 100 to 150, 150 to 200 and so on,
  // the last one cut short at the reply's end by min.
  for (size_t nSent = 100; nSent < reply.size(); nSent += 50) {
    ProcessEvents();
    m_peer.Send(
        Bytes(reply.begin() + static_cast<std::ptrdiff_t>(nSent),
              reply.begin() + static_cast<std::ptrdiff_t>(std::min(nSent + 50, reply.size()))));
  }
  ASSERT_TRUE(WaitUntil([&] { return m_pDlg->GetMineData()->GetResultCount() == 1; }));
  EXPECT_EQ(m_boxes.GetTexts(), std::vector<std::string>{"Finish learning Neural Network"});
}

TEST_F(ConnectionTest, ConnectingToAHostThatDoesNotAnswerShowsTheAttemptAndGivesUp) {
  // The silent host leaves the connect pending, and a 2000 ms connect timeout ends it.
  const SilentHost host;
  const PortOverride port(host.GetPort());
  const ShortLimits limits(0, 2000);
  {
    // The scripted modal accepts the connect dialog that OnConnect opens.
    const testing_support::ModalScriptScope user([](QDialog& dialog) { dialog.accept(); });
    m_pDlg->OnConnect();
  }
  EXPECT_EQ(ControlText(1050), "Connecting...");
  EXPECT_EQ(ControlText(1051), "127.0.0.1");
  bool bHandled = false;
  // A zero timer that fires shows the event loop runs while the connect is still pending.
  QTimer::singleShot(0, [&] { bHandled = true; });
  ASSERT_TRUE(WaitUntil([&] { return bHandled; }));
  EXPECT_EQ(ControlText(1050), "Connecting...");
  EXPECT_TRUE(m_boxes.GetShown().empty());

  ASSERT_TRUE(WaitUntil([&] { return !m_boxes.GetShown().empty(); }));
  EXPECT_EQ(m_boxes.GetTexts(), std::vector<std::string>{"Failed to connect to server."});
  EXPECT_EQ(LogLines().back(), "Failed to connect to server");
  EXPECT_EQ(ControlText(1050), "Disconnect");
  ASSERT_NE(m_pDlg->GetClient(), nullptr);
  EXPECT_FALSE(m_pDlg->GetClient()->HasSocket());
}

TEST_F(ConnectionTest, ARequestGoesOutWhileTheWindowGoesOn) {
  // The small send buffer keeps the large request stuck until the peer reads again.
  const ShortLimits limits(0, 0, kSmallSendBuffer);
  StartStuckRequest();
  m_peer.SetReading(true);
  ASSERT_TRUE(WaitForMessages(1));
  const CMineData& session = *m_pDlg->GetMineData();
  // Once the peer reads, the request arrives as one whole message equal to a fresh serialization
  // of the session's training set, options and test set.
  EXPECT_EQ(m_peer.GetMessage(0).bytes,
            MessageBytes(kLearnTree,
                         {session.GetSelTrain(), session.GetDTOption(), session.GetSelTest()}));
  ASSERT_TRUE(WaitUntil([&] { return LogLines().back() == "Learning decision trees..."; }));
  EXPECT_EQ(LogLines().end()[-2], "Sending data to server...");
  EXPECT_FALSE(HasControlsBack());
  EXPECT_TRUE(m_boxes.GetShown().empty());
}

// Whatever ends a request that is still going out, the server never gets
// part of it followed by anything else.
TEST_F(ConnectionTest, ARequestStillGoingOutEndsWithTheConnection) {
  // Each case ends a stuck request differently: a cancel, a stall of 300 ms with no action, or a
  // shutdown from the peer; each must log its line, show its box if any, and hand the controls
  // back.
  const struct {
    const char* pszCase;
    int nStall;
    std::function<void(ScriptedPeer&, CVelkorDlg&)> act;
    const char* pszLine;
    const char* pszBox;
  } cases[] = {
      {"cancel", 0, [](ScriptedPeer&, CVelkorDlg& dlg) { dlg.CancelLearning(); },
       "Learning cancelled", nullptr},
      {"server takes nothing", 300, [](ScriptedPeer&, CVelkorDlg&) {}, "Server stopped taking data",
       kNotTakingBox},
      {"server says goodbye", 0,
       [](ScriptedPeer& peer, CVelkorDlg&) { peer.Send(MessageBytes(kShutdown)); },
       "Server is shut", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszCase);
    // Built inside the loop, so each case gets its own limits and the defaults return when the
    // iteration ends.
    const ShortLimits limits(c.nStall, 0, kSmallSendBuffer);
    const size_t nBoxes = m_boxes.GetShown().size();
    // Each call loads the data and connects again, so every case has its own connection number at
    // the peer.
    const int nConnection = StartStuckRequest();
    c.act(m_peer, *m_pDlg);
    ASSERT_TRUE(WaitUntil([&] { return m_pDlg->GetClient() == nullptr; }));
    ProcessEvents();
    EXPECT_EQ(LogLines().back(), c.pszLine);
    EXPECT_EQ(ControlText(1050), "Disconnect");
    EXPECT_TRUE(HasControlsBack());
    const std::vector<std::string> shown = m_boxes.GetTexts();
    EXPECT_EQ(
        std::vector<std::string>(shown.begin() + static_cast<std::ptrdiff_t>(nBoxes), shown.end()),
        c.pszBox != nullptr ? std::vector<std::string>{c.pszBox} : std::vector<std::string>{});
    // Whatever the cause, the peer must see the connection end without ever completing a message.
    EXPECT_TRUE(EndsWithoutAMessage(nConnection));
  }
}

TEST_F(ConnectionTest, ConnectingOrEndingDuringASendSaysNoGoodbye) {
  // A new connect, or destroying the dialog, while the request is still going out must close the
  // connection without appending a goodbye to the partial request.
  const struct {
    const char* pszCase;
    std::function<void()> act;
  } cases[] = {
      {"connect", [this] { ConnectLocally(); }},
      {"exit", [this] { m_pDlg.reset(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszCase);
    const ShortLimits limits(0, 0, kSmallSendBuffer);
    const int nConnection = StartStuckRequest();
    c.act();
    EXPECT_TRUE(EndsWithoutAMessage(nConnection));
  }
}

TEST_F(ConnectionTest, InRemoteModeARequestWaitsForTheLogin) {
  LoadWeather();
  // A Train before the login is answered is held; the request goes out only after result 1, after
  // the connect lines in the log.
  ConnectWithLogin("ann", "pass");
  ASSERT_TRUE(WaitForMessages(1));
  ASSERT_TRUE(m_pDlg->Train(CVelkorDlg::methodDecisionTree));
  EXPECT_FALSE(HasControlsBack());
  m_peer.Send(LoginResult(1));
  ASSERT_TRUE(WaitForMessages(2));
  EXPECT_EQ(m_peer.GetCodes(), (std::vector<int32_t>{kLogin, kLearnTree}));
  const std::vector<std::string> lines = LogLines();
  EXPECT_EQ(std::vector<std::string>(lines.end() - 4, lines.end()),
            (std::vector<std::string>{
                "Already connected to the server",
                "Connect to 127.0.0.1 on server's port " + std::to_string(m_peer.GetPort()),
                "Sending data to server...", "Learning decision trees..."}));
  EXPECT_EQ(ControlText(1050), "Connected");
}

TEST_F(ConnectionTest, ARequestWaitingForTheLoginEndsWithCancelOrARefusal) {
  LoadWeather();
  ConnectWithLogin("ann", "pass");
  ASSERT_TRUE(WaitForMessages(1));
  ASSERT_TRUE(m_pDlg->Train(CVelkorDlg::methodDecisionTree));
  // A cancel of a held request logs at once and returns the controls, since nothing was sent.
  m_pDlg->CancelLearning();
  EXPECT_EQ(LogLines().back(), "Learning cancelled");
  EXPECT_TRUE(HasControlsBack());
  ASSERT_TRUE(m_pDlg->Train(CVelkorDlg::methodDecisionTree));
  // The second held request is dropped by the refused login, so the peer never reads any learning
  // request.
  m_peer.Send(LoginResult(2));
  ASSERT_TRUE(WaitUntil([&] { return m_pDlg->GetClient() == nullptr; }));
  EXPECT_EQ(m_boxes.GetTexts(), std::vector<std::string>{"Password Invalid"});
  EXPECT_TRUE(HasControlsBack());
  EXPECT_EQ(ControlText(1050), "Disconnect");
  EXPECT_EQ(m_peer.GetCodes(), std::vector<int32_t>{kLogin});
}

// A host that takes the connection but never answers the login, and a
// server that does not answer a cancel, are dropped after the stall limit.
TEST_F(ConnectionTest, AServerThatStopsAnsweringIsDroppedAndTheControlsComeBack) {
  // A 300 ms stall limit drops both a login that gets no answer and a cancel that gets no
  // kStopped.
  const ShortLimits limits(300);
  const std::string strBox =
      "The server at 127.0.0.1 does not answer. The connection is closed; connect again to go "
      "on.";
  LoadWeather();
  {
    SCOPED_TRACE("login");
    ConnectWithLogin("ann", "pass");
    ASSERT_TRUE(m_pDlg->Train(CVelkorDlg::methodNaiveBayes));
    ASSERT_TRUE(WaitUntil([&] { return m_pDlg->GetClient() == nullptr; }));
    EXPECT_EQ(m_boxes.GetTexts(), std::vector<std::string>{strBox});
    EXPECT_EQ(LogLines().back(), "Server does not answer");
    EXPECT_EQ(ControlText(1050), "Disconnect");
    EXPECT_TRUE(HasControlsBack());
    EXPECT_EQ(m_peer.GetCodes(), std::vector<int32_t>{kLogin});
  }
  {
    SCOPED_TRACE("cancel");
    ConnectLocally();
    ASSERT_TRUE(m_pDlg->Train(CVelkorDlg::methodNaiveBayes));
    m_pDlg->CancelLearning();
    ASSERT_TRUE(WaitUntil([&] { return m_pDlg->GetClient() == nullptr; }));
    EXPECT_EQ(m_boxes.GetTexts(), (std::vector<std::string>{strBox, strBox}));
    EXPECT_EQ(LogLines().back(), "Server does not answer");
    EXPECT_TRUE(HasControlsBack());
    // The codes add up over both connections: the login from the first, then the Bayes request and
    // the cancel from the second.
    EXPECT_EQ(m_peer.GetCodes(), (std::vector<int32_t>{kLogin, kLearnBayes, kCancel}));
  }
}

// The advice fits the method of the request that stopped: a tree outgrows
// the server's memory when its leaves hold too few cases.
TEST_F(ConnectionTest, AStopThatAnswersNoCancelTellsTheUserWhatToTry) {
  LoadWeather();
  ConnectLocally();
  // Naive Bayes shares the advice for association rules; only the decision tree gets the advice
  // about the minimum number of cases.
  const struct {
    int nMethod;
    const char* pszOptions;
  } cases[] = {
      {CVelkorDlg::methodRules, "for association rules, a higher support or confidence"},
      {CVelkorDlg::methodNaiveBayes, "for association rules, a higher support or confidence"},
      {CVelkorDlg::methodDecisionTree, "raise the minimum number of cases"},
  };
  size_t nRequests = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nMethod);
    ASSERT_TRUE(m_pDlg->Train(c.nMethod));
    ASSERT_TRUE(WaitForMessages(++nRequests));
    m_peer.Send(MessageBytes(kStopped));
    // One box per stopped request, so the count of boxes matches the count of requests.
    ASSERT_TRUE(WaitUntil([&] { return m_boxes.GetShown().size() == nRequests; }));
    EXPECT_EQ(m_boxes.GetTexts().back(),
              std::string("The server stopped learning without a model.\n\nTry other options (") +
                  c.pszOptions +
                  "), fewer or other attributes on the \"Records\" tab, or another method.");
    EXPECT_EQ(LogLines().back(), "Server stopped learning");
    EXPECT_TRUE(HasControlsBack());
    ASSERT_NE(m_pDlg->GetClient(), nullptr);
    // A stop ends only the request: the client stays connected and ready for the next.
    EXPECT_TRUE(m_pDlg->GetClient()->IsReady());
  }
}

}  // namespace
}  // namespace velkor
