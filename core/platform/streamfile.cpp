#include "core/platform/streamfile.h"

size_t CStreamFile::Read(void* pBuffer, size_t nCount) {
  auto* p = static_cast<char*>(pBuffer);
  size_t nDone = 0;
  while (nDone < nCount) {
    const size_t n = m_pull(p + nDone, nCount - nDone);
    if (n == 0) {
      break;
    }
    nDone += n;
  }
  return nDone;
}

void CStreamFile::Write(const void* pBuffer, size_t nCount) {
  m_push(pBuffer, nCount);
}
