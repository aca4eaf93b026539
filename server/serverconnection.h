#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>

#include "server/socketchannel.h"

class CStreamFile;
class CWireMessage;
class QHostAddress;

namespace velkor_server {

class CLearnRequest;
class CLoginGuard;
class CUserStore;
struct CServerSettings;

// What the connections of one server share; it outlives them.
struct CConnectionContext {
  const CServerSettings& settings;
  const CUserStore* pUsers;  // null: nobody can log in
  CLoginGuard& loginGuard;
};

// The server's side of one client's conversation. A reader thread parses one
// message after the other and answers logins and cancels at once; learning
// requests queue for a worker thread, which runs them one at a time and
// sends each one reply. A peer from another machine must log in within the
// login limit, sending nothing larger than a login until then; any peer that
// sends nothing for the idle limit while no request of its own runs or
// waits is closed. A malformed or stalled message, a learning request from
// another machine before a login, too many refused logins, more requests
// waiting than the workbench ever sends, or the client's goodbye end the
// connection.
class CServerConnection {
 public:
  // Called on the reader thread once the connection has ended by itself.
  using FinishedCallback = std::function<void(int nId)>;

  // bLocal: a peer on this machine, which may learn without logging in.
  CServerConnection(int nId, int nSocket, const QHostAddress& peer, bool bLocal,
                    const CConnectionContext& context, FinishedCallback onFinished);
  CServerConnection(const CServerConnection&) = delete;
  CServerConnection& operator=(const CServerConnection&) = delete;
  // Ends the conversation without a word, once its threads have stopped.
  ~CServerConnection();

  void Start();
  // Stops the run and has the reader tell the client that the server shuts
  // down (code 0) and end the connection; returns at once. Destroy the
  // connection afterwards, which waits for the reader.
  void SayGoodbye();

 private:
  // Waits for the next message within the limit the peer has; false when
  // the connection is to end.
  bool WaitForMessage(const CStreamFile& file);
  bool MustLogIn() const { return !m_bMayLearn && !m_bLoggedIn; }
  // Why a message could not be read, for the log.
  std::string WhyUnread(const std::string& strError) const;

  void Serve();
  // False when the connection is to end.
  bool Handle(CWireMessage& message);
  bool HandleLogin(CWireMessage& message);
  void HandleCancel();
  bool HandleLearn(CWireMessage& message);
  bool HasRequests();
  void Work();
  // Ends reading: a blocked reader returns, as does a login that waits.
  void RequestEnd();
  // Stops the running request and keeps the others from starting.
  void CancelAll();
  // Joins the worker; on the reader thread, which alone starts it.
  void StopWork();

  const int m_nId;
  const std::string m_strAddress;
  const std::string m_strName;  // "client 3 (127.0.0.1)" in log lines
  const bool m_bMayLearn;       // without logging in
  const CConnectionContext& m_context;
  const FinishedCallback m_onFinished;
  const std::chrono::steady_clock::time_point m_loginDeadline;
  CSocketChannel m_channel;
  bool m_bLoggedIn = false;
  int m_nRefusedLogins = 0;
  std::atomic<bool> m_bGoodbye{false};
  std::stop_source m_stop;

  std::mutex m_mutex;
  std::condition_variable m_wake;
  // The request running (or about to run) first, then those waiting.
  std::deque<std::unique_ptr<CLearnRequest>> m_requests;
  bool m_bStopping = false;
  std::thread m_worker;  // started with the first learning request
  std::thread m_reader;
};

}  // namespace velkor_server
