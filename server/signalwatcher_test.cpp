/*
 * Checks that CSignalWatcher turns a raised SIGTERM and SIGINT into two calls of its callback
 * while the test pumps the event loop. The signals are blocked before the watcher exists and
 * unblocked only after it is destroyed.
 */
#include "server/signalwatcher.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <algorithm>
#include <csignal>
#include <vector>

#include "testing/testapplication.h"

namespace velkor_server {
namespace {

TEST(SignalWatcherTest, TurnsSigintAndSigtermIntoCallsOnTheEventLoop) {
  EnsureApplication();
  CSignalWatcher::BlockSignals();
  std::vector<int> received;
  {
    const CSignalWatcher watcher([&received](int nSignal) { received.push_back(nSignal); });
    // Sent to this thread, which blocks them: they wait for the descriptor.
    raise(SIGTERM);
    raise(SIGINT);
    const QDeadlineTimer deadline(10000);
    // Waits up to ten seconds for both signals. Each pass waits at most 100 ms for an event, so
    // the deadline is checked often.
    while (received.size() < 2 && !deadline.hasExpired()) {
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    }
  }
  CSignalWatcher::UnblockSignals();
  // The descriptor need not report the signals in the order they were raised, so sorted values are
  // compared.
  std::sort(received.begin(), received.end());
  EXPECT_EQ(received, (std::vector<int>{SIGINT, SIGTERM}));
}

}  // namespace
}  // namespace velkor_server
