/*
 * Buffers a CFile in blocks for CTextInput. Fill refills the block once it is used up, Take copies
 * past the buffer straight from the file, and PutBack makes given bytes the next ones read. Offset
 * is m_nTaken plus the read position, so each step that replaces the buffer first moves the
 * current offset into m_nTaken.
 */
#include "core/data/textinput.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "core/platform/file.h"

CTextInput::CTextInput(CFile& file, size_t nBlockSize)
    : m_file(file), m_nBlockSize(nBlockSize), m_buffer(nBlockSize) {
  m_pNext = m_pEnd = m_buffer.data();
}

bool CTextInput::Fill() {
  // Taken before the buffer is replaced, so Offset stays the same across the refill.
  m_nTaken = Offset();
  if (m_buffer.size() != m_nBlockSize) {
    m_buffer.resize(m_nBlockSize);
  }
  const size_t nRead = m_bEnd ? 0 : m_file.Read(m_buffer.data(), m_buffer.size());
  m_bEnd = nRead == 0;
  m_pNext = m_buffer.data();
  m_pEnd = m_pNext + nRead;
  return nRead > 0;
}

size_t CTextInput::Take(unsigned char* pBytes, size_t nCount) {
  const size_t nBuffered = std::min(nCount, static_cast<size_t>(m_pEnd - m_pNext));
  std::memcpy(pBytes, m_pNext, nBuffered);
  m_pNext += nBuffered;
  size_t nTaken = nBuffered;
  while (nTaken < nCount && !m_bEnd) {
    const size_t nRead = m_file.Read(pBytes + nTaken, nCount - nTaken);
    m_bEnd = nRead == 0;
    nTaken += nRead;
    m_nTaken += nRead;
  }
  return nTaken;
}

std::optional<uint64_t> CTextInput::BytesLeft() const {
  const std::optional<uint64_t> nInFile = m_bEnd ? 0 : m_file.GetBytesLeft();
  if (!nInFile) {
    return std::nullopt;
  }
  return *nInFile + static_cast<uint64_t>(m_pEnd - m_pNext);
}

void CTextInput::PutBack(std::vector<unsigned char> bytes) {
  // The put-back bytes were the last taken, so the offset steps back by their count, and they go
  // in front of the bytes still buffered.
  m_nTaken = Offset() - bytes.size();
  bytes.insert(bytes.end(), m_pNext, m_pEnd);
  m_buffer = std::move(bytes);
  m_pNext = m_buffer.data();
  m_pEnd = m_pNext + m_buffer.size();
}

int CTextInput::AfterCarriageReturn() {
  // A CR that ends a block can have its LF at the start of the next one, so the buffer is refilled
  // before looking; at the end of the file the CR is returned as it is.
  if ((m_pNext != m_pEnd || Fill()) && *m_pNext == '\n') {
    ++m_pNext;
    return '\n';
  }
  return '\r';
}
