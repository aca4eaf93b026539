#pragma once

#include <QTcpServer>
#include <map>
#include <memory>

#include "server/serversettings.h"

namespace velkor_server {

class CServerConnection;
class CUserStore;

// Accepts the clients and keeps one conversation per client; each runs on
// threads of its own. Lives on one thread with an event loop, which also
// removes the conversations that have ended.
class CMiningServer : public QTcpServer {
 public:
  explicit CMiningServer(CServerSettings settings);
  // Shuts down as Shutdown does.
  ~CMiningServer() override;

  // Listens on the address and port of the settings; false, with a log
  // line, when it cannot.
  bool Start();
  // Stops listening, tells every client that the server shuts down (code 0),
  // stops their runs and closes every connection.
  void Shutdown();

 protected:
  void incomingConnection(qintptr nSocket) override;

 private:
  void Remove(int nId);

  const CServerSettings m_settings;
  const std::unique_ptr<const CUserStore> m_pUsers;
  int m_nLastId = 0;
  std::map<int, std::unique_ptr<CServerConnection>> m_connections;
};

}  // namespace velkor_server
