/*
 * Runs one connection to the mining server over a Qt socket: connecting with a time-out, an
 * optional login, learning requests, cancels and the handling of parsed replies. Outgoing messages
 * are measured against the socket's bytesToWrite, so OnSend logs each one once it is written and
 * restarts the stall timer on progress. The single m_timer covers the connect time-out, stalled
 * sends and unanswered logins or cancels. The parser's callback queues OnParsed; handlers run
 * under CBusy, and anything that arrives meanwhile is deferred until the outermost CBusy ends.
 */
#include "client/client.h"

#include <utility>

#include "client/resultkinds.h"
#include "client/serverconnsocket.h"
#include "client/velkordlg.h"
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
#include "core/models/tcontour.h"
#include "core/naivebayes/bayesdata.h"
#include "core/platform/numbers.h"
#include "core/platform/sinks.h"
#include "gui/platform/qttext.h"

namespace velkor {

namespace {

// Test overrides; zero means the class's default is used.
uint16_t g_nTestPort = 0;
int g_nTestStallLimit = 0;
int g_nTestConnectTimeout = 0;
int g_nTestSendBuffer = 0;

int StallLimit() {
  return g_nTestStallLimit != 0 ? g_nTestStallLimit : CClient::kStallLimit;
}

int ConnectTimeout() {
  return g_nTestConnectTimeout != 0 ? g_nTestConnectTimeout : CClient::kConnectTimeout;
}

// The log lines of the conversation; code 6 has two and is written apart.
const char* LogText(int nCode) {
  switch (nCode) {
    case 5:
      return "Learning cancelled\r\n";
    case 7:
      return "Invalid password\r\n";
    case 8:
      return "Unknown user name\r\n";
    case 9:
      return "Learning decision trees...\r\n";
    case 10:
      return "Learning decision trees finished\r\n";
    case 11:
      return "Learning naive bayes...\r\n";
    case 12:
      return "Learning naive bayes finished\r\n";
    case 13:
      return "Learning neural networks...\r\n";
    case 14:
      return "Learning neural networks finished\r\n";
    case 15:
      return "Learning association rules...\r\n";
    case 16:
      return "Learning association rules finished\r\n";
    case 2002:
      return "Sending data to server...\r\n";
    case 2003:
      return "Failed to connect to server\r\n";
    case 2004:
      return "Server is shut\r\n";
    default:
      return nullptr;
  }
}

constexpr char kStoppedLine[] = "Server stopped learning\r\n";
constexpr char kNoAnswerLine[] = "Server does not answer\r\n";
constexpr char kNotTakingLine[] = "Server stopped taking data\r\n";
constexpr char kUnreadableLine[] = "Cannot read the server's reply: ";
constexpr char kNotMiningServer[] =
    " does not answer as a mining server: its reply cannot be read. The log holds the details.";
constexpr char kConnectAgain[] = " The connection is closed; connect again to go on.";

// The reason is appended to "the server's reply ", so the log shows, for example, "the server's
// reply holds no usable" followed by the model's class name.
[[noreturn]] void ThrowMalformed(const std::string& strReason) {
  throw CArchiveException(CArchiveException::badClass, "the server's reply " + strReason);
}

// A model taken out of a reply, which must be there and usable.
template <typename T>
std::unique_ptr<T> RequireModel(std::unique_ptr<T> pModel) {
  // Both a missing model and one that IsUsableModel rejects end the handling of the whole reply
  // with an exception.
  if (pModel == nullptr || !IsUsableModel(*pModel)) {
    ThrowMalformed(std::string("holds no usable ") + T::GetThisClass()->m_lpszClassName);
  }
  return pModel;
}

}  // namespace

// While one lives, what arrives waits; the outermost hands on what waited.
class CClient::CBusy {
 public:
  // Only the guard made while the client was not busy is the outer one; nested guards leave the
  // flag alone.
  explicit CBusy(CClient& client) : m_client(client), m_bOuter(!client.m_bBusy) {
    client.m_bBusy = true;
  }
  CBusy(const CBusy&) = delete;
  CBusy& operator=(const CBusy&) = delete;
  ~CBusy() {
    // Only the outer guard clears the flag. A deferred OnParsed is queued, not called, so it runs
    // after the current call stack has unwound instead of re-entering it.
    if (m_bOuter) {
      m_client.m_bBusy = false;
      if (m_client.m_bDeferred) {
        m_client.m_bDeferred = false;
        QMetaObject::invokeMethod(&m_client, &CClient::OnParsed, Qt::QueuedConnection);
      }
    }
  }

