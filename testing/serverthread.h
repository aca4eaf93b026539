#pragma once

#include <QThread>
#include <cstdint>
#include <future>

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

  // Keeps the server's thread busy while it lives, so that the server
  // accepts nothing and reads no ended connection meanwhile.
  class CHold {
   public:
    explicit CHold(CServerThread& thread);
    CHold(const CHold&) = delete;
    CHold& operator=(const CHold&) = delete;
    ~CHold() { m_release.set_value(); }

   private:
    std::promise<void> m_held;
    std::promise<void> m_release;
  };

 private:
  QThread m_thread;
  CMiningServer* m_pServer;
  uint16_t m_nPort = 0;
};

}  // namespace velkor_server
