#include "server/serverconnection.h"

#include <sys/socket.h>

#include <QHostAddress>

#include "core/models/loginobject.h"
#include "core/models/loginresultobject.h"
#include "core/models/messagecode.h"
#include "core/models/wiremessage.h"
#include "core/platform/streamfile.h"
#include "server/learnrequest.h"
#include "server/serverlog.h"
#include "server/serversettings.h"
#include "server/userstore.h"

namespace velkor_server {

namespace {

// Requests that may wait behind the running one; a client that queues more
// is not the workbench.
constexpr size_t kMaxWaitingRequests = 8;

QHostAddress PeerAddress(int nSocket) {
  sockaddr_storage address{};
  socklen_t nLength = sizeof address;
  if (getpeername(nSocket, reinterpret_cast<sockaddr*>(&address), &nLength) != 0) {
    return {};
  }
  QHostAddress peer(reinterpret_cast<const sockaddr*>(&address));
  // A dual-stack socket shows IPv4 peers as mapped IPv6 addresses.
  bool bIPv4 = false;
  const quint32 nIPv4 = peer.toIPv4Address(&bIPv4);
  return bIPv4 ? QHostAddress(nIPv4) : peer;
}

const char* LoginAnswer(LoginResult result) {
  switch (result) {
    case LoginResult::Accepted:
      return "accepted";
    case LoginResult::InvalidPassword:
      return "refused: invalid password";
    default:
      return "refused: unknown user";
  }
}

}  // namespace

CServerConnection::CServerConnection(int nId, int nSocket, const CServerSettings& settings,
                                     const CUserStore* pUsers, FinishedCallback onFinished)
    : CServerConnection(nId, nSocket, PeerAddress(nSocket), settings, pUsers,
                        std::move(onFinished)) {}

CServerConnection::CServerConnection(int nId, int nSocket, const QHostAddress& peer,
                                     const CServerSettings& settings, const CUserStore* pUsers,
                                     FinishedCallback onFinished)
    : m_nId(nId),
      m_strName("client " + std::to_string(nId) + " (" + peer.toString().toStdString() + ")"),
      m_bMayLearn(settings.bTrustLoopback && peer.isLoopback()),
      m_channel(nSocket, settings.stallLimit),
      m_pUsers(pUsers),
      m_onFinished(std::move(onFinished)) {}

CServerConnection::~CServerConnection() {
  m_channel.Shutdown();
  if (m_reader.joinable()) {
    m_reader.join();
  }
}

void CServerConnection::Start() {
  Log(m_strName + " connected");
  m_reader = std::thread(&CServerConnection::Serve, this);
}

void CServerConnection::SayGoodbye() {
  CancelAll();
  m_channel.SendLast(CWireMessage::Encode(kShutdown, {}));
  m_channel.Shutdown();
}

void CServerConnection::Serve() {
  CStreamFile file(
      [this](void* pBuffer, size_t nCount) { return m_channel.Pull(pBuffer, nCount); });
  bool bOpen = true;
  while (bOpen && (file.HasUnread() || m_channel.WaitForMessage())) {
    try {
      CWireMessage message = CWireMessage::Read(file, CWireMessage::ForRequests());
      bOpen = Handle(message);
    } catch (const CArchiveException& e) {
      const std::string strWhy =
          m_channel.HasStalled() ? "a message stalled" : "bad message: " + e.GetErrorMessage();
      Log(m_strName + ": " + strWhy + "; closing");
      bOpen = false;
    } catch (const std::exception& e) {
      Log(m_strName + ": cannot handle a message: " + e.what() + "; closing");
      bOpen = false;
    }
  }
  StopWork();
  m_channel.Shutdown();
  Log(m_strName + " disconnected");
  m_onFinished(m_nId);
}

bool CServerConnection::Handle(CWireMessage& message) {
  switch (message.GetCode()) {
    case kLogin:
      HandleLogin(message);
      return true;
    case kProbe:
      return true;
    case kCancel:
      HandleCancel();
      return true;
    case kGoodbye:
      return false;
    default:
      if (CLearnRequest::IsLearningCode(message.GetCode())) {
        return HandleLearn(message);
      }
      Log(m_strName + ": ignored a message with code " + std::to_string(message.GetCode()));
      return true;
  }
}

void CServerConnection::HandleLogin(CWireMessage& message) {
  const std::unique_ptr<CLoginObject> pLogin = message.TakePayload<CLoginObject>(0);
  const LoginResult result = m_pUsers != nullptr
                                 ? m_pUsers->Check(pLogin->GetLogin(), pLogin->GetPassword())
                                 : LoginResult::UnknownUser;
  m_bLoggedIn = result == LoginResult::Accepted;
  Log(m_strName + ": login of " + Quoted(pLogin->GetLogin()) + " " + LoginAnswer(result));
  CLoginResultObject answer;
  answer.SetResult(static_cast<int32_t>(result));
  m_channel.Send(CWireMessage::Encode(kLoginResult, {&answer}));
}

void CServerConnection::HandleCancel() {
  {
    const std::lock_guard lock(m_mutex);
    if (!m_requests.empty()) {
      Log(m_strName + ": cancelling the " + m_requests.front()->GetMethodName());
      m_requests.front()->Cancel();
      return;
    }
  }
  Log(m_strName + ": cancel with nothing running");
  m_channel.Send(CWireMessage::Encode(kStopped, {}));
}

bool CServerConnection::HandleLearn(CWireMessage& message) {
  if (!m_bMayLearn && !m_bLoggedIn) {
    Log(m_strName + ": a learning request before a login; closing");
    return false;
  }
  auto pRequest = std::make_unique<CLearnRequest>(message);
  Log(m_strName + ": " + pRequest->GetMethodName() + " requested (" +
      std::to_string(pRequest->GetTrainingCases()) + " training cases, " +
      std::to_string(pRequest->GetTestCases()) + " test cases)");
  {
    const std::lock_guard lock(m_mutex);
    if (m_requests.size() > kMaxWaitingRequests) {
      Log(m_strName + ": too many requests waiting; closing");
      return false;
    }
    m_requests.push_back(std::move(pRequest));
  }
  if (!m_worker.joinable()) {
    m_worker = std::thread(&CServerConnection::Work, this);
  }
  m_wake.notify_one();
  return true;
}

void CServerConnection::Work() {
  for (;;) {
    CLearnRequest* pRequest = nullptr;
    {
      std::unique_lock lock(m_mutex);
      m_wake.wait(lock, [this] { return m_bStopping || !m_requests.empty(); });
      if (m_bStopping) {
        return;
      }
      pRequest = m_requests.front().get();
    }
    std::vector<uint8_t> reply;
    std::string strReason;
    LearnStatus status = LearnStatus::Failed;
    try {
      status = pRequest->Run(reply, strReason);
    } catch (const std::exception& e) {
      strReason = e.what();
      reply = CWireMessage::Encode(kStopped, {});
    }
    const std::string strMethod = pRequest->GetMethodName();
    switch (status) {
      case LearnStatus::Done:
        Log(m_strName + ": " + strMethod + " learned" +
            (strReason.empty() ? "" : ": " + strReason));
        break;
      case LearnStatus::Cancelled:
        Log(m_strName + ": " + strMethod + " cancelled");
        break;
      case LearnStatus::Failed:
        Log(m_strName + ": cannot learn the " + strMethod + ": " + strReason);
        break;
    }
    {
      // Off the queue before its answer goes out: a cancel that follows the
      // answer is meant for the next request, or for none.
      const std::lock_guard lock(m_mutex);
      m_requests.pop_front();
    }
    m_channel.Send(reply);
  }
}

void CServerConnection::CancelAll() {
  {
    const std::lock_guard lock(m_mutex);
    m_bStopping = true;
    for (const auto& pRequest : m_requests) {
      pRequest->Cancel();
    }
  }
  m_wake.notify_all();
}

void CServerConnection::StopWork() {
  CancelAll();
  if (m_worker.joinable()) {
    m_worker.join();
  }
}

}  // namespace velkor_server