 private:
  CClient& m_client;
  const bool m_bOuter;
};

uint16_t CClient::GetServerPort() {
  return g_nTestPort != 0 ? g_nTestPort : SERVER_PORT;
}

void CClient::SetServerPortForTesting(uint16_t nPort) {
  g_nTestPort = nPort;
}

void CClient::SetStallLimitForTesting(int nMilliseconds) {
  g_nTestStallLimit = nMilliseconds;
}

void CClient::SetConnectTimeoutForTesting(int nMilliseconds) {
  g_nTestConnectTimeout = nMilliseconds;
}

void CClient::SetSendBufferForTesting(int nBytes) {
  g_nTestSendBuffer = nBytes;
}

CClient::CClient(CVelkorDlg* pOwner) : QObject(pOwner), m_pOwner(pOwner) {
  m_timer.setSingleShot(true);
  connect(&m_timer, &QTimer::timeout, this, &CClient::OnTimeout);
}

CClient::~CClient() {
  m_pParser.reset();
  Close();
}

void CClient::Close() {
  m_sending.clear();
  m_state = State::closed;
  if (m_pSocket != nullptr) {
    // Cutting every signal first keeps abort from reporting an error or a disconnect to this
    // object.
    m_pSocket->disconnect();
    m_pSocket->abort();
    m_pSocket.reset();
  }
}

void CClient::Detach() {
  // Unlike Close, this leaves the socket open; it only silences the timer, the socket's signals
  // and the owner reports.
  m_pOwner = nullptr;
  m_timer.stop();
  if (m_pSocket != nullptr) {
    m_pSocket->disconnect();
  }
}

bool CClient::Probe(const std::string& strHost, int nConnectTimeout) {
  m_strHost = strHost;
  // A probe builds no parser, so any reply is never read; it blocks in waitForConnected instead of
  // using the timer.
  m_pSocket = std::make_unique<CServerConnSocket>(this);
  m_pSocket->connectToHost(ToQString(strHost), GetServerPort());
  if (!m_pSocket->waitForConnected(nConnectTimeout)) {
    Close();
    return false;
  }
  // Set before SendCode so the client counts as ready for the probe message.
  m_state = State::ready;
  return SendCode(kProbe);
}

void CClient::Connect(const std::string& strHost) {
  m_bLogin = false;
  Open(strHost);
}

void CClient::ConnectAndLogin(const std::string& strHost, const std::string& strLogin,
                              const std::string& strPassword) {
  m_bLogin = true;
  m_strLogin = strLogin;
  // Kept only until OnConnected sends the login, or until the connect fails.
  m_strPassword = strPassword;
  Open(strHost);
}

void CClient::Open(const std::string& strHost) {
  m_strHost = strHost;
  m_pSocket = std::make_unique<CServerConnSocket>(this);
  // The parser gets the reply format and the stall limit, and its callback queues OnParsed on this
  // object.
  m_pParser = std::make_unique<CWireParser>(
      CWireMessage::ForReplies(), std::chrono::milliseconds(StallLimit()),
      [this] { QMetaObject::invokeMethod(this, &CClient::OnParsed, Qt::QueuedConnection); });
  // Queued: each is handled once the socket's own notification is over.
  connect(m_pSocket.get(), &QAbstractSocket::connected, this, &CClient::OnConnected,
          Qt::QueuedConnection);
  connect(m_pSocket.get(), &QAbstractSocket::errorOccurred, this, &CClient::OnSocketError,
          Qt::QueuedConnection);
  connect(m_pSocket.get(), &QAbstractSocket::disconnected, this, &CClient::OnConnectionLost,
          Qt::QueuedConnection);
  // The timer starts before connectToHost, so a connect that never completes ends in HandleTimeout
  // and then OnConnectFailed.
  m_state = State::connecting;
  if (m_pOwner != nullptr) {
    m_pOwner->ShowConnecting(m_strHost);
  }
  m_timer.start(ConnectTimeout());
  m_pSocket->connectToHost(ToQString(strHost), GetServerPort());
}

void CClient::OnConnected() {
  // A connected signal that arrives after a time-out or Close is ignored.
  if (m_state != State::connecting || m_pSocket == nullptr) {
    return;
  }
  const CBusy busy(*this);
  m_timer.stop();
  if (g_nTestSendBuffer != 0) {
    m_pSocket->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, g_nTestSendBuffer);
  }
  // With a login, the state stays loggingIn and any waiting request is held until OnLoginResult
  // accepts. The timer bounds the wait for the answer.
  if (m_bLogin) {
    m_state = State::loggingIn;
    CLoginObject login;
    login.Set(m_strLogin, m_strPassword);
    m_strPassword.clear();
    m_timer.start(StallLimit());
    Send(CWireMessage::Encode(kLogin, {&login}));
    return;
  }
  m_state = State::ready;
  if (m_pOwner != nullptr) {
    m_pOwner->SetStatus(true, m_strHost);
  }
  // Code 6 writes the two "connected" lines, with the host and port.
  Log(6);
  SendWaitingRequest();
}

