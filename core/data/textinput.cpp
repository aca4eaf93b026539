#include "core/data/textinput.h"

#include "core/platform/file.h"

CTextInput::CTextInput(CFile& file, size_t nBlockSize) : m_file(file), m_buffer(nBlockSize) {}

bool CTextInput::Fill() {
  const size_t nRead = m_file.Read(m_buffer.data(), m_buffer.size());
  m_pNext = m_buffer.data();
  m_pEnd = m_pNext + nRead;
  return nRead > 0;
}

int CTextInput::AfterCarriageReturn() {
  if ((m_pNext != m_pEnd || Fill()) && *m_pNext == '\n') {
    ++m_pNext;
    return '\n';
  }
  return '\r';
}
