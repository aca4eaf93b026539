/*
 * Feeds socket bytes into a queue of chunks that a parse thread reads through a CStreamFile whose
 * pull is Pull, so Feed never blocks on a whole message. Run loops over Parse while bytes remain
 * and queues each outcome under the mutex, then calls the notification outside it. Pull blocks
 * until bytes arrive, the stream ends, the stall deadline passes or the parser stops, and it
 * records why it returned nothing so that Parse can classify a failure. After a failure, fed bytes
 * are dropped and only the end is still reported.
 */
#include "core/models/wireparser.h"

#include <algorithm>
#include <cstring>
#include <exception>

#include "core/platform/exception.h"

CWireParser::CWireParser(const CWireLimits& limits, std::chrono::milliseconds stallLimit,
                         Notify onOutcome)
    : m_limits(limits),
      m_stallLimit(stallLimit),
      m_onOutcome(std::move(onOutcome)),
      m_file([this](void* pBuffer, size_t nCount) { return Pull(pBuffer, nCount); }) {}

CWireParser::~CWireParser() {
  {
    const std::lock_guard lock(m_mutex);
    // Setting the flag under the lock means that a waiting Pull sees it once woken and returns 0,
    // so the parse fails fast and Run exits before the join.
    m_bStopping = true;
  }
  m_wake.notify_all();
  if (m_thread.joinable()) {
    m_thread.join();
  }
}

void CWireParser::Feed(const void* pBytes, size_t nCount) {
  if (nCount == 0) {
    return;
  }
  const auto* p = static_cast<const uint8_t*>(pBytes);
  bool bStart = false;
  {
    const std::lock_guard lock(m_mutex);
    // Once a message has failed, bytes are dropped, because nothing after it can be parsed.
    if (m_bFailed) {
      return;
    }
    m_chunks.emplace_back(p, p + nCount);
    // The stall deadline counts from the latest byte fed: with a 500 ms limit and a byte at t,
    // Pull gives up at t + 500 ms.
    m_lastByte = std::chrono::steady_clock::now();
    bStart = NeedsThread();
  }
  // Notifying outside the lock lets the woken Pull take the lock at once.
  m_wake.notify_one();
  if (bStart) {
    StartThread();
  }
}

void CWireParser::FeedEnd() {
  bool bStart = false;
  {
    const std::lock_guard lock(m_mutex);
    m_bEnded = true;
    bStart = NeedsThread();
  }
  m_wake.notify_one();
  if (bStart) {
    StartThread();
  }
}

bool CWireParser::NeedsThread() {
  if (m_bRunning) {
    return false;
  }
  // m_bRunning is set under the lock, so only one caller starts a thread, and Run clears it under
  // the same lock before exiting.
  m_bRunning = true;
  return true;
}

void CWireParser::StartThread() {
  // A thread that ran before has seen nothing left to parse and is ending.
  if (m_thread.joinable()) {
    m_thread.join();
  }
  m_thread = std::thread(&CWireParser::Run, this);
}

bool CWireParser::HasBytes() const {
  return !m_chunks.empty() || m_file.HasUnread();
}

void CWireParser::Run() {
  for (;;) {
    bool bParse = false;
    {
      const std::lock_guard lock(m_mutex);
      // The thread exits when stopping, or when no bytes remain and the end has either not come or
      // has already been reported.
      if (m_bStopping || (!HasBytes() && (!m_bEnded || m_bEndReported))) {
        m_bRunning = false;
        return;
      }
      bParse = HasBytes();
      // Without bytes but with the end fed, one ended outcome is produced, and this flag keeps it
      // from repeating.
      m_bEndReported = !bParse;
    }
    Outcome outcome = bParse ? Parse() : Outcome{};
    {
      const std::lock_guard lock(m_mutex);
      // After a stop, the outcome is discarded and the loop's check at its top ends the thread.
      if (m_bStopping) {
        continue;
      }
      m_outcomes.push_back(std::move(outcome));
    }
    // The notification runs without the lock, so it may call Take.
    m_onOutcome();
  }
}

CWireParser::Outcome CWireParser::Parse() {
  Outcome outcome;
  try {
    outcome.message.emplace(CWireMessage::Read(m_file, m_limits));
    outcome.kind = Outcome::Kind::message;
    return outcome;
  } catch (const CException& e) {
    outcome.strReason = e.GetErrorMessage();
  } catch (const std::exception& e) {
    outcome.strReason = e.what();
  }
  const std::lock_guard lock(m_mutex);
  // m_pullEnd tells whether the read failed because bytes stopped coming or the stream ended,
  // rather than because of the bytes themselves.
  if (m_pullEnd == PullEnd::stalled) {
    outcome.kind = Outcome::Kind::stalled;
    outcome.strReason = "no byte came for " + std::to_string(m_stallLimit.count()) +
                        " ms in the middle of a message";
  } else if (m_pullEnd == PullEnd::ended) {
    outcome.kind = Outcome::Kind::cut;
    outcome.strReason = "the connection ended in the middle of a message";
  } else {
    outcome.kind = Outcome::Kind::malformed;
  }
  m_pullEnd = PullEnd::none;
  // Marking the failure and dropping every queued and buffered byte keeps the remains of a broken
  // message from being read as the next one.
  m_bFailed = true;
  m_chunks.clear();
  m_nChunkPos = 0;
  m_file.DiscardUnread();
  return outcome;
}

size_t CWireParser::Pull(void* pBuffer, size_t nCount) {
  std::unique_lock lock(m_mutex);
  while (m_chunks.empty()) {
    if (m_bStopping) {
      return 0;
    }
    if (m_bEnded) {
      m_pullEnd = PullEnd::ended;
      return 0;
    }
    // The wait is bounded by the time of the last byte, so new bytes move the deadline forward.
    const auto deadline = m_lastByte + m_stallLimit;
    if (std::chrono::steady_clock::now() >= deadline) {
      m_pullEnd = PullEnd::stalled;
      return 0;
    }
    // This wakes on a feed, the end, a stop or the deadline, and the loop re-checks each case.
    m_wake.wait_until(lock, deadline);
  }
  const std::vector<uint8_t>& chunk = m_chunks.front();
  const size_t n = std::min(nCount, chunk.size() - m_nChunkPos);
  std::memcpy(pBuffer, chunk.data() + m_nChunkPos, n);
  m_nChunkPos += n;
  // A chunk read only in part stays at the front with its position remembered for the next pull.
  if (m_nChunkPos == chunk.size()) {
    m_chunks.pop_front();
    m_nChunkPos = 0;
  }
  return n;
}

std::optional<CWireParser::Outcome> CWireParser::Take() {
  const std::lock_guard lock(m_mutex);
  if (m_outcomes.empty()) {
    return std::nullopt;
  }
  Outcome outcome = std::move(m_outcomes.front());
  m_outcomes.pop_front();
  return outcome;
}

bool CWireParser::HasEnded() const {
  const std::lock_guard lock(m_mutex);
  return m_bEnded;
}
