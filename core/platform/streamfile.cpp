/*
 * Serves the bytes handed back by Unread before pulling new ones, and rejects every write.
 */
#include "core/platform/streamfile.h"

#include <algorithm>
#include <cstring>

#include "core/platform/fileexception.h"

size_t CStreamFile::Read(void* pBuffer, size_t nCount) {
  if (!HasUnread()) {
    return m_pull(pBuffer, nCount);
  }
  // Gives at most the unread remainder and never tops up from the puller, so it may return fewer
  // bytes than asked.
  const size_t n = std::min(nCount, m_unread.size() - m_nUnreadPos);
  std::memcpy(pBuffer, m_unread.data() + m_nUnreadPos, n);
  m_nUnreadPos += n;
  if (!HasUnread()) {
    DiscardUnread();
  }
  return n;
}

void CStreamFile::Write(const void*, size_t) {
  throw CFileException("stream", "Cannot write to a read-only", 0);
}

void CStreamFile::Unread(const void* pBuffer, size_t nCount) {
  const auto* p = static_cast<const uint8_t*>(pBuffer);
  std::vector<uint8_t> unread(p, p + nCount);
  // New bytes go before those still unread: with 'cd' pending, handing back 'ab' makes the next
  // reads yield 'abcd'.
  unread.insert(unread.end(), m_unread.begin() + static_cast<std::ptrdiff_t>(m_nUnreadPos),
                m_unread.end());
  m_unread = std::move(unread);
  m_nUnreadPos = 0;
}

void CStreamFile::DiscardUnread() {
  m_unread.clear();
  m_nUnreadPos = 0;
}
