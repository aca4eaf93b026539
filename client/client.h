#pragma once

#include <QObject>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CAROption;
class CData;
class CDTOption;
class CNBOption;
class CNNOption;
class CObArray;
class CObject;
class CStreamFile;

namespace velkor {

class CServerConnSocket;
class CVelkorDlg;

// One connection to the mining server. Each message, in both directions, is
// one object array in a fresh archive whose first element is a
// CConnectionObject with the message's code. A connection with an owner
// reports to that main dialog (log lines, status, received models); one
// without (a probe) only connects and sends.
//
// Receiving parses each message in one pass straight from the socket: a read
// waits for the next bytes, and a message that stalls longer than the stall
// limit, grows beyond the archive's load limit or does not parse is an
// archive error, shown to the user; the connection stays. Bytes after one
// message start the next. While a message is being dispatched (a message box
// runs its own loop), further notifications wait until it is done. A lost
// connection is reported like the server's shutdown message.
class CClient : public QObject {
  Q_OBJECT

 public:
  // The mining server's port.
  static constexpr uint16_t SERVER_PORT = 2545;
  // How long a connect may take, and how long a message may stall.
  static constexpr int kConnectTimeout = 10000;
  static constexpr int kStallLimit = 30000;

  // Message codes, client to server and back.
  enum : int32_t {
    codeShutdown = 0,
    codeLogin = 1,
    codeTrainDT = 2,
    codeTrainNN = 3,
    codeTrainNB = 4,
    codeTrainAR = 5,
    codeProbe = 555,
    codeCancel = 666,
    codeStopped = 777,
    codeGoodbye = 1000,
    codeLoginResult = 1001,
    codeDTResult = 1002,
    codeNNResult = 1003,
    codeNBResult = 1004,
    codeARResult = 1005,
  };

  // The port connections go to: SERVER_PORT, unless a test set another.
  static uint16_t GetServerPort();
  // For tests only: connect to this port instead (0 restores SERVER_PORT),
  // and give up on a stalled message after this many milliseconds (0
  // restores kStallLimit).
  static void SetServerPortForTesting(uint16_t nPort);
  static void SetStallLimitForTesting(int nMilliseconds);

  // A connection that reports to the main dialog, which also becomes its
  // parent; without one, a probe connection.
  explicit CClient(CVelkorDlg* pOwner = nullptr);
  ~CClient() override;

  // Connects and sends the probe message; true when both succeeded. Silent.
  // The connect gives up after the time-out (milliseconds).
  bool Probe(const std::string& strHost, int nConnectTimeout = kConnectTimeout);
  // Connects to a server on this machine: no login.
  void Connect(const std::string& strHost);
  // Connects and sends the login request; the answer comes as a reply.
  void ConnectAndLogin(const std::string& strHost, const std::string& strLogin,
                       const std::string& strPassword);

  // Learning requests; the caller keeps the objects. True when the request
  // went out; without a socket nothing is sent.
  bool TrainDT(CData* pTrain, CDTOption* pOption, CData* pTest);
  bool TrainNN(CData* pTrain, CNNOption* pOption, CData* pTest);
  bool TrainNB(CData* pTrain, CNBOption* pOption, CData* pTest);
  bool TrainAR(CData* pTrain, CAROption* pOption);
  void CancelLearning();
  // Tells the server the client goes away; the socket stays open until the
  // connection is destroyed.
  void Disconnect();

  bool HasSocket() const { return m_pSocket != nullptr; }
  // Stops every report to the owner and every notification; the owner
  // calls it when it discards the connection, which it then destroys once
  // the current notification has returned.
  void Detach();

  // The socket's receive notification: reads and dispatches every message
  // that has arrived.
  void OnReceive();

 private:
  // Connects the socket; false when the server cannot be reached within the
  // time-out (milliseconds).
  bool Open(const std::string& strHost, int nConnectTimeout = kConnectTimeout);
  // Opens, or tells the user and the log that the server cannot be reached.
  bool OpenOrReport(const std::string& strHost);
  void Close();
  // Writes the message through a fresh archive and waits until the socket
  // has sent it; false after an error, which is shown.
  bool Send(CObArray& message);
  bool SendCode(int32_t nCode);
  bool Train(int32_t nCode, std::vector<CObject*> payload, int nStartLog);
  void ReceiveMessage();
  void FreeReceived();
  void Dispatch();
  // The server shut down or the connection was lost: the owner discards it.
  void OnServerShut();
  void OnLoginResult(int nResult);
  void Log(int nCode);
  // Handles a closed or broken connection once no message is being read.
  void OnConnectionLost();
  bool IsConnected() const;
  size_t Pull(void* pBuffer, size_t nCount);
  void Push(const void* pBuffer, size_t nCount);

  std::string m_strHost;
  CVelkorDlg* m_pOwner;
  std::unique_ptr<CServerConnSocket> m_pSocket;
  std::unique_ptr<CStreamFile> m_pSocketFile;
  std::vector<std::unique_ptr<CObject>> m_pReceived;
  bool m_bReceiving = false;
  bool m_bLost = false;
};

}  // namespace velkor
