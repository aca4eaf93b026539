#include "core/platform/diskfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "core/platform/fileexception.h"

CDiskFile::CDiskFile(const std::string& strPath, OpenMode mode) : m_strPath(strPath) {
  if (mode == modeRead) {
    m_fd = ::open(strPath.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (m_fd < 0 || ::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      const int nErrno = m_fd < 0 ? errno : EISDIR;
      if (m_fd >= 0) {
        ::close(m_fd);
      }
      throw CFileException(strPath, "Cannot open", nErrno);
    }
    m_nSize = static_cast<uint64_t>(st.st_size);
    return;
  }
  std::vector<char> pattern(strPath.begin(), strPath.end());
  for (const char c : std::string(".XXXXXX")) {
    pattern.push_back(c);
  }
  pattern.push_back('\0');
  m_fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (m_fd < 0) {
    throw CFileException(strPath, "Cannot create", errno);
  }
  m_strTempPath = pattern.data();
  // Keep the permissions of the file being replaced; a new file is readable by all.
  struct stat target {};
  const mode_t permissions =
      ::stat(strPath.c_str(), &target) == 0 ? (target.st_mode & 07777) : 0644;
  ::fchmod(m_fd, permissions);
}

CDiskFile::~CDiskFile() {
  if (m_fd >= 0) {
    ::close(m_fd);
  }
  if (!m_strTempPath.empty()) {
    ::unlink(m_strTempPath.c_str());
  }
}

size_t CDiskFile::Read(void* pBuffer, size_t nCount) {
  auto* p = static_cast<char*>(pBuffer);
  size_t nDone = 0;
  while (nDone < nCount) {
    const ssize_t n = ::read(m_fd, p + nDone, nCount - nDone);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      break;
    }
    nDone += static_cast<size_t>(n);
  }
  m_nPosition += nDone;
  return nDone;
}

void CDiskFile::Write(const void* pBuffer, size_t nCount) {
  const auto* p = static_cast<const char*>(pBuffer);
  while (nCount > 0) {
    const ssize_t n = ::write(m_fd, p, nCount);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      throw CFileException(m_strPath, "Cannot write", n < 0 ? errno : ENOSPC);
    }
    p += n;
    nCount -= static_cast<size_t>(n);
  }
}

void CDiskFile::Flush() {
  if (!m_strTempPath.empty() && ::fsync(m_fd) != 0) {
    throw CFileException(m_strPath, "Cannot write", errno);
  }
}

std::optional<uint64_t> CDiskFile::GetBytesLeft() const {
  return m_nSize > m_nPosition ? m_nSize - m_nPosition : 0;
}

void CDiskFile::Commit() {
  Flush();
  const int fd = m_fd;
  m_fd = -1;
  if (::close(fd) != 0) {
    throw CFileException(m_strPath, "Cannot write", errno);
  }
  if (std::rename(m_strTempPath.c_str(), m_strPath.c_str()) != 0) {
    throw CFileException(m_strPath, "Cannot replace", errno);
  }
  m_strTempPath.clear();
}
