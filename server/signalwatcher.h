#pragma once

#include <QSocketNotifier>
#include <functional>
#include <memory>

namespace velkor_server {

// Turns SIGINT and SIGTERM into a call on the thread's event loop, through a
// signal file descriptor: no code runs inside a signal handler.
class CSignalWatcher {
 public:
  // Blocks both signals in the calling thread and in every thread it starts
  // afterwards; call it first thing in main.
  static void BlockSignals();
  // Gives both signals their usual effect again in the calling thread.
  static void UnblockSignals();

  // When the system gives no signal descriptor, the signals are unblocked
  // again in the calling thread and end the program as usual.
  explicit CSignalWatcher(std::function<void(int nSignal)> onSignal);
  CSignalWatcher(const CSignalWatcher&) = delete;
  CSignalWatcher& operator=(const CSignalWatcher&) = delete;
  ~CSignalWatcher();

 private:
  void ReadSignal();

  int m_nDescriptor;
  std::function<void(int)> m_onSignal;
  std::unique_ptr<QSocketNotifier> m_pNotifier;
};

}  // namespace velkor_server
