#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

namespace velkor_server {

// The server's log: one line per event on stderr, each after a time stamp.
// Safe to call from any thread. Nothing a client sends as a secret is ever
// passed here.
using LogSink = std::function<void(const std::string& strLine)>;

void Log(const std::string& strText);
// Replaces where the lines go (the line comes without the time stamp); an
// empty function restores stderr. Returns the sink it replaces.
LogSink SetLogSink(LogSink sink);

// A time for a log line: "10 s", or "250 ms" when it is not whole seconds.
std::string Duration(std::chrono::milliseconds time);

// A text from a client, quoted for a log line: control characters and the
// quote itself escaped, at most 200 bytes shown.
std::string Quoted(std::string_view text);

}  // namespace velkor_server
