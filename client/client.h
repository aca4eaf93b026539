#pragma once

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/models/wireparser.h"

class CAROption;
class CData;
class CDTOption;
class CNBOption;
class CNNOption;
class CObject;

namespace velkor {

class CServerConnSocket;
class CVelkorDlg;

// One connection to the mining server. Each message, in both directions, is
// one object array in a fresh archive whose first element is a
// CConnectionObject with the message's code. A connection with an owner
// reports to that main dialog (log lines, status, received models); one
// without (a probe) only connects and sends.
//
// Nothing the connection does waits on the server while the window is to
// stay responsive. Connecting runs in the background and gives up after the
// connect time-out. Messages go out whole and in the order sent, from the
// socket's write notifications; one that makes no progress within the stall
// limit ends the connection. Replies are parsed as their bytes arrive, on the
// wire parser's thread, and handled on the GUI thread once whole. A reply
// that stalls, cannot be read or is cut short by the server closing ends the
// connection, as the stream can no longer be told into messages. What
// arrives while the connection handles a message (a message box runs its own
// loop) waits until it is done; the owner discards the connection only from
// there, and destroys it after the notification has returned. Nothing is
// ever written after part of a message: a cancel, a new connection or the
// end of the program while a request is still going out drops its rest and
// closes the socket.
//
// A request made while the connection is still being made or the login
// awaits its answer waits and goes out once the server has accepted. A
// server that does not answer the login, or a cancel, within the stall limit
// is dropped and the owner gets its controls back.
class CClient : public QObject {
  Q_OBJECT

 public:
  // The mining server's port.
  static constexpr uint16_t SERVER_PORT = 2545;
  // How long a connect may take, and how long a message (or the answer to a
  // login or a cancel) may stall, in milliseconds.
  static constexpr int kConnectTimeout = 10000;
  static constexpr int kStallLimit = 30000;

  // The port connections go to: SERVER_PORT, unless a test set another.
  static uint16_t GetServerPort();
  // For tests only: connect to this port instead (0 restores SERVER_PORT),
  // give up on a stalled message after this many milliseconds and on a
  // connect after that many, and give connections a send buffer of about
  // this many bytes (0 restores the defaults).
  static void SetServerPortForTesting(uint16_t nPort);
  static void SetStallLimitForTesting(int nMilliseconds);
  static void SetConnectTimeoutForTesting(int nMilliseconds);
  static void SetSendBufferForTesting(int nBytes);

  // A connection that reports to the main dialog, which also becomes its
  // parent; without one, a probe connection.
  explicit CClient(CVelkorDlg* pOwner = nullptr);
  ~CClient() override;

  // Connects and sends the probe message; true when both succeeded. Silent.
  // Blocks until the connect succeeds or the time-out (milliseconds) ends.
  bool Probe(const std::string& strHost, int nConnectTimeout = kConnectTimeout);
  // Starts connecting to a server on this machine: no login. The owner's
  // status shows the attempt until it succeeds or fails.
  void Connect(const std::string& strHost);
  // Starts connecting; the login request goes out once connected and its
  // answer comes as a reply.
  void ConnectAndLogin(const std::string& strHost, const std::string& strLogin,
                       const std::string& strPassword);

  // Learning requests; the caller keeps the objects. True when the request
  // is going out, or waits for the connection or the login to be accepted;
  // without a socket nothing is sent. "Sending data to server..." is logged
  // at once, the start of learning once the socket has taken the request.
  bool TrainDT(CData* pTrain, CDTOption* pOption, CData* pTest);
  bool TrainNN(CData* pTrain, CNNOption* pOption, CData* pTest);
  bool TrainNB(CData* pTrain, CNBOption* pOption, CData* pTest);
  bool TrainAR(CData* pTrain, CAROption* pOption);
  // Asks the server to stop the request out; a request still waiting for
  // the connection is dropped and the owner gets its controls back; one
  // still going out is dropped with the connection.
  void CancelLearning();
  // Tells the server the client goes away; the socket stays open until the
  // connection is destroyed. While a message is still going out, its rest is
  // dropped and the socket closed instead.
  void Disconnect();

