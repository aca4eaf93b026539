/*
 * Forwards the socket's readyRead and bytesWritten signals to the connection given at
 * construction; with no connection, both notifications are dropped.
 */
#include "client/serverconnsocket.h"

#include "client/client.h"

namespace velkor {

CServerConnSocket::CServerConnSocket(CClient* pClient) : m_pClient(pClient) {
  connect(this, &QIODevice::readyRead, this, &CServerConnSocket::OnReceive);
  connect(this, &QIODevice::bytesWritten, this, &CServerConnSocket::OnSend);
}

void CServerConnSocket::OnReceive() {
  if (m_pClient != nullptr) {
    m_pClient->OnReceive();
  }
}

void CServerConnSocket::OnSend() {
  if (m_pClient != nullptr) {
    m_pClient->OnSend();
  }
}

}  // namespace velkor
