/*
 * Chooses one message's read limits: before a login, 4096 bytes on the wire and 262144 in memory;
 * otherwise the request cap, with its bytes clipped to the wire's maximum.
 */
#include "server/requestlimits.h"

#include <algorithm>

namespace velkor_server {

CWireLimits CRequestLimits::For(bool bMustLogIn, uint64_t nMaxRequestBytes) {
  return {
      .nMaxBytes = std::min(bMustLogIn ? kLoginBytes : nMaxRequestBytes, CWireLimits::kMaxBytes),
      .nMaxMemory = bMustLogIn ? kLoginMemory : nMaxRequestBytes,
      .pfnPayloadClasses = &CWireMessage::RequestPayload};
}

}  // namespace velkor_server
