#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "server/socketchannel.h"

class CWireMessage;
class QHostAddress;

namespace velkor_server {

class CLearnRequest;
class CUserStore;
struct CServerSettings;

// The server's side of one client's conversation. A reader thread parses one
// message after the other and answers logins and cancels at once; learning
// requests queue for a worker thread, which runs them one at a time and
// sends each one reply. A malformed or stalled message, a learning request
// from another machine before a login, more requests waiting than the
// workbench ever sends, or the client's goodbye end the connection.
class CServerConnection {
 public:
  // Called on the reader thread once the connection has ended by itself.
  using FinishedCallback = std::function<void(int nId)>;

  CServerConnection(int nId, int nSocket, const CServerSettings& settings, const CUserStore* pUsers,
                    FinishedCallback onFinished);
  CServerConnection(const CServerConnection&) = delete;
  CServerConnection& operator=(const CServerConnection&) = delete;
  // Ends the conversation without a word, once its threads have stopped.
  ~CServerConnection();

  void Start();
  // Tells the client that the server shuts down (code 0), stops its run and
  // ends the connection; destroy it afterwards.
  void SayGoodbye();

 private:
  CServerConnection(int nId, int nSocket, const QHostAddress& peer, const CServerSettings& settings,
                    const CUserStore* pUsers, FinishedCallback onFinished);

  void Serve();
  // False when the connection is to end.
  bool Handle(CWireMessage& message);
  void HandleLogin(CWireMessage& message);
  void HandleCancel();
  bool HandleLearn(CWireMessage& message);
  void Work();
  // Stops the running request and keeps the others from starting.
  void CancelAll();
  // Joins the worker; on the reader thread, which alone starts it.
  void StopWork();

  const int m_nId;
  const std::string m_strName;  // "client 3 (127.0.0.1)" in log lines
  const bool m_bMayLearn;       // without logging in
  CSocketChannel m_channel;
  const CUserStore* const m_pUsers;
  const FinishedCallback m_onFinished;
  bool m_bLoggedIn = false;

  std::mutex m_mutex;
  std::condition_variable m_wake;
  // The request running (or about to run) first, then those waiting.
  std::deque<std::unique_ptr<CLearnRequest>> m_requests;
  bool m_bStopping = false;
  std::thread m_worker;  // started with the first learning request
  std::thread m_reader;
};

}  // namespace velkor_server
