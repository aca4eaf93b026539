#include "server/miningserver.h"

#include <unistd.h>

#include <system_error>

#include "server/serverconnection.h"
#include "server/serverlog.h"
#include "server/userstore.h"

namespace velkor_server {

namespace {

std::string EndPoint(const QHostAddress& address, quint16 nPort) {
  const QString strHost = address.protocol() == QAbstractSocket::IPv6Protocol
                              ? "[" + address.toString() + "]"
                              : address.toString();
  return strHost.toStdString() + ":" + std::to_string(nPort);
}

}  // namespace

CMiningServer::CMiningServer(CServerSettings settings)
    : m_settings(std::move(settings)),
      m_pUsers(m_settings.strUsersFile.empty()
                   ? nullptr
                   : std::make_unique<const CUserStore>(m_settings.strUsersFile)) {}

CMiningServer::~CMiningServer() {
  Shutdown();
}

bool CMiningServer::Start() {
  if (!listen(m_settings.address, m_settings.nPort)) {
    Log("Cannot listen on " + EndPoint(m_settings.address, m_settings.nPort) + ": " +
        errorString().toStdString());
    return false;
  }
  Log("Listening on " + EndPoint(serverAddress(), serverPort()));
  if (m_pUsers == nullptr) {
    Log("No users file: only clients on this machine can learn");
  } else if (!serverAddress().isLoopback()) {
    // The workbench sends its password as typed, without encryption.
    Log("Logins arrive unencrypted: serve other machines on a trusted network only");
  }
  return true;
}

void CMiningServer::Shutdown() {
  if (isListening()) {
    close();
    Log("Shutting down");
  }
  for (const auto& [nId, pConnection] : m_connections) {
    pConnection->SayGoodbye();
  }
  m_connections.clear();
}

void CMiningServer::incomingConnection(qintptr nSocket) {
  const int nId = ++m_nLastId;
  try {
    auto pConnection = std::make_unique<CServerConnection>(
        nId, static_cast<int>(nSocket), m_settings, m_pUsers.get(), [this](int nFinished) {
          QMetaObject::invokeMethod(
              this, [this, nFinished] { Remove(nFinished); }, Qt::QueuedConnection);
        });
    pConnection->Start();
    m_connections.emplace(nId, std::move(pConnection));
  } catch (const std::system_error& e) {
    Log("Cannot serve another client: " + std::string(e.what()));
  }
}

void CMiningServer::Remove(int nId) {
  m_connections.erase(nId);
}

}  // namespace velkor_server
