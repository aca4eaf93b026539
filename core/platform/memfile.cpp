/*
 * Keeps the bytes in one vector with a single read position. Writes always append at the end,
 * whatever the position is, and reads copy forward from the position.
 */
#include "core/platform/memfile.h"

#include <algorithm>
#include <cstring>

CMemFile::CMemFile(const void* pData, size_t nCount)
    : m_bytes(static_cast<const uint8_t*>(pData), static_cast<const uint8_t*>(pData) + nCount) {}

size_t CMemFile::Read(void* pBuffer, size_t nCount) {
  // The position never passes the size, so this subtraction cannot wrap. With 10 bytes, position 8
  // and a request for 5, only 2 are read.
  const size_t nRead = std::min(nCount, m_bytes.size() - m_nPosition);
  if (nRead > 0) {
    std::memcpy(pBuffer, m_bytes.data() + m_nPosition, nRead);
    m_nPosition += nRead;
  }
  return nRead;
}

void CMemFile::Write(const void* pBuffer, size_t nCount) {
  const auto* p = static_cast<const uint8_t*>(pBuffer);
  m_bytes.insert(m_bytes.end(), p, p + nCount);
}

void CMemFile::ReserveWrite(uint64_t nBytes) {
  // Half as much again, for what may follow: room that is never written
  // costs a large block no memory.
  const uint64_t nNeeded = m_bytes.size() + nBytes;
  if (nNeeded > m_bytes.capacity()) {
    m_bytes.reserve(static_cast<size_t>(nNeeded + nNeeded / 2));
  }
}

std::span<const uint8_t> CMemFile::ReadInPlace() {
  const std::span<const uint8_t> rest(m_bytes.data() + m_nPosition, m_bytes.size() - m_nPosition);
  // Everything returned counts as read. The span points into the vector, so a later write that
  // reallocates it leaves the span dangling.
  m_nPosition = m_bytes.size();
  return rest;
}