void CClient::OnSocketError() {
  // While connecting, any error is a failed connect. Later, only an error that leaves the socket
  // unconnected counts as a lost connection.
  if (m_state == State::connecting) {
    OnConnectFailed();
  } else if (m_pSocket != nullptr && m_pSocket->state() != QAbstractSocket::ConnectedState) {
    OnConnectionLost();
  }
}

void CClient::OnConnectFailed() {
  const CBusy busy(*this);
  m_timer.stop();
  m_pParser.reset();
  Close();
  m_strPassword.clear();
  if (m_pOwner == nullptr) {
    return;
  }
  m_pOwner->SetStatus(false, "");
  ShowMessage("Failed to connect to server.");
  Log(2003);
  // A request that waited for this connection can never go out, so the owner gets its controls
  // back.
  if (m_waiting.has_value()) {
    m_waiting.reset();
    m_pOwner->OnReplyFailed();
  }
}

void CClient::OnConnectionLost() {
  // A probe has no parser, and an ended parser has already seen the loss, so a loss is handled at
  // most once.
  if (m_pParser == nullptr || m_pParser->HasEnded()) {
    return;
  }
  const CBusy busy(*this);
  // A message cut off while going out is reported as a send failure before the reply data is read.
  if (IsSending()) {
    OnSendLost();
  }
  // What arrived before the end is read first.
  OnReceive();
  m_pParser->FeedEnd();
}

void CClient::OnTimeout() {
  // A time-out that comes while the client is busy is noted and replayed by OnParsed once the busy
  // step ends.
  if (m_bBusy) {
    m_bTimedOut = true;
    m_bDeferred = true;
    return;
  }
  const CBusy busy(*this);
  HandleTimeout();
}

void CClient::HandleTimeout() {
  m_bTimedOut = false;
  // A stalled send ends the connection whatever the state.
  if (IsSending()) {
    OnSendStalled();
    return;
  }
  switch (m_state) {
    case State::connecting:
      OnConnectFailed();
      break;
    case State::loggingIn:
      OnNoAnswer();
      break;
    case State::ready:
      // Once ready, a time-out matters only while a cancel awaits its answer.
      if (m_nCancels > 0) {
        OnNoAnswer();
      }
      break;
    case State::closed:
      break;
  }
}

// The last argument is the log code of the "Learning ..." line, written once the socket has
// written the whole request.
bool CClient::TrainDT(CData* pTrain, CDTOption* pOption, CData* pTest) {
  return Train(kLearnTree, {pTrain, pOption, pTest}, 9);
}

bool CClient::TrainNN(CData* pTrain, CNNOption* pOption, CData* pTest) {
  return Train(kLearnNetwork, {pTrain, pOption, pTest}, 13);
}

bool CClient::TrainNB(CData* pTrain, CNBOption* pOption, CData* pTest) {
  return Train(kLearnBayes, {pTrain, pOption, pTest}, 11);
}

bool CClient::TrainAR(CData* pTrain, CAROption* pOption) {
  return Train(kLearnRules, {pTrain, pOption}, 15);
}

