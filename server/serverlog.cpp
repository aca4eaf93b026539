/*
 * Writes log lines under one process-wide mutex. They go to a replaceable sink or, when none is
 * set, to stderr after a local time stamp. Durations and client text are formatted for those
 * lines. The mutex and sink are function-local statics, created on first use.
 */
#include "server/serverlog.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace velkor_server {

namespace {

std::mutex& LogMutex() {
  static std::mutex mutex;
  return mutex;
}

LogSink& SinkSlot() {
  static LogSink sink;
  return sink;
}

std::string TimeStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char szStamp[32];
  std::strftime(szStamp, sizeof szStamp, "%Y-%m-%d %H:%M:%S", &local);
  return szStamp;
}

}  // namespace

void Log(const std::string& strText) {
  const std::lock_guard lock(LogMutex());
  if (const LogSink& sink = SinkSlot()) {
    // The sink runs with the lock held, so a sink that calls Log itself would deadlock.
    sink(strText);
    return;
  }
  const std::string strLine = TimeStamp() + " " + strText + "\n";
  std::fputs(strLine.c_str(), stderr);
}

LogSink SetLogSink(LogSink sink) {
  const std::lock_guard lock(LogMutex());
  // Swapping leaves the old sink in the parameter, which goes back to the caller.
  std::swap(SinkSlot(), sink);
  return sink;
}

std::string Duration(std::chrono::milliseconds time) {
  const auto nMilliseconds = time.count();
  // 10000 ms gives "10 s"; 1500 ms gives "1500 ms".
  return nMilliseconds % 1000 == 0 ? std::to_string(nMilliseconds / 1000) + " s"
                                   : std::to_string(nMilliseconds) + " ms";
}

std::string Quoted(std::string_view text) {
  constexpr size_t kMaxShown = 200;
  std::string strQuoted = "\"";
  for (const char c : text.substr(0, kMaxShown)) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      strQuoted += '\\';
      strQuoted += c;
    } else if (byte < 0x20 || byte == 0x7F) {
      static constexpr char kHex[] = "0123456789abcdef";
      strQuoted += "\\x";
      strQuoted += kHex[byte >> 4];
      strQuoted += kHex[byte & 0xF];
    } else {
      strQuoted += c;
    }
  }
  // A text of exactly 200 bytes ends without the ellipsis; only a longer one gets it.
  strQuoted += text.size() > kMaxShown ? "\"..." : "\"";
  return strQuoted;
}

}  // namespace velkor_server
