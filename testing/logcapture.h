#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

#include "server/serverlog.h"

namespace velkor_server {

// Keeps the server's log lines, from any thread, while it lives; then the
// log goes where it went before.
class CLogCapture {
 public:
  CLogCapture()
      : m_previous(SetLogSink([this](const std::string& strLine) {
          {
            const std::lock_guard lock(m_mutex);
            m_strText += strLine + "\n";
          }
          m_added.notify_all();
        })) {}
  CLogCapture(const CLogCapture&) = delete;
  CLogCapture& operator=(const CLogCapture&) = delete;
  ~CLogCapture() { SetLogSink(std::move(m_previous)); }

  // Every line so far, each ending in a line feed.
  std::string GetText() const {
    const std::lock_guard lock(m_mutex);
    return m_strText;
  }
  bool Contains(const std::string& strPart) const {
    return GetText().find(strPart) != std::string::npos;
  }
  // The length of the text so far: where the lines to come begin.
  size_t GetLength() const {
    const std::lock_guard lock(m_mutex);
    return m_strText.size();
  }
  // Waits until a line after nFrom holds the part; false when none has after
  // a generous time, so that a test fails instead of hanging.
  bool WaitFor(const std::string& strPart, size_t nFrom = 0) {
    std::unique_lock lock(m_mutex);
    return m_added.wait_for(lock, std::chrono::seconds(60),
                            [&] { return m_strText.find(strPart, nFrom) != std::string::npos; });
  }

 private:
  mutable std::mutex m_mutex;
  std::condition_variable m_added;
  std::string m_strText;
  LogSink m_previous;
};

}  // namespace velkor_server
