#pragma once

#include <QHostAddress>
#include <chrono>
#include <cstdint>
#include <string>

namespace velkor_server {

// How the server listens and whom it lets learn.
struct CServerSettings {
  static constexpr uint16_t kDefaultPort = 2545;

  QHostAddress address{QHostAddress::LocalHost};
  uint16_t nPort = kDefaultPort;  // 0: any free port
  // The users who may log in; empty: nobody can.
  std::string strUsersFile;
  // A message that stops arriving for this long closes its connection.
  std::chrono::milliseconds stallLimit{30000};
  // Peers on this machine may learn without logging in. Tests turn it off to
  // see the server as a peer on another machine does.
  bool bTrustLoopback = true;
};

}  // namespace velkor_server
