#include "server/requestlimits.h"

#include <algorithm>

namespace velkor_server {

CWireLimits CRequestLimits::For(bool bMustLogIn, uint64_t nMaxRequestBytes) {
  const uint64_t nBytes = bMustLogIn ? kLoginBytes : nMaxRequestBytes;
  return {.nMaxBytes = std::min(nBytes, CWireLimits::kMaxBytes),
          .nMaxMemory = nBytes,
          .pfnPayloadClasses = &CWireMessage::RequestPayload};
}

}  // namespace velkor_server
