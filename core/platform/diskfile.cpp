#include "core/platform/diskfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "core/platform/archive.h"
#include "core/platform/fileexception.h"
#include "core/platform/memfile.h"

namespace {

// As many links as the system follows in one path.
constexpr int kMaxLinks = 40;
constexpr int kTempAttempts = 100;

// The file that the path names once its symbolic links are followed; the
// path itself when it names no link.
std::string FollowLinks(const std::string& strPath) {
  std::filesystem::path path = strPath;
  for (int nLinks = 0; nLinks < kMaxLinks; ++nLinks) {
    std::error_code error;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))) {
      return path.string();
    }
    const std::filesystem::path target = std::filesystem::read_symlink(path, error);
    if (error) {
      throw CFileException(strPath, "Cannot create", error.value());
    }
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  throw CFileException(strPath, "Cannot create", ELOOP);
}

// A new file beside the target, created as the user creates files: the
// system takes the umask from the mode asked.
int CreateBeside(const std::string& strTarget, std::string& strTempPath) {
  static std::atomic<uint64_t> s_nCount{0};
  constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  for (int nAttempt = 0; nAttempt < kTempAttempts; ++nAttempt) {
    uint64_t n = static_cast<uint64_t>(::getpid()) * 1000003u + ++s_nCount +
                 static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    std::string strSuffix;
    for (int i = 0; i < 6; ++i, n /= 36) {
      strSuffix += kDigits[n % 36];
    }
    strTempPath = strTarget + "." + strSuffix;
    const int fd = ::open(strTempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) {
      return fd;
    }
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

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
  const std::string strTarget = FollowLinks(strPath);
  std::string strTempPath;
  m_fd = CreateBeside(strTarget, strTempPath);
  if (m_fd < 0) {
    throw CFileException(strPath, "Cannot create", errno);
  }
  m_strTempPath = strTempPath;
  m_strTarget = strTarget;
  // A file being replaced keeps its permissions.
  struct stat target {};
  if (::stat(strTarget.c_str(), &target) == 0) {
    ::fchmod(m_fd, target.st_mode & 07777);
  }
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
  if (std::rename(m_strTempPath.c_str(), m_strTarget.c_str()) != 0) {
    throw CFileException(m_strPath, "Cannot replace", errno);
  }
  m_strTempPath.clear();
}

void CDiskFile::CommitArchive(const std::function<void(CArchive&)>& store) {
  CMemFile memory;
  CArchive ar(&memory, CArchive::store);
  store(ar);
  ar.Close();
  Write(memory.GetBytes().data(), memory.GetBytes().size());
  Commit();
}
