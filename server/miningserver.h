#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTimer>
#include <map>
#include <memory>
#include <string>

#include "server/loginguard.h"
#include "server/serverconnection.h"
#include "server/serversettings.h"

namespace velkor_server {

class CUserStore;

// Accepts the clients and keeps one conversation per client; each runs on
// threads of its own. Lives on one thread with an event loop, which also
// removes the conversations that have ended.
//
// A connection beyond the cap of all connections, or beyond the cap of one
// address of another machine, is closed as soon as it is accepted. When
// accepting fails (the process is out of descriptors), the server stops
// accepting and tries again after a while, or as soon as a connection
// closes. Each of these states is logged when it begins and when it ends.
//
// A QTcpServer listens, but the server accepts on its own: Qt's accepting
// tries again at once, without end, when descriptors run out.
class CMiningServer : public QObject {
 public:
  // Connections the kernel holds for the server until it accepts them.
  static constexpr int kListenBacklog = 4096;

  explicit CMiningServer(CServerSettings settings);
  // Shuts down as Shutdown does.
  ~CMiningServer() override;

  // Listens on the address and port of the settings; false, with a log
  // line, when it cannot.
  bool Start();
  // The port it listens on.
  uint16_t GetPort() const { return m_listener.serverPort(); }
  // Stops listening, tells every client that the server shuts down (code 0),
  // stops their runs and closes every connection.
  void Shutdown();

 private:
  struct Connection {
    std::unique_ptr<CServerConnection> pConnection;
    std::string strAddress;  // empty for a peer on this machine
  };
  // The connections of one address of another machine.
  struct AddressCount {
    int nOpen = 0;
    int nRefused = 0;  // since it reached the cap
  };

  // Accepts what waits, a bounded number at a time so that the event loop
  // goes on.
  void Accept();
  void Serve(int nSocket);
  // Whether one more connection from the peer fits within the caps; logs
  // when a cap begins to refuse.
  bool Admit(const std::string& strAddress);
  void Remove(int nId);
  // Counts a connection of the address (empty for this machine) as closed.
  void Release(const std::string& strAddress);
  void StopAccepting(int nError);
  void ResumeAccepting();
  // Raises the process's descriptor limit as far as the caps need and the
  // system allows; says when it stays too low for them.
  void CheckDescriptorLimit() const;

  const CServerSettings m_settings;
  const std::unique_ptr<const CUserStore> m_pUsers;
  CLoginGuard m_loginGuard;
  const CConnectionContext m_context;
  int m_nLastId = 0;
  std::map<int, Connection> m_connections;
  std::map<std::string, AddressCount> m_addresses;
  int m_nRefused = 0;  // beyond the cap of all connections, since it was reached
  // Children, so that they move to the server's thread with it.
  QTcpServer m_listener{this};
  int m_nListening = -1;  // its socket
  std::unique_ptr<QSocketNotifier> m_pAcceptor;
  bool m_bCannotAccept = false;
  QTimer m_acceptRetry{this};
};

}  // namespace velkor_server