  // A socket exists: the connection is made, being made or logging in.
  bool HasSocket() const { return m_pSocket != nullptr; }
  // The server may be asked to learn: connected and, with a login, accepted.
  bool IsReady() const { return m_state == State::ready; }
  // Stops every report to the owner and every notification; the owner
  // calls it when it discards the connection, which it then destroys once
  // the current notification has returned.
  void Detach();

  // The socket's receive notification: hands what arrived to the parser.
  void OnReceive();
  // The socket's send notification: it has written some of what waits.
  void OnSend();

 private:
  enum class State { closed, connecting, loggingIn, ready };
  struct Request {
    std::vector<uint8_t> bytes;
    int nStartLog = 0;
  };
  // A message the socket has not written in full yet.
  struct Outgoing {
    int64_t nEnd = 0;  // where it ends among the bytes handed to the socket
    int nSentLog = 0;  // logged once it is written
  };
  // Marks a step that must not be interrupted by the handling of a reply.
  class CBusy;

  // Starts connecting the socket.
  void Open(const std::string& strHost);
  void OnConnected();
  void OnConnectFailed();
  void OnSocketError();
  // The server closed the connection or it broke: the parser reports its end.
  void OnConnectionLost();
  // The connect time-out, no answer to the login or a cancel in time, or a
  // message that made no progress going out.
  void OnTimeout();
  void HandleTimeout();
  // Closes the socket at once: what it has not written is dropped.
  void Close();
  // Hands the message to the socket, which writes it as the server takes
  // it; nSentLog is logged once it is written. False after an error, which
  // is shown.
  bool Send(const std::vector<uint8_t>& bytes, int nSentLog = 0);
  bool SendCode(int32_t nCode);
  bool IsSending() const { return !m_sending.empty(); }
  // An answer to the login or a cancel is due within the stall limit.
  bool AwaitsAnswer() const;
  // The connection broke while a message went out.
  void OnSendLost();
  bool Train(int32_t nCode, std::initializer_list<const CObject*> payload, int nStartLog);
  bool SendRequest(const Request& request);
  // Sends the request that waited for the connection; a failure gives the
  // owner its controls back.
  void SendWaitingRequest();
  // Handles what the parser found, unless the connection is busy.
  void OnParsed();
  void Handle(CWireParser::Outcome& outcome);
  void Dispatch(CWireMessage& message);
  void OnStopped();
  // A whole reply whose content cannot be used: the connection stays.
  void OnReplyUnusable(const std::string& strReason);
  // A reply that stalled or cannot be read: the connection ends.
  void OnReplyUnreadable(const CWireParser::Outcome& outcome);
  // A reply cut short by the end of the connection, which follows.
  void OnReplyCut(const std::string& strReason);
  // The server shut down or the connection was lost: the owner discards it.
  void OnServerShut();
  // The server did not answer, or did not take a message, in time.
  void OnNoAnswer();
  void OnSendStalled();
  // Closes the connection and has the owner discard it, after the log line
  // and the box, if any.
  void Abandon(const std::string& strLogLine, const std::string& strBox = {});
  void OnLoginResult(int nResult);
  void Log(int nCode);

  std::string m_strHost;
  CVelkorDlg* m_pOwner;
  std::unique_ptr<CServerConnSocket> m_pSocket;
  std::unique_ptr<CWireParser> m_pParser;
  State m_state = State::closed;
  bool m_bLogin = false;
  std::string m_strLogin;
  std::string m_strPassword;  // until the login request has gone out
  std::optional<Request> m_waiting;
  std::deque<Outgoing> m_sending;
  int64_t m_nQueued = 0;  // bytes handed to the socket so far
  int m_nCancels = 0;     // cancels sent that no 777 has answered yet
  QTimer m_timer;
  bool m_bBusy = false;
  bool m_bDeferred = false;  // something came while busy: handle it after
  bool m_bTimedOut = false;  // the time-out came while busy
};

}  // namespace velkor
