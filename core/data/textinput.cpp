#include "core/data/textinput.h"

#include <cstring>

#include "core/platform/file.h"

CTextInput::CTextInput(CFile& file, size_t nBlockSize) : m_file(file), m_buffer(nBlockSize) {
  m_pNext = m_pEnd = m_buffer.data();
}

bool CTextInput::Fill() {
  m_nTaken = Offset();
  const size_t nRead = m_bEnd ? 0 : m_file.Read(m_buffer.data(), m_buffer.size());
  m_bEnd = nRead == 0;
  m_pNext = m_buffer.data();
  m_pEnd = m_pNext + nRead;
  return nRead > 0;
}

bool CTextInput::Prefetch(size_t nCount) {
  size_t nHave = static_cast<size_t>(m_pEnd - m_pNext);
  if (nHave >= nCount || m_bEnd) {
    return m_bEnd;
  }
  m_nTaken = Offset();
  const size_t nKept = nHave;
  if (m_buffer.size() < nCount) {
    std::vector<unsigned char> grown(nCount);
    std::memcpy(grown.data(), m_pNext, nKept);
    m_buffer.swap(grown);
  } else {
    std::memmove(m_buffer.data(), m_pNext, nKept);
  }
  while (nHave < nCount) {
    const size_t nRead = m_file.Read(m_buffer.data() + nHave, nCount - nHave);
    if (nRead == 0) {
      m_bEnd = true;
      break;
    }
    nHave += nRead;
  }
  m_pNext = m_buffer.data();
  m_pEnd = m_pNext + nHave;
  return m_bEnd;
}

void CTextInput::ReadAhead(size_t nKeep, size_t nCount) {
  const size_t nRest = static_cast<size_t>(m_pEnd - m_pNext) - nKeep;
  if (m_ahead.size() < nRest + nCount) {
    m_ahead = std::vector<unsigned char>(nRest + nCount);
  }
  std::memcpy(m_ahead.data(), m_pNext + nKeep, nRest);
  m_nAhead = nRest;
  m_nKeep = nKeep;
  m_bAheadEnd = m_bEnd;
  while (!m_bAheadEnd && m_nAhead < nRest + nCount) {
    const size_t nRead = m_file.Read(m_ahead.data() + m_nAhead, nRest + nCount - m_nAhead);
    m_bAheadEnd = nRead == 0;
    m_nAhead += nRead;
  }
}

bool CTextInput::TakeReadAhead(size_t nTaken) {
  const size_t nKept = m_nKeep - nTaken;
  m_nTaken = Offset() + nTaken;
  if (nKept > 0) {
    std::vector<unsigned char> joined(nKept + m_nAhead);
    std::memcpy(joined.data(), m_pNext + nTaken, nKept);
    std::memcpy(joined.data() + nKept, m_ahead.data(), m_nAhead);
    m_ahead.swap(joined);
  }
  m_buffer.swap(m_ahead);
  m_pNext = m_buffer.data();
  m_pEnd = m_pNext + nKept + m_nAhead;
  m_bEnd = m_bAheadEnd;
  m_nAhead = 0;
  m_nKeep = 0;
  return m_bEnd;
}

int CTextInput::AfterCarriageReturn() {
  if ((m_pNext != m_pEnd || Fill()) && *m_pNext == '\n') {
    ++m_pNext;
    return '\n';
  }
  return '\r';
}
