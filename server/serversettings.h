#pragma once

#include <QHostAddress>
#include <chrono>
#include <cstdint>
#include <string>

#include "server/requestlimits.h"

namespace velkor_server {

// How the server listens, whom it lets learn, and what it spends on one peer.
struct CServerSettings {
  static constexpr uint16_t kDefaultPort = 2545;

  QHostAddress address{QHostAddress::LocalHost};
  uint16_t nPort = kDefaultPort;  // 0: any free port
  // The users who may log in; empty: nobody can.
  std::string strUsersFile;
  // A message that stops arriving for this long closes its connection.
  std::chrono::milliseconds stallLimit{30000};
  // Peers on this machine may learn without logging in, and count only
  // against the cap of all connections. Tests turn it off to see the server
  // as a peer on another machine does.
  bool bTrustLoopback = true;

  // Connections open at once, from all peers.
  int nMaxConnections = 2000;
  // Connections open at once from one address of another machine.
  int nMaxPerAddress = 10;
  // A connection that sends nothing for this long, with no request of its
  // own running or waiting, is closed.
  std::chrono::milliseconds idleLimit{std::chrono::minutes(30)};
  // A peer from another machine that has not logged in this long after it
  // connected is closed.
  std::chrono::milliseconds loginLimit{std::chrono::seconds(10)};
  // Refused logins after which a connection is closed.
  int nMaxRefusedLogins = 3;
  // After a refused login, the next one from the same address waits this
  // long before it is checked, twice as long after each further refusal.
  std::chrono::milliseconds loginDelay{std::chrono::seconds(1)};
  // The most one request may take: its bytes on the wire, the memory its
  // data sets need, and the memory of the decision tree it learns.
  uint64_t nMaxRequestBytes = CRequestLimits::kDefaultBytes;
  // When accepting fails (out of descriptors), the server tries again after
  // this long, or as soon as a connection closes.
  std::chrono::milliseconds acceptRetry{std::chrono::seconds(1)};
};

}  // namespace velkor_server
