#include "synapsor/tracefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>

#include "core/platform/numbers.h"

namespace synapsor {

namespace {

constexpr char kTraceName[] = "temp.txt";
constexpr int kInputDecimals = 6;  // as "%f" writes them
constexpr mode_t kUserOnly = S_IRUSR | S_IWUSR;

// Closes the descriptor when it goes.
class CDescriptor {
 public:
  explicit CDescriptor(int fd) : m_fd(fd) {}
  ~CDescriptor() {
    if (m_fd >= 0) {
      ::close(m_fd);
    }
  }
  CDescriptor(const CDescriptor&) = delete;
  CDescriptor& operator=(const CDescriptor&) = delete;

  int Get() const { return m_fd; }
  // Closes it now; false when the last bytes could not be written.
  bool Close() {
    const int fd = m_fd;
    m_fd = -1;
    return ::close(fd) == 0;
  }

 private:
  int m_fd;
};

bool WriteAll(int fd, const std::string& strText) {
  size_t nDone = 0;
  while (nDone < strText.size()) {
    const ssize_t nWritten = ::write(fd, strText.data() + nDone, strText.size() - nDone);
    if (nWritten < 0 && errno == EINTR) {
      continue;
    }
    if (nWritten <= 0) {
      return false;
    }
    nDone += static_cast<size_t>(nWritten);
  }
  return true;
}

}  // namespace

std::string TraceFilePath() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  if (folder.isEmpty()) {
    return {};
  }
  return QDir(folder).filePath(QString::fromLatin1(kTraceName)).toStdString();
}

bool WriteTrace(const std::vector<double>& inputs) {
  const std::string strPath = TraceFilePath();
  if (strPath.empty() || !QDir().mkpath(QFileInfo(QString::fromStdString(strPath)).path())) {
    return false;
  }
  // Not blocking on a pipe that nobody reads, and never through a link.
  CDescriptor file(
      ::open(strPath.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, kUserOnly));
  struct stat status {};
  if (file.Get() < 0 || ::fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode)) {
    return false;
  }
  // A file left from before may have been readable by others.
  if ((status.st_mode & 07777) != kUserOnly && ::fchmod(file.Get(), kUserOnly) != 0) {
    return false;
  }
  std::string strLine;
  for (const double dInput : inputs) {
    strLine += FormatFixed(dInput, kInputDecimals) + ",";
  }
  strLine += "\n";
  return ::ftruncate(file.Get(), 0) == 0 && WriteAll(file.Get(), strLine) && file.Close();
}

}  // namespace synapsor
