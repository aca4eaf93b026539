#pragma once

#include <QCoreApplication>

namespace velkor_server {

// Event loops and socket notifiers need an application object, which the
// shared test main does not make; the first caller makes one for the process.
inline void EnsureApplication() {
  if (QCoreApplication::instance() == nullptr) {
    static int argc = 1;
    static char szName[] = "server_tests";
    static char* argv[] = {szName, nullptr};
    static const QCoreApplication* const pApplication = new QCoreApplication(argc, argv);
    static_cast<void>(pApplication);
  }
}

}  // namespace velkor_server