bool CClient::Train(int32_t nCode, std::initializer_list<const CObject*> payload, int nStartLog) {
  // Without a socket nothing is encoded or queued.
  if (m_pSocket == nullptr) {
    return false;
  }
  Request request;
  request.nStartLog = nStartLog;
  try {
    // Encoding may throw; its message is shown only when there is an owner to show it.
    request.bytes = CWireMessage::Encode(nCode, payload);
  } catch (const CException& e) {
    if (m_pOwner != nullptr) {
      ShowMessage(e.GetErrorMessage());
    }
    return false;
  }
  if (m_state != State::ready) {
    // Goes out once the server has accepted the connection and the login.
    m_waiting = std::move(request);
    return true;
  }
  return SendRequest(request);
}

bool CClient::SendRequest(const Request& request) {
  // "Sending data to server..." is logged at once; the start-of-learning line waits for OnSend.
  Log(2002);
  return Send(request.bytes, request.nStartLog);
}

void CClient::SendWaitingRequest() {
  if (!m_waiting.has_value()) {
    return;
  }
  // The request is taken out before it is sent, so nothing that runs during the send can see it
  // again.
  const Request request = std::move(*m_waiting);
  m_waiting.reset();
  if (!SendRequest(request) && m_pOwner != nullptr) {
    m_pOwner->OnReplyFailed();
  }
}

void CClient::CancelLearning() {
  if (m_waiting.has_value()) {
    // Nothing reached the server: no answer will come.
    m_waiting.reset();
    Log(5);
    if (m_pOwner != nullptr) {
      m_pOwner->OnLearningStopped();
    }
    return;
  }
  if (IsSending()) {
    // The server has part of the request: the connection can carry nothing
    // more.
    Abandon(LogText(5));
    return;
  }
  // A cancel counts as awaiting an answer only if it went out while the owner is learning; the
  // timer then bounds the wait for its answer.
  if (m_state == State::ready && SendCode(kCancel) && m_pOwner != nullptr &&
      m_pOwner->IsLearning()) {
    ++m_nCancels;
    m_timer.start(StallLimit());
  }
  Log(5);
}

void CClient::Disconnect() {
  if (IsSending()) {
    // A goodbye would follow part of a message.
    Close();
  } else if (m_state == State::ready || m_state == State::loggingIn) {
    // In the connecting or closed state there is no one to say goodbye to, so nothing is sent.
    SendCode(kGoodbye);
  }
}

bool CClient::SendCode(int32_t nCode) {
  return Send(CWireMessage::Encode(nCode, {}));
}

bool CClient::Send(const std::vector<uint8_t>& bytes, int nSentLog) {
  const CBusy busy(*this);
  const auto nBytes = static_cast<qint64>(bytes.size());
  // A short write would leave part of a message in the stream, so the socket is aborted instead.
  if (m_pSocket->state() != QAbstractSocket::ConnectedState ||
      m_pSocket->write(reinterpret_cast<const char*>(bytes.data()), nBytes) != nBytes) {
    // The server would take the rest of the message for the next one.
    m_pSocket->abort();
    // The send failure is reported first. OnConnectionLost then reads what already arrived and
    // ends the parser.
    OnSendLost();
    OnConnectionLost();
    return false;
  }
  // m_nQueued counts every byte ever handed over, so each message's end is an absolute position in
  // that stream.
  m_nQueued += nBytes;
  m_sending.push_back({m_nQueued, nSentLog});
  // What the socket takes now goes at once, the rest as the server reads.
  m_pSocket->flush();
  // Called at once so that a message the socket took whole is logged now and the timer is set.
  OnSend();
  return true;
}

void CClient::OnSend() {
  if (m_pSocket == nullptr || !IsSending()) {
    return;
  }
  // For example, a 100-byte message (end 100) is followed by a 50-byte one (end 150). With 70
  // bytes still to write, 80 are written and neither is logged. At 50 bytes left, the first one is
  // logged.
  const int64_t nWritten = m_nQueued - m_pSocket->bytesToWrite();
  // Messages complete in order, so popping from the front while each end is covered logs them in
  // the order they were sent.
  while (IsSending() && m_sending.front().nEnd <= nWritten) {
    const int nSentLog = m_sending.front().nSentLog;
    m_sending.pop_front();
    Log(nSentLog);
  }
  // Each step of progress gives what is left another stall limit.
  if (IsSending() || AwaitsAnswer()) {
    m_timer.start(StallLimit());
  } else {
    // With nothing going out and no answer due, a quiet server is not a failure.
    m_timer.stop();
  }
}

