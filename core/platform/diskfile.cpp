#include "core/platform/diskfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/platform/archive.h"
#include "core/platform/fileexception.h"
#include "core/platform/memfile.h"

namespace {

// As many links as the system follows in one path.
constexpr int kMaxLinks = 40;
constexpr int kTempAttempts = 100;
// A temporary file's name: "." and the target's name, the marker, then six
// of the letters and digits.
constexpr std::string_view kTempMarker = ".velkor-tmp-";
constexpr std::string_view kTempLetters = "0123456789abcdefghijklmnopqrstuvwxyz";
constexpr size_t kTempSuffixLength = 6;

std::atomic<bool> g_bUnnamedTemps{true};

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

// The folder that holds the target.
std::filesystem::path Folder(const std::string& strTarget) {
  const std::filesystem::path folder = std::filesystem::path(strTarget).parent_path();
  return folder.empty() ? "." : folder;
}

// The start of the temporary names of the target: ".<name>.velkor-tmp-".
std::string TempPrefix(const std::string& strTarget) {
  return "." + std::filesystem::path(strTarget).filename().string() + std::string(kTempMarker);
}

bool IsTempOf(const std::string& strName, const std::string& strPrefix) {
  return strName.size() == strPrefix.size() + kTempSuffixLength && strName.starts_with(strPrefix) &&
         strName.find_first_not_of(kTempLetters, strPrefix.size()) == std::string::npos;
}

// Makes a new temporary name of the target with create, which returns -1
// and sets errno when it cannot; another name is tried while that one
// exists. Returns what create returned.
int CreateTempName(const std::string& strTarget, std::string& strTempPath,
                   const std::function<int(const char*)>& create) {
  static std::atomic<uint64_t> s_nCount{0};
  const std::filesystem::path prefix =
      std::filesystem::path(strTarget).parent_path() / TempPrefix(strTarget);
  for (int nAttempt = 0; nAttempt < kTempAttempts; ++nAttempt) {
    uint64_t n = static_cast<uint64_t>(::getpid()) * 1000003u + ++s_nCount +
                 static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    std::string strSuffix;
    for (size_t i = 0; i < kTempSuffixLength; ++i, n /= kTempLetters.size()) {
      strSuffix += kTempLetters[n % kTempLetters.size()];
    }
    strTempPath = prefix.string() + strSuffix;
    const int nResult = create(strTempPath.c_str());
    if (nResult >= 0 || errno != EEXIST) {
      return nResult;
    }
  }
  errno = EEXIST;
  return -1;
}

// The path through which the system names an open file, while it has one.
std::string DescriptorPath(int fd) {
  return "/proc/self/fd/" + std::to_string(fd);
}

// A file without a name in the target's folder, created as the user creates
// files (the system takes the umask from the mode asked), or -1 where the
// system cannot make one or could not give it a name later.
int CreateUnnamed(const std::string& strTarget) {
#ifdef O_TMPFILE
  if (!g_bUnnamedTemps) {
    return -1;
  }
  const int fd = ::open(Folder(strTarget).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (fd >= 0 && ::access(DescriptorPath(fd).c_str(), F_OK) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
#else
  static_cast<void>(strTarget);
  return -1;
#endif
}

// Removes the temporary files that saves of the target killed before their
// end left behind.
void RemoveStaleTemps(const std::string& strTarget) {
  const std::string strPrefix = TempPrefix(strTarget);
  std::error_code error;
  std::vector<std::filesystem::path> stale;
  for (std::filesystem::directory_iterator it(Folder(strTarget), error), end; !error && it != end;
       it.increment(error)) {
    std::error_code kind;
    if (IsTempOf(it->path().filename().string(), strPrefix) &&
        it->symlink_status(kind).type() == std::filesystem::file_type::regular) {
      stale.push_back(it->path());
    }
  }
  for (const std::filesystem::path& path : stale) {
    std::filesystem::remove(path, error);
  }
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
  m_fd = CreateUnnamed(strTarget);
  if (m_fd < 0) {
    m_fd = CreateTempName(strTarget, strTempPath, [](const char* pszPath) {
      return ::open(pszPath, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    });
  }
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

void CDiskFile::SetUnnamedTempsForTesting(bool bUnnamed) {
  g_bUnnamedTemps = bUnnamed;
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
  // Only a file being written, until Commit has closed it.
  if (!m_strTarget.empty() && m_fd >= 0 && ::fsync(m_fd) != 0) {
    throw CFileException(m_strPath, "Cannot write", errno);
  }
}

std::optional<uint64_t> CDiskFile::GetBytesLeft() const {
  return m_nSize > m_nPosition ? m_nSize - m_nPosition : 0;
}

void CDiskFile::Commit() {
  Flush();
  if (m_strTempPath.empty()) {
    LinkTemp();
  }
  const int fd = m_fd;
  m_fd = -1;
  if (::close(fd) != 0) {
    throw CFileException(m_strPath, "Cannot write", errno);
  }
  if (std::rename(m_strTempPath.c_str(), m_strTarget.c_str()) != 0) {
    throw CFileException(m_strPath, "Cannot replace", errno);
  }
  m_strTempPath.clear();
  RemoveStaleTemps(m_strTarget);
}

void CDiskFile::LinkTemp() {
  // A name cannot be linked over an existing file: the file gets a new name
  // of its own, which the rename then takes away.
  const std::string strDescriptor = DescriptorPath(m_fd);
  std::string strTempPath;
  if (CreateTempName(m_strTarget, strTempPath, [&strDescriptor](const char* pszPath) {
        return ::linkat(AT_FDCWD, strDescriptor.c_str(), AT_FDCWD, pszPath, AT_SYMLINK_FOLLOW);
      }) != 0) {
    throw CFileException(m_strPath, "Cannot write", errno);
  }
  m_strTempPath = strTempPath;
}

void CDiskFile::CommitArchive(const std::function<void(CArchive&)>& store) {
  CMemFile memory;
  CArchive ar(&memory, CArchive::store);
  store(ar);
  ar.Close();
  Write(memory.GetBytes().data(), memory.GetBytes().size());
  Commit();
}
