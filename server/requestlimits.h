#pragma once

#include <cstdint>

#include "core/models/wiremessage.h"

namespace velkor_server {

// What the server reads as one message of a client. A peer from another
// machine that has not logged in may send only a message of a login's size;
// otherwise a message may take the request cap in bytes and as much again in
// the memory its data sets need, within the wire's own size cap. Either way
// each code may carry only the objects of its request.
struct CRequestLimits {
  // What one request may take unless the server is told otherwise: its bytes
  // on the wire, the memory its data sets need, and the memory of the
  // decision tree it learns.
  static constexpr uint64_t kDefaultBytes = uint64_t{1} << 30;
  // A login and a password of a few hundred characters each.
  static constexpr uint64_t kLoginBytes = 4096;
  // What data sets in a message of a login's size may need (an attribute's
  // value table takes many times its bytes), so that a small learning
  // request before a login is read and refused as such.
  static constexpr uint64_t kLoginMemory = 64 * kLoginBytes;

  static CWireLimits For(bool bMustLogIn, uint64_t nMaxRequestBytes);
};

}  // namespace velkor_server
