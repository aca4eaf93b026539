/*
 * Delivers SIGINT and SIGTERM through a signalfd that a Qt socket notifier watches, so the
 * callback runs from the event loop rather than in a signal handler. BlockSignals must be called
 * first so the signals stay pending for the descriptor instead of taking their default action. If
 * the descriptor cannot be made, the constructor unblocks them so their default handling applies
 * again.
 */
#include "server/signalwatcher.h"

#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace velkor_server {

namespace {

sigset_t WatchedSignals() {
  sigset_t watched;
  sigemptyset(&watched);
  sigaddset(&watched, SIGINT);
  sigaddset(&watched, SIGTERM);
  return watched;
}

}  // namespace

void CSignalWatcher::BlockSignals() {
  const sigset_t watched = WatchedSignals();
  pthread_sigmask(SIG_BLOCK, &watched, nullptr);
}

void CSignalWatcher::UnblockSignals() {
  const sigset_t watched = WatchedSignals();
  pthread_sigmask(SIG_UNBLOCK, &watched, nullptr);
}

CSignalWatcher::CSignalWatcher(std::function<void(int nSignal)> onSignal)
    : m_onSignal(std::move(onSignal)) {
  const sigset_t watched = WatchedSignals();
  // Nonblocking, so the loop in ReadSignal ends when no signal is pending instead of stalling the
  // event loop.
  m_nDescriptor = signalfd(-1, &watched, SFD_NONBLOCK | SFD_CLOEXEC);
  if (m_nDescriptor == -1) {
    UnblockSignals();
    return;
  }
  m_pNotifier = std::make_unique<QSocketNotifier>(m_nDescriptor, QSocketNotifier::Read);
  QObject::connect(m_pNotifier.get(), &QSocketNotifier::activated, [this] { ReadSignal(); });
}

CSignalWatcher::~CSignalWatcher() {
  m_pNotifier.reset();
  if (m_nDescriptor != -1) {
    close(m_nDescriptor);
  }
}

void CSignalWatcher::ReadSignal() {
  signalfd_siginfo info{};
  // Drains every pending signal on one activation; each read returns one whole siginfo record.
  while (read(m_nDescriptor, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
    m_onSignal(static_cast<int>(info.ssi_signo));
  }
}

}  // namespace velkor_server
