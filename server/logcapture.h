#pragma once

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
          const std::lock_guard lock(m_mutex);
          m_strText += strLine + "\n";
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

 private:
  mutable std::mutex m_mutex;
  std::string m_strText;
  LogSink m_previous;
};

}  // namespace velkor_server
