#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

// A byte source or sink that an archive reads from or writes to: a file on
// disk, a block of memory or a socket stream.
class CFile {
 public:
  CFile() = default;
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;
  virtual ~CFile() = default;

  // Reads up to nCount bytes and returns how many were read: fewer only at
  // the end of the data, or for a stream, what has arrived so far; 0 when a
  // stream closed or stalled.
  virtual size_t Read(void* pBuffer, size_t nCount) = 0;
  // Writes all nCount bytes or throws CFileException.
  virtual void Write(const void* pBuffer, size_t nCount) = 0;
  virtual void Flush() {}
  // Tells the file that nBytes more are about to be written, so that it can
  // make room for them at once; a file that has no use for it ignores it.
  virtual void ReserveWrite(uint64_t nBytes) { static_cast<void>(nBytes); }
  // The bytes a reader can still get, when the file knows it; a stream does not.
  virtual std::optional<uint64_t> GetBytesLeft() const = 0;
  // The rest of the bytes where they lie, now taken as read, when the file
  // holds them in memory that stays as it is until the file changes; empty
  // otherwise, with nothing taken.
  virtual std::span<const uint8_t> ReadInPlace() { return {}; }
  // Takes back bytes an archive read past its end, so the next reader gets
  // them first. Only a stream is given any: one archive reads a file with a
  // known end.
  virtual void Unread(const void* pBuffer, size_t nCount) {
    static_cast<void>(pBuffer);
    static_cast<void>(nCount);
  }
};
