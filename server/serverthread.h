#pragma once

#include <QThread>
#include <cstdint>

#include "server/serversettings.h"

namespace velkor_server {

class CMiningServer;

// A mining server on a thread with its own event loop, listening on a free
// port of 127.0.0.1, for tests that talk to it from their own thread.
class CServerThread {
 public:
  explicit CServerThread(CServerSettings settings = {});
  CServerThread(const CServerThread&) = delete;
  CServerThread& operator=(const CServerThread&) = delete;
  // Destroys the server, which says goodbye to its clients.
  ~CServerThread();

  uint16_t GetPort() const { return m_nPort; }
  // The server's Shutdown, on its thread; returns when it is done.
  void Shutdown();

 private:
  QThread m_thread;
  CMiningServer* m_pServer;
  uint16_t m_nPort = 0;
};

}  // namespace velkor_server
