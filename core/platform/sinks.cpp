/*
 * Holds the three report outlets as function-local statics behind one shared mutex. Each report
 * copies its sink under the lock and calls the copy after releasing it. Each setter swaps in the
 * new sink under the same lock and hands back the old one.
 */
#include "core/platform/sinks.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace {

std::mutex& SinkMutex() {
  static std::mutex mutex;
  return mutex;
}

MessageBoxSink& MessageBoxSlot() {
  static MessageBoxSink sink;
  return sink;
}

TraceSink& TraceSlot() {
  static TraceSink sink;
  return sink;
}

AssertSink& AssertSlot() {
  static AssertSink sink;
  return sink;
}

template <typename Sink>
Sink Current(Sink& slot) {
  const std::lock_guard lock(SinkMutex());
  // Returns a copy, so the sink runs without the lock held and a concurrent replacement cannot
  // destroy it mid-call.
  return slot;
}

template <typename Sink>
Sink Replace(Sink& slot, Sink sink) {
  const std::lock_guard lock(SinkMutex());
  std::swap(slot, sink);
  return sink;
}

}  // namespace

MessageAnswer ShowMessage(const std::string& strText, MessageButtons buttons, MessageIcon icon) {
  if (const MessageBoxSink sink = Current(MessageBoxSlot())) {
    return sink(strText, buttons, icon);
  }
  std::fprintf(stderr, "%s\n", strText.c_str());
  // With no sink, Ok buttons answer Ok and YesNoCancel answers Cancel.
  return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
}

void Trace(const std::string& strText) {
  if (const TraceSink sink = Current(TraceSlot())) {
    sink(strText);
    return;
  }
#ifndef NDEBUG
  std::fputs(strText.c_str(), stderr);
#endif
}

void AssertFailed(const char* pszFile, int nLine, const char* pszExpression) {
  if (const AssertSink sink = Current(AssertSlot())) {
    sink(pszFile, nLine, pszExpression);
    // An installed sink may return, and then the caller carries on past the failed check.
    return;
  }
  std::fprintf(stderr, "Assertion failed: %s, file %s, line %d\n", pszExpression, pszFile, nLine);
  std::abort();
}

MessageBoxSink SetMessageBoxSink(MessageBoxSink sink) {
  return Replace(MessageBoxSlot(), std::move(sink));
}

TraceSink SetTraceSink(TraceSink sink) {
  return Replace(TraceSlot(), std::move(sink));
}

AssertSink SetAssertSink(AssertSink sink) {
  return Replace(AssertSlot(), std::move(sink));
}
