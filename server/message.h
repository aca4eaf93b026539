#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "core/platform/archiveexception.h"
#include "core/platform/object.h"

class CFile;

namespace velkor_server {

// One wire message: an object array in an archive of its own whose element 0
// is a connection object with the message's code. The payload objects after
// it are owned by the message.
class CMessage {
 public:
  // Reads one message in one pass, exactly its bytes. Throws
  // CArchiveException when the bytes are not a message: malformed, cut
  // short, or without a connection object in front.
  static CMessage Read(CFile& file);
  // Reads a client's message the same way, asking for exactly the objects a
  // message of its code carries, so a hostile one cannot make the server
  // build objects it never uses.
  static CMessage ReadRequest(CFile& file);
  // The bytes of a message with this code and payload (borrowed).
  static std::vector<uint8_t> Encode(int32_t nCode, std::initializer_list<const CObject*> payload);

  int32_t GetCode() const { return m_nCode; }
  size_t GetPayloadCount() const { return m_payload.size(); }

  // Payload element nIndex (0 is the first after the header), now the
  // caller's. Throws CArchiveException when it is missing, null or of
  // another class.
  template <typename T>
  std::unique_ptr<T> TakePayload(size_t nIndex) {
    return std::unique_ptr<T>(static_cast<T*>(Take(nIndex, T::GetThisClass()).release()));
  }

 private:
  CMessage() = default;
  static CMessage Read(CFile& file, bool bRequest);
  std::unique_ptr<CObject> Take(size_t nIndex, const CRuntimeClass* pClass);

  int32_t m_nCode = 0;
  std::vector<std::unique_ptr<CObject>> m_payload;
};

}  // namespace velkor_server
