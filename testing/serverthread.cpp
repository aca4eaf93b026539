/*
 * Runs the mining server on its own Qt thread, listening on a free loopback port, and makes calls
 * into it on that thread through queued invocations. The constructor blocks until Start has run
 * there, and stops the thread before throwing when it fails. CHold parks that thread on a promise
 * until the hold is destroyed.
 */
#include "testing/serverthread.h"

#include <stdexcept>

#include "server/miningserver.h"
#include "testing/testapplication.h"

namespace velkor_server {

namespace {

// Port 0 lets the system choose a free port; GetPort reads the chosen one once the server listens.
CServerSettings OnFreeLoopbackPort(CServerSettings settings) {
  settings.address = QHostAddress(QHostAddress::LocalHost);
  settings.nPort = 0;
  return settings;
}

}  // namespace

CServerThread::CServerThread(CServerSettings settings)
    : m_pServer((EnsureApplication(), new CMiningServer(OnFreeLoopbackPort(std::move(settings))))) {
  m_pServer->moveToThread(&m_thread);
  m_thread.start();
  bool bListening = false;
  // The blocking connection waits until Start has run on the server thread, which is why capturing
  // the local bListening by reference is valid.
  QMetaObject::invokeMethod(
      m_pServer, [this, &bListening] { bListening = m_pServer->Start(); },
      Qt::BlockingQueuedConnection);
  if (!bListening) {
    m_pServer->deleteLater();
    m_thread.quit();
    m_thread.wait();
    throw std::runtime_error("the server does not listen");
  }
  m_nPort = m_pServer->GetPort();
}

CServerThread::~CServerThread() {
  m_pServer->deleteLater();
  m_thread.quit();
  m_thread.wait();
}

CServerThread::CHold::CHold(CServerThread& thread) {
  std::future<void> held = m_held.get_future();
  QMetaObject::invokeMethod(
      thread.m_pServer,
      [this, release = m_release.get_future()] {
        m_held.set_value();
        release.wait();
      },
      Qt::QueuedConnection);
  // Returns only once the server thread runs the lambda, which then blocks until the hold's
  // destructor sets m_release.
  held.wait();
}

void CServerThread::Shutdown() {
  QMetaObject::invokeMethod(
      m_pServer, [this] { m_pServer->Shutdown(); }, Qt::BlockingQueuedConnection);
}

}  // namespace velkor_server
