/*
 * Runs one client connection on two threads: the reader loops through WaitForMessage,
 * CWireMessage::Read and Handle, and the worker drains m_requests. m_mutex guards the queue and
 * m_bStopping, and m_wake wakes the worker when a request arrives or CancelAll runs. The end goes
 * one way: RequestEnd cancels and unblocks the channel, and Serve then joins the worker in
 * StopWork. Serve next sends the shutdown code if SayGoodbye asked for it, and calls m_onFinished.
 * The destructor joins the reader.
 */
#include "server/serverconnection.h"

#include <QHostAddress>

#include "core/models/loginobject.h"
#include "core/models/loginresultobject.h"
#include "core/models/messagecode.h"
#include "core/models/wiremessage.h"
#include "core/platform/streamfile.h"
#include "server/learnrequest.h"
#include "server/loginguard.h"
#include "server/requestlimits.h"
#include "server/serverlog.h"
#include "server/serversettings.h"
#include "server/userstore.h"

namespace velkor_server {

namespace {

// Requests that may wait behind the running one; a client that queues more
// is not the workbench.
constexpr size_t kMaxWaitingRequests = 8;

// Any result other than the two named ones, UnknownUser among them, is logged as an unknown user.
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

// The login deadline is fixed here, so time between construction and Start counts against
// loginLimit. m_strName may use m_strAddress because that member is declared, and so initialized,
// before it.
CServerConnection::CServerConnection(int nId, int nSocket, const QHostAddress& peer, bool bLocal,
                                     const CConnectionContext& context, FinishedCallback onFinished)
    : m_nId(nId),
      m_strAddress(peer.toString().toStdString()),
      m_strName("client " + std::to_string(nId) + " (" + m_strAddress + ")"),
      m_bMayLearn(bLocal),
      m_context(context),
      m_onFinished(std::move(onFinished)),
      m_loginDeadline(std::chrono::steady_clock::now() + context.settings.loginLimit),
      m_channel(nSocket, context.settings.stallLimit) {}

CServerConnection::~CServerConnection() {
  // Runs first, so a reader blocked on the channel or waiting for a login turn returns and the
  // join can finish.
  RequestEnd();
  if (m_reader.joinable()) {
    m_reader.join();
  }
}

void CServerConnection::Start() {
  Log(m_strName + " connected");
  m_reader = std::thread(&CServerConnection::Serve, this);
}

void CServerConnection::SayGoodbye() {
  m_bGoodbye = true;
  RequestEnd();
}

void CServerConnection::RequestEnd() {
  // The stop is requested before the channel stops reading, so the read error this causes finds
  // stop_requested() true in Serve and is not logged.
  m_stop.request_stop();
  CancelAll();
  m_channel.StopReading();
}

bool CServerConnection::WaitForMessage(const CStreamFile& file) {
  for (;;) {
    if (m_stop.stop_requested()) {
      return false;
    }
    // Recomputed on each turn, so a login accepted with an earlier message removes the deadline
    // for later ones.
    const bool bMustLogIn = MustLogIn();
    // A message of a peer that must log in must arrive within the limit too.
    m_channel.SetDeadline(bMustLogIn ? std::optional(m_loginDeadline) : std::nullopt);
    // Bytes already buffered in the stream file count as a message, so a second message that came
    // with the first is read without waiting on the socket.
    if (file.HasUnread() || m_channel.WaitForMessage(m_context.settings.idleLimit)) {
      return true;
    }
    if (!m_channel.HasStalled()) {
      return false;  // the peer closed, or the server ends the connection
    }
    if (bMustLogIn) {
      Log(m_strName + ": did not log in within " + Duration(m_context.settings.loginLimit) +
          "; closing");
      return false;
    }
    // A stall while a request of this connection runs or waits is not idleness: the loop waits
    // another idle limit.
    if (!HasRequests()) {
      Log(m_strName + ": idle for " + Duration(m_context.settings.idleLimit) + "; closing");
      return false;
    }
  }
}

std::string CServerConnection::WhyUnread(const std::string& strError) const {
  // A passed login deadline is reported ahead of a stall, and both ahead of the parser's own error
  // text.
  if (MustLogIn() && std::chrono::steady_clock::now() >= m_loginDeadline) {
    return "did not log in within " + Duration(m_context.settings.loginLimit);
  }
  if (m_channel.HasStalled()) {
    return "a message stalled";
  }
  return (MustLogIn() ? "bad message before a login: " : "bad message: ") + strError;
}

void CServerConnection::Serve() {
  // The parser pulls bytes through m_channel.Pull only as it needs them.
  CStreamFile file(
      [this](void* pBuffer, size_t nCount) { return m_channel.Pull(pBuffer, nCount); });
  bool bOpen = true;
  while (bOpen && WaitForMessage(file)) {
    try {
      // The limits follow the login state at the moment this message is read, so the message after
      // an accepted login may take the full request cap.
      CWireMessage message = CWireMessage::Read(
          file, CRequestLimits::For(MustLogIn(), m_context.settings.nMaxRequestBytes));
      bOpen = Handle(message);
    } catch (const CArchiveException& e) {
      // A read broken by RequestEnd is the server's own doing and is not logged.
      if (!m_stop.stop_requested()) {
        Log(m_strName + ": " + WhyUnread(e.GetErrorMessage()) + "; closing");
      }
      bOpen = false;
    } catch (const std::exception& e) {
      Log(m_strName + ": cannot handle a message: " + e.what() + "; closing");
      bOpen = false;
    }
  }
  // The worker is joined before the goodbye and the shutdown, so no reply can be sent after them.
  StopWork();
  if (m_bGoodbye) {
    m_channel.SendLast(CWireMessage::Encode(kShutdown, {}));
  }
  m_channel.Shutdown();
  Log(m_strName + " disconnected");
  // The last step; Serve touches no member after this call.
  m_onFinished(m_nId);
}

bool CServerConnection::Handle(CWireMessage& message) {
  switch (message.GetCode()) {
    case kLogin:
      return HandleLogin(message);
    case kProbe:
      // kProbe and kCancel keep the connection open; kGoodbye ends it without a reply.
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

bool CServerConnection::HandleLogin(CWireMessage& message) {
  const std::unique_ptr<CLoginObject> pLogin = message.TakePayload<CLoginObject>(0);
  const std::string strLogin = Quoted(pLogin->GetLogin());
  LoginResult result = LoginResult::UnknownUser;
  // Without a user store, every login is refused as UnknownUser, with no delay and no guard turn.
  if (m_context.pUsers != nullptr) {
    CLoginGuard& guard = m_context.loginGuard;
    if (const CLoginGuard::Delay delay = guard.GetDelay(m_strAddress); delay.nRefused > 0) {
      Log(m_strName + ": login of " + strLogin + " waits out " + Duration(delay.length) +
          " after " + std::to_string(delay.nRefused) + " refused logins from " + m_strAddress);
    }
    // Waits out this address's delay; an empty result means the connection is ending, so it closes
    // without an answer.
    std::optional<CLoginGuard::CTurn> turn = guard.WaitForTurn(m_strAddress, m_stop.get_token());
    if (!turn.has_value()) {
      return false;
    }
    result = m_context.pUsers->Check(pLogin->GetLogin(), pLogin->GetPassword());
    // The outcome goes back to the guard, which sets the delay for the next login from this
    // address.
    turn->Report(result == LoginResult::Accepted);
  }
  m_bLoggedIn = result == LoginResult::Accepted;
  Log(m_strName + ": login of " + strLogin + " " + LoginAnswer(result));
  // Where users may log in, a guesser learns from the answer no more than from
  // its time: an unknown login is answered as a wrong password.
  const LoginResult answered = m_context.pUsers != nullptr && result == LoginResult::UnknownUser
                                   ? LoginResult::InvalidPassword
                                   : result;
  CLoginResultObject answer;
  answer.SetResult(static_cast<int32_t>(answered));
  m_channel.Send(CWireMessage::Encode(kLoginResult, {&answer}));
  // Counts refusals on this connection only; with the default of 3, the third refused login closes
  // it after its answer has been sent.
  if (!m_bLoggedIn && ++m_nRefusedLogins >= m_context.settings.nMaxRefusedLogins) {
    Log(m_strName + ": " + std::to_string(m_nRefusedLogins) + " refused logins; closing");
    return false;
  }
  return true;
}

void CServerConnection::HandleCancel() {
  {
    const std::lock_guard lock(m_mutex);
    // Cancels only the front request, the one running or about to run; the waiting ones stay
    // queued.
    if (!m_requests.empty()) {
      Log(m_strName + ": cancelling the " + m_requests.front()->GetMethodName());
      m_requests.front()->Cancel();
      return;
    }
  }
  Log(m_strName + ": cancel with nothing running");
  // With nothing to cancel, the client still gets a kStopped reply.
  m_channel.Send(CWireMessage::Encode(kStopped, {}));
}

bool CServerConnection::HandleLearn(CWireMessage& message) {
  if (MustLogIn()) {
    Log(m_strName + ": a learning request before a login; closing");
    return false;
  }
  auto pRequest = std::make_unique<CLearnRequest>(message, m_context.settings.nMaxRequestBytes);
  Log(m_strName + ": " + pRequest->GetMethodName() + " requested (" +
      std::to_string(pRequest->GetTrainingCases()) + " training cases, " +
      std::to_string(pRequest->GetTestCases()) + " test cases)");
  {
    const std::lock_guard lock(m_mutex);
    // The front is the running request, so the queue holds at most one running and eight waiting;
    // a request that arrives when nine are queued closes the connection.
    if (m_requests.size() > kMaxWaitingRequests) {
      Log(m_strName + ": too many requests waiting; closing");
      return false;
    }
    m_requests.push_back(std::move(pRequest));
  }
  // Only the reader thread starts the worker, and it is the thread that later joins it in
  // StopWork.
  if (!m_worker.joinable()) {
    m_worker = std::thread(&CServerConnection::Work, this);
  }
  m_wake.notify_one();
  return true;
}

bool CServerConnection::HasRequests() {
  const std::lock_guard lock(m_mutex);
  return !m_requests.empty();
}

void CServerConnection::Work() {
  for (;;) {
    CLearnRequest* pRequest = nullptr;
    {
      std::unique_lock lock(m_mutex);
      // Stopping wins over queued requests: once CancelAll has run, requests still in the queue
      // never start.
      m_wake.wait(lock, [this] { return m_bStopping || !m_requests.empty(); });
      if (m_bStopping) {
        return;
      }
      // The pointer stays valid after the lock is released, because only this thread pops the
      // queue, and only after Run has returned.
      pRequest = m_requests.front().get();
    }
    std::vector<uint8_t> reply;
    std::string strReason;
    LearnStatus status = LearnStatus::Failed;
    try {
      status = pRequest->Run(reply, strReason);
    } catch (const std::exception& e) {
      strReason = e.what();
      // An exception is answered as a stop; status stays Failed, so the log shows the exception's
      // text.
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
    // Sent after the lock is released, so a slow socket does not hold up the reader's cancel or
    // enqueue.
    m_channel.Send(reply);
  }
}

void CServerConnection::CancelAll() {
  {
    const std::lock_guard lock(m_mutex);
    // Set under the lock before the notify, so a worker between its check and its wait cannot miss
    // the wake.
    m_bStopping = true;
    for (const auto& pRequest : m_requests) {
      pRequest->Cancel();
    }
  }
  m_wake.notify_all();
}

void CServerConnection::StopWork() {
  CancelAll();
  // Joinable only once HandleLearn has started the worker; a connection that never learned has
  // nothing to join.
  if (m_worker.joinable()) {
    m_worker.join();
  }
}

}  // namespace velkor_server
