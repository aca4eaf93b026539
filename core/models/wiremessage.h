#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

#include "core/platform/archive.h"
#include "core/platform/archiveexception.h"
#include "core/platform/object.h"

class CFile;

// What a reader accepts as one wire message.
struct CWireLimits {
  // The classes of the payload a message of a code carries, in order; a
  // message with more objects, or with an object of another class, is
  // refused before that object is built. No classes: any payload.
  using PayloadClasses = std::optional<std::vector<const CRuntimeClass*>> (*)(int32_t nCode);

  // The most bytes one message may take.
  static constexpr uint64_t kMaxBytes = CArchive::kStreamLoadLimit;

  uint64_t nMaxBytes = kMaxBytes;
  // The most memory the message's objects may need (CArchive::SetMemoryLimit).
  uint64_t nMaxMemory = CArchive::kMemoryLimit;
  // Null: any payload for every code.
  PayloadClasses pfnPayloadClasses = nullptr;
};

// One wire message: an object array in an archive of its own whose element 0
// is a connection object with the message's code (MessageCode). The payload
// objects after it are owned by the message.
class CWireMessage {
 public:
  // Reads one message in one pass, exactly its bytes: over a stream, what the
  // read took past its end goes back to the stream and starts the next
  // message. Every count is checked against what may still arrive within the
  // limit before anything is allocated. Throws CArchiveException when the
  // bytes are not such a message: malformed, cut short, larger than the
  // limit, without a connection object in front, or with a payload the
  // limits refuse.
  static CWireMessage Read(CFile& file, const CWireLimits& limits = {});
  // The bytes of a message with this code and payload (borrowed).
  static std::vector<uint8_t> Encode(int32_t nCode, std::initializer_list<const CObject*> payload);

  // What a client sends: for each request the objects it carries, nothing
  // for any other code.
  static std::optional<std::vector<const CRuntimeClass*>> RequestPayload(int32_t nCode);
  // What a server answers: the result object of a reply that carries one,
  // any payload for the other codes (a client ignores codes it does not know).
  static std::optional<std::vector<const CRuntimeClass*>> ReplyPayload(int32_t nCode);
  static CWireLimits ForRequests() { return {.pfnPayloadClasses = &RequestPayload}; }
  static CWireLimits ForReplies() { return {.pfnPayloadClasses = &ReplyPayload}; }

  int32_t GetCode() const { return m_nCode; }
  size_t GetPayloadCount() const { return m_payload.size(); }
  // The bytes the message took on the wire.
  uint64_t GetByteCount() const { return m_nBytes; }

  // Payload element nIndex (0 is the first after the header), now the
  // caller's. Throws CArchiveException when it is missing, null or of
  // another class.
  template <typename T>
  std::unique_ptr<T> TakePayload(size_t nIndex) {
    return std::unique_ptr<T>(static_cast<T*>(Take(nIndex, T::GetThisClass()).release()));
  }
  // Every payload element as it came, nulls included, now the caller's.
  std::vector<std::unique_ptr<CObject>> TakeAllPayload() { return std::move(m_payload); }

 private:
  explicit CWireMessage(int32_t nCode) : m_nCode(nCode) {}
  std::unique_ptr<CObject> Take(size_t nIndex, const CRuntimeClass* pClass);

  int32_t m_nCode;
  uint64_t m_nBytes = 0;
  std::vector<std::unique_ptr<CObject>> m_payload;
};