bool CClient::AwaitsAnswer() const {
  return m_state == State::loggingIn || m_nCancels > 0;
}

void CClient::OnSendLost() {
  // Clearing the queue makes IsSending false, so later time-outs and cancels no longer treat a
  // message as going out.
  m_sending.clear();
  if (m_pOwner != nullptr) {
    ShowMessage("Cannot send to the server at " + m_strHost + ": the connection is lost.");
  }
}

void CClient::OnReceive() {
  if (m_pSocket == nullptr) {
    return;
  }
  const QByteArray bytes = m_pSocket->readAll();
  // Without a parser, as on a probe, the bytes read are dropped.
  if (m_pParser != nullptr) {
    m_pParser->Feed(bytes.constData(), static_cast<size_t>(bytes.size()));
  }
}

void CClient::OnParsed() {
  // A reply may arrive while a message box runs its own loop; it is handled once the busy step
  // ends.
  if (m_bBusy) {
    m_bDeferred = true;
    return;
  }
  const CBusy busy(*this);
  // The loop stops once the owner detaches or the parser is gone, so nothing reaches a discarded
  // owner.
  while (m_pOwner != nullptr && m_pParser != nullptr) {
    std::optional<CWireParser::Outcome> outcome = m_pParser->Take();
    if (!outcome.has_value()) {
      break;
    }
    Handle(*outcome);
  }
  // A deferred time-out is handled after the replies that did arrive, so an answer that came in
  // time is seen first.
  if (m_bTimedOut && m_pOwner != nullptr) {
    HandleTimeout();
  }
}

void CClient::Handle(CWireParser::Outcome& outcome) {
  using Kind = CWireParser::Outcome::Kind;
  switch (outcome.kind) {
    case Kind::message:
      try {
        // Errors while using a whole message leave the connection open; malformed or stalled
        // streams end it.
        Dispatch(*outcome.message);
      } catch (const CException& e) {
        OnReplyUnusable(e.GetErrorMessage());
      }
      break;
    case Kind::malformed:
    case Kind::stalled:
      OnReplyUnreadable(outcome);
      break;
    case Kind::cut:
      OnReplyCut(outcome.strReason);
      break;
    case Kind::ended:
      OnServerShut();
      break;
  }
}

void CClient::Dispatch(CWireMessage& message) {
  const auto finish = [this](int nLog, const char* pszBox) {
    if (m_nCancels > 0) {
      // The existing comment explains why the timer stops here.
      m_timer.stop();  // the request is over; the cancel's answer may still come
    }
    Log(nLog);
    m_pOwner->OnLearningFinished();
    ShowMessage(pszBox);
  };
  // Codes this client does not know are ignored.
  switch (message.GetCode()) {
    case kShutdown:
      OnServerShut();
      break;
    case kStopped:
      OnStopped();
      break;
    case kLoginResult:
      OnLoginResult(message.TakePayload<CLoginResultObject>(0)->GetResult());
      break;
    case kTreeLearned: {
      const auto pResult = message.TakePayload<CDTResultObject>(0);
      // Both trees are checked before either goes to the owner, so a bad pruned tree leaves no raw
      // tree behind.
      std::unique_ptr<CTContour> pRaw = RequireModel(pResult->TakeRawTree());
      std::unique_ptr<CTContour> pPruned = RequireModel(pResult->TakePrunedTree());
      m_pOwner->AddRawTreeResult(std::move(pRaw));
      m_pOwner->AddPrunedTreeResult(std::move(pPruned));
      finish(10, "Finish learning Decision Tree");
      break;
    }
    case kNetworkLearned:
      m_pOwner->AddNNResult(RequireModel(message.TakePayload<CNNResultObject>(0)->TakeNNData()));
      finish(14, "Finish learning Neural Network");
      break;
    case kBayesLearned:
      m_pOwner->AddBayesResult(
          RequireModel(message.TakePayload<CNBResultObject>(0)->TakeBayesData()));
      finish(12, "Finish learning Naive Bayes");
      break;
    case kRulesLearned:
      m_pOwner->AddRulesResult(RequireModel(message.TakePayload<CARResultObject>(0)->TakeARData()));
      finish(16, "Finish learning Association Rules");
      break;
    default:
      break;
  }
}

