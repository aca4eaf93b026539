#pragma once

#include <cstdint>
#include <functional>

#include "core/platform/file.h"

// A file over a connection. Reads pull bytes through a function that waits a
// bounded time and returns 0 when the peer closed or stalled; writes push
// through a function that throws CFileException when the bytes cannot go.
// An archive over a stream reads exactly the bytes it needs, so the bytes of
// the next message stay with the connection.
class CStreamFile : public CFile {
 public:
  using Puller = std::function<size_t(void* pBuffer, size_t nCount)>;
  using Pusher = std::function<void(const void* pBuffer, size_t nCount)>;

  CStreamFile(Puller pull, Pusher push) : m_pull(std::move(pull)), m_push(std::move(push)) {}

  size_t Read(void* pBuffer, size_t nCount) override;
  void Write(const void* pBuffer, size_t nCount) override;
  std::optional<uint64_t> GetBytesLeft() const override { return std::nullopt; }

 private:
  Puller m_pull;
  Pusher m_push;
};
