#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/models/wiremessage.h"
#include "core/platform/streamfile.h"

// Parses the messages of one connection while their bytes arrive, each in one
// pass, so that whoever feeds the bytes (a socket's notifications) never waits
// for a message to be complete. The parse runs on a thread of the parser's,
// which exists only while there are bytes to parse: it reads a message as its
// bytes come in, and a message whose next byte does not come within the stall
// limit fails. Bytes after one message start the next. A failed message is
// the last one read: the rest of a broken message cannot be told from the
// next, so every byte that has come or comes later is dropped, and only the
// end of the stream is still reported.
//
// Feed, FeedEnd and the destructor are called from one thread; Take and the
// queries from any. The notification runs on the parser's thread, never while
// a lock of the parser is held.
class CWireParser {
 public:
  // What the stream brought, in its order.
  struct Outcome {
    enum class Kind {
      message,    // a whole message
      malformed,  // bytes that are not a message the limits accept
      stalled,    // a message that stopped arriving
      cut,        // a message that the end of the stream cut short
      ended,      // the end of the stream: nothing follows
    };
    Kind kind = Kind::ended;
    std::optional<CWireMessage> message;
    std::string strReason;  // why a message failed
  };

  using Notify = std::function<void()>;

  // onOutcome is told each time an outcome is ready to be taken.
  CWireParser(const CWireLimits& limits, std::chrono::milliseconds stallLimit, Notify onOutcome);
  CWireParser(const CWireParser&) = delete;
  CWireParser& operator=(const CWireParser&) = delete;
  // Stops the parse; a message still arriving is dropped without an outcome.
  ~CWireParser();

  void Feed(const void* pBytes, size_t nCount);
  // The stream has ended: what was fed is parsed, then Kind::ended follows.
  void FeedEnd();

  // The next outcome, in the stream's order; none while none is ready.
  std::optional<Outcome> Take();
  // Whether the end of the stream was fed.
  bool HasEnded() const;

 private:
  void Run();
  // Reads the next message; after a failure nothing more is read.
  Outcome Parse();
  // The stream file's pull: the bytes fed, waiting for them within the stall
  // limit; 0 when the stream ended, stalled or the parser stops.
  size_t Pull(void* pBuffer, size_t nCount);
  // Starts the thread unless it runs; with the lock held.
  bool NeedsThread();
  void StartThread();
  bool HasBytes() const;

  const CWireLimits m_limits;
  const std::chrono::milliseconds m_stallLimit;
  const Notify m_onOutcome;
  CStreamFile m_file;  // the parser's thread alone reads it

  mutable std::mutex m_mutex;
  std::condition_variable m_wake;  // bytes, the end or stop for the parse
  std::deque<std::vector<uint8_t>> m_chunks;
  size_t m_nChunkPos = 0;  // bytes of the front chunk already read
  std::chrono::steady_clock::time_point m_lastByte;
  std::deque<Outcome> m_outcomes;
  bool m_bEnded = false;
  bool m_bEndReported = false;
  bool m_bFailed = false;  // a message failed: what is fed is dropped
  // Why the last pull gave nothing.
  enum class PullEnd { none, stalled, ended } m_pullEnd = PullEnd::none;
  bool m_bStopping = false;
  bool m_bRunning = false;
  std::thread m_thread;
};
