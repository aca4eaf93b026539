#pragma once

#include <QTcpSocket>

namespace velkor {

class CClient;

// The socket of a server connection: it hands every receive and send
// notification to its connection.
class CServerConnSocket : public QTcpSocket {
  Q_OBJECT

 public:
  explicit CServerConnSocket(CClient* pClient = nullptr);

  // The receive notification.
  void OnReceive();
  // The send notification: some of the bytes that wait were written.
  void OnSend();

 private:
  CClient* m_pClient;
};

}  // namespace velkor
