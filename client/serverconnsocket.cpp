#include "client/serverconnsocket.h"

#include "client/client.h"

namespace velkor {

CServerConnSocket::CServerConnSocket(CClient* pClient) : m_pClient(pClient) {
  connect(this, &QIODevice::readyRead, this, &CServerConnSocket::OnReceive);
}

void CServerConnSocket::OnReceive() {
  if (m_pClient != nullptr) {
    m_pClient->OnReceive();
  }
}

}  // namespace velkor
