#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/platform/file.h"

// The reading end of a connection. Reads pull what has arrived through a
// function that waits a bounded time for the next bytes and returns 0 when
// the peer closed or stalled. An archive reads ahead and hands back what it
// read past its end (Unread): those bytes start the next read, so each
// message is read in one pass however the bytes arrive.
class CStreamFile : public CFile {
 public:
  using Puller = std::function<size_t(void* pBuffer, size_t nCount)>;

  explicit CStreamFile(Puller pull) : m_pull(std::move(pull)) {}

  // The bytes handed back first; otherwise what one pull gives.
  size_t Read(void* pBuffer, size_t nCount) override;
  // A stream is read only: writing throws CFileException.
  void Write(const void* pBuffer, size_t nCount) override;
  std::optional<uint64_t> GetBytesLeft() const override { return std::nullopt; }
  void Unread(const void* pBuffer, size_t nCount) override;

  // Whether bytes handed back wait to be read.
  bool HasUnread() const { return m_nUnreadPos < m_unread.size(); }
  // Drops the bytes handed back (the rest of a message that failed).
  void DiscardUnread();

 private:
  Puller m_pull;
  std::vector<uint8_t> m_unread;
  size_t m_nUnreadPos = 0;
};
