#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace velkor_server {

// One TCP connection, owned: blocking reads for the thread that parses
// messages, whole-message writes from any thread, and ways to wake a blocked
// reader: one that ends reading only, one that ends both directions. A read
// or write that makes no progress for the stall limit gives up, and so does a
// read past the deadline, when there is one. Reads take what the socket has
// into a buffer of the channel, so the bytes of the next message wait there
// for the next read.
class CSocketChannel {
 public:
  CSocketChannel(int nSocket, std::chrono::milliseconds stallLimit);
  CSocketChannel(const CSocketChannel&) = delete;
  CSocketChannel& operator=(const CSocketChannel&) = delete;
  // Discards what the peer sent and nobody read, then closes the socket.
  ~CSocketChannel();

  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds kForever{-1};

  // Waits until the next message begins; false when the peer closed, reading
  // ended, or the time or the deadline ran out (then HasStalled).
  bool WaitForMessage(std::chrono::milliseconds timeout = kForever);
  // Reads up to nCount bytes of a message that has begun; 0 when the peer
  // closed, reading ended, or no byte came within the stall limit or before
  // the deadline (then HasStalled).
  size_t Pull(void* pBuffer, size_t nCount);
  bool HasStalled() const { return m_bStalled; }
  // Reads wait no later than this; none: only the stall limit bounds them.
  void SetDeadline(std::optional<Clock::time_point> deadline) { m_deadline = deadline; }

  // Writes a whole message; messages from several threads never interleave.
  // False when it could not go: the channel is closed for writing or the
  // peer stopped taking bytes.
  bool Send(const std::vector<uint8_t>& bytes);
  // Sends a last message; later ones are refused.
  bool SendLast(const std::vector<uint8_t>& bytes);
  // Ends reading from any thread: a blocked reader returns, later reads give
  // nothing, writes still go out.
  void StopReading();
  // Ends both directions: a blocked reader returns, later writes fail.
  void Shutdown();

 private:
  enum class Readiness { Ready, TimedOut, Failed };

  Readiness WaitFor(short events, std::chrono::milliseconds timeout) const;
  // Reads what the socket has into the empty buffer, waiting at most the
  // timeout and no later than the deadline; false when nothing came.
  bool Fill(std::chrono::milliseconds timeout);
  bool WriteAll(const std::vector<uint8_t>& bytes);

  const int m_nSocket;
  const std::chrono::milliseconds m_stallLimit;
  std::unique_ptr<uint8_t[]> m_buffer;
  size_t m_nBufferPos = 0;
  size_t m_nBufferEnd = 0;
  bool m_bStalled = false;
  std::optional<Clock::time_point> m_deadline;
  std::atomic<bool> m_bReading{true};
  std::mutex m_sendMutex;
  bool m_bWritable = true;
};

}  // namespace velkor_server
