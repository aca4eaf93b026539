#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "core/platform/file.h"

// A file in memory: written bytes append to a block, reads start at the front.
class CMemFile : public CFile {
 public:
  CMemFile() = default;
  explicit CMemFile(std::vector<uint8_t> bytes) : m_bytes(std::move(bytes)) {}
  CMemFile(const void* pData, size_t nCount);

  size_t Read(void* pBuffer, size_t nCount) override;
  void Write(const void* pBuffer, size_t nCount) override;
  void ReserveWrite(uint64_t nBytes) override;
  std::optional<uint64_t> GetBytesLeft() const override { return m_bytes.size() - m_nPosition; }
  std::span<const uint8_t> ReadInPlace() override;

  const std::vector<uint8_t>& GetBytes() const { return m_bytes; }
  // Hands over the bytes without copying them; the file is left empty.
  std::vector<uint8_t> TakeBytes() {
    m_nPosition = 0;
    return std::exchange(m_bytes, {});
  }
  void SeekToBegin() { m_nPosition = 0; }

 private:
  std::vector<uint8_t> m_bytes;
  size_t m_nPosition = 0;
};
