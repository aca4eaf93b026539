#pragma once

#include <QTcpSocket>

namespace velkor {

class CClient;

// The socket of a server connection: it hands every receive notification to
// its connection.
class CServerConnSocket : public QTcpSocket {
  Q_OBJECT

 public:
  explicit CServerConnSocket(CClient* pClient = nullptr);

  // The receive notification.
  void OnReceive();

 private:
  CClient* m_pClient;
};

}  // namespace velkor
