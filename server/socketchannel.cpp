/*
 * Implements a non-blocking TCP channel in which every read and write first waits in poll, so no
 * call blocks longer than its timeout. Reads go through Fill, which refills the channel's 64 KiB
 * buffer from the socket. Pull and WaitForMessage hand out buffered bytes before they read the
 * socket again. Writes go through WriteAll under the send mutex, and once m_bWritable is false
 * every later send is refused. StopReading and Shutdown wake a reader blocked in poll by shutting
 * the socket down.
 */
#include "server/socketchannel.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace velkor_server {

namespace {

constexpr size_t kBufferSize = 65536;

}  // namespace

CSocketChannel::CSocketChannel(int nSocket, std::chrono::milliseconds stallLimit)
    : m_nSocket(nSocket),
      m_stallLimit(stallLimit),
      // Left unset: an idle connection touches none of its pages.
      m_buffer(std::make_unique_for_overwrite<uint8_t[]>(kBufferSize)) {
  // Every call waits in poll first, so a partial write or an empty read
  // never blocks past the stall limit.
  const int nFlags = fcntl(m_nSocket, F_GETFL);
  // When fcntl cannot read the flags, the socket is left as it is, so -1 is never written back as
  // a set of flags.
  if (nFlags != -1) {
    fcntl(m_nSocket, F_SETFL, nFlags | O_NONBLOCK);
  }
  const int nNoDelay = 1;
  // TCP_NODELAY turns off Nagle's algorithm, so small messages go out at once instead of waiting
  // to be merged.
  setsockopt(m_nSocket, IPPROTO_TCP, TCP_NODELAY, &nNoDelay, sizeof nNoDelay);
}

CSocketChannel::~CSocketChannel() {
  // Closing with unread bytes would reset the connection and could cost the
  // peer the last message it has not read yet.
  char buffer[4096];
  // MSG_DONTWAIT keeps the drain from blocking: it stops at the first empty read, end of stream or
  // error.
  while (recv(m_nSocket, buffer, sizeof buffer, MSG_DONTWAIT) > 0) {
  }
  close(m_nSocket);
}

CSocketChannel::Readiness CSocketChannel::WaitFor(short events,
                                                  std::chrono::milliseconds timeout) const {
  pollfd entry{m_nSocket, events, 0};
  // A negative timeout such as kForever becomes -1, which poll takes as no limit.
  const int nTimeout = timeout.count() < 0 ? -1 : static_cast<int>(timeout.count());
  for (;;) {
    const int nReady = poll(&entry, 1, nTimeout);
    if (nReady > 0) {
      return Readiness::Ready;
    }
    if (nReady == 0) {
      return Readiness::TimedOut;
    }
    // A signal that interrupts poll retries it with the full timeout again; any other error gives
    // Failed.
    if (errno != EINTR) {
      return Readiness::Failed;
    }
  }
}

bool CSocketChannel::Fill(std::chrono::milliseconds timeout) {
  if (m_deadline.has_value()) {
    // The time left before the deadline, rounded up to whole milliseconds and never negative. For
    // example, 2.3 ms left waits 3 ms, and a passed deadline gives 0, so poll returns at once.
    const auto left =
        std::max(std::chrono::ceil<std::chrono::milliseconds>(*m_deadline - Clock::now()),
                 std::chrono::milliseconds(0));
    // A forever timeout takes the deadline's remainder, and a finite one takes the smaller of the
    // two: 500 ms against 120 ms left waits 120 ms.
    timeout = timeout < std::chrono::milliseconds(0) ? left : std::min(timeout, left);
  }
  for (;;) {
    if (!m_bReading) {
      return false;
    }
    const Readiness readiness = WaitFor(POLLIN, timeout);
    // m_bReading is checked again because StopReading may have run while poll waited. Only a
    // timeout counts as a stall, not an error or a stop.
    if (readiness != Readiness::Ready || !m_bReading) {
      m_bStalled = readiness == Readiness::TimedOut;
      return false;
    }
    const ssize_t nRead = recv(m_nSocket, m_buffer.get(), kBufferSize, 0);
    // A successful read restarts the buffer from position 0, so Fill must run only after the
    // buffer has been used up.
    if (nRead > 0) {
      m_nBufferPos = 0;
      m_nBufferEnd = static_cast<size_t>(nRead);
      return true;
    }
    // 0 means the peer closed. EAGAIN, EWOULDBLOCK and EINTR loop back to poll.
    if (nRead == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
      return false;
    }
  }
}

bool CSocketChannel::WaitForMessage(std::chrono::milliseconds timeout) {
  m_bStalled = false;
  // Clears the stall flag so that HasStalled reports only this wait. Bytes already in the buffer
  // count as the start of a message without touching the socket.
  return m_nBufferPos < m_nBufferEnd || Fill(timeout);
}

size_t CSocketChannel::Pull(void* pBuffer, size_t nCount) {
  // Only an empty buffer reads the socket, and it then waits at most the stall limit.
  if (m_nBufferPos == m_nBufferEnd && !Fill(m_stallLimit)) {
    return 0;
  }
  // Gives at most what the buffer holds, so a caller may get fewer bytes than it asked for and
  // must loop.
  const size_t n = std::min(nCount, m_nBufferEnd - m_nBufferPos);
  std::memcpy(pBuffer, m_buffer.get() + m_nBufferPos, n);
  m_nBufferPos += n;
  return n;
}

bool CSocketChannel::WriteAll(const std::vector<uint8_t>& bytes) {
  size_t nDone = 0;
  while (m_bWritable && nDone < bytes.size()) {
    // MSG_NOSIGNAL keeps a write to a closed peer from raising SIGPIPE; the call fails with an
    // error instead.
    const ssize_t nSent = send(m_nSocket, bytes.data() + nDone, bytes.size() - nDone, MSG_NOSIGNAL);
    if (nSent > 0) {
      nDone += static_cast<size_t>(nSent);
    } else if (nSent < 0 && errno == EINTR) {
      continue;
    } else if (nSent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // A full send buffer waits up to the stall limit for room; when no room comes in time, the
      // channel is closed for writing.
      if (WaitFor(POLLOUT, m_stallLimit) != Readiness::Ready) {
        m_bWritable = false;
      }
    } else {
      m_bWritable = false;
    }
  }
  return m_bWritable;
}

bool CSocketChannel::Send(const std::vector<uint8_t>& bytes) {
  const std::lock_guard lock(m_sendMutex);
  return WriteAll(bytes);
}

bool CSocketChannel::SendLast(const std::vector<uint8_t>& bytes) {
  const std::lock_guard lock(m_sendMutex);
  const bool bSent = WriteAll(bytes);
  // Set after the write and under the lock, so a Send waiting behind it finds the channel closed.
  m_bWritable = false;
  return bSent;
}

void CSocketChannel::StopReading() {
  m_bReading = false;
  // Wakes a reader in poll: the socket reads as ended from now on.
  shutdown(m_nSocket, SHUT_RD);
}

void CSocketChannel::Shutdown() {
  shutdown(m_nSocket, SHUT_RDWR);
}

}  // namespace velkor_server