void CClient::OnStopped() {
  // An answer to one of our cancels; the timer stops only when the last cancel still out is
  // answered.
  if (m_nCancels > 0) {
    if (--m_nCancels == 0) {
      m_timer.stop();
    }
    m_pOwner->OnLearningStopped();
    return;
  }
  // Not our cancel: the server gave up on the request by itself.
  const bool bRequestOut = m_pOwner->IsLearning();
  m_pOwner->OnLearningStopped();
  if (bRequestOut) {
    m_pOwner->AppendLog(kStoppedLine);
    ShowMessage(m_pOwner->GetStoppedAdvice());
  }
}

void CClient::OnReplyUnusable(const std::string& strReason) {
  m_pOwner->AppendLog(kUnreadableLine + strReason + "\r\n");
  ShowMessage("The server at " + m_strHost + kNotMiningServer);
  // The connection stays open; only the owner's pending request is given up.
  m_pOwner->OnReplyFailed();
}

void CClient::OnReplyUnreadable(const CWireParser::Outcome& outcome) {
  const bool bStalled = outcome.kind == CWireParser::Outcome::Kind::stalled;
  // A stalled reply and an unreadable one differ only in the box text; both close the connection.
  Abandon(kUnreadableLine + outcome.strReason + "\r\n",
          "The server at " + m_strHost +
              (bStalled ? " stopped sending in the middle of a reply." : kNotMiningServer) +
              kConnectAgain);
}

void CClient::OnReplyCut(const std::string& strReason) {
  // Only logged and shown; the ended outcome that the parser reports next has the owner discard
  // the connection.
  m_pOwner->AppendLog(kUnreadableLine + strReason + "\r\n");
  ShowMessage("The server at " + m_strHost + " closed the connection in the middle of a reply.");
}

void CClient::OnServerShut() {
  m_timer.stop();
  Log(2004);
  m_pOwner->SetStatus(false, "");
  m_pOwner->DeleteConnection();
}

void CClient::OnNoAnswer() {
  Abandon(kNoAnswerLine, "The server at " + m_strHost + " does not answer." + kConnectAgain);
}

void CClient::OnSendStalled() {
  Abandon(kNotTakingLine, "The server at " + m_strHost +
                              " stopped taking data in the middle of a request." + kConnectAgain);
}

void CClient::Abandon(const std::string& strLogLine, const std::string& strBox) {
  m_timer.stop();
  // The socket closes even when there is no owner to tell.
  Close();
  if (m_pOwner == nullptr) {
    return;
  }
  m_pOwner->AppendLog(strLogLine);
  m_pOwner->SetStatus(false, "");
  // CancelLearning passes no box, so only the log line is written.
  if (!strBox.empty()) {
    ShowMessage(strBox);
  }
  m_pOwner->DeleteConnection();
}

void CClient::OnLoginResult(int nResult) {
  // 1 accepts the login. 2 shows "Password Invalid". Any other value shows "Unknown User", and
  // only 3 also writes the unknown-user log line.
  if (nResult == 1) {
    // An acceptance outside the login state still updates the status and sends a waiting request,
    // but leaves the state unchanged.
    if (m_state == State::loggingIn) {
      m_timer.stop();
      m_state = State::ready;
    }
    m_pOwner->SetStatus(true, m_strHost);
    Log(6);
    SendWaitingRequest();
    return;
  }
  m_pOwner->SetStatus(false, "");
  if (nResult == 2) {
    ShowMessage("Password Invalid");
    Log(7);
  } else {
    ShowMessage("Unknown User");
    if (nResult == 3) {
      Log(8);
    }
  }
  m_pOwner->DeleteConnection();
}

void CClient::Log(int nCode) {
  if (m_pOwner == nullptr) {
    return;
  }
  // Code 6 writes two lines, the second with the host and port. Codes without text, such as the
  // default 0 for plain messages, write nothing.
  if (nCode == 6) {
    m_pOwner->AppendLog("Already connected to the server\r\n");
    m_pOwner->AppendLog("Connect to " + m_strHost + " on server's port " +
                        FormatInt(GetServerPort()) + "\r\n");
  } else if (const char* pszText = LogText(nCode)) {
    m_pOwner->AppendLog(pszText);
  }
}

}  // namespace velkor
