/*
 * Runs a CMiningServer on its own QThread, bound to a free loopback port, so that a test can
 * start, query and stop it from another thread. Calls into the server go through blocking queued
 * invocations, so they run on the server's thread while the caller waits.
 */
#include "server/serverthread.h"

#include <stdexcept>

#include "server/miningserver.h"
#include "server/testapplication.h"

namespace velkor_server {

namespace {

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
  // Blocking, so the local bListening has been written on the server thread before invokeMethod
  // returns.
  QMetaObject::invokeMethod(
      m_pServer, [this, &bListening] { bListening = m_pServer->Start(); },
      Qt::BlockingQueuedConnection);
  if (!bListening) {
    m_pServer->deleteLater();
    m_thread.quit();
    m_thread.wait();
    throw std::runtime_error("the server does not listen");
  }
  m_nPort = m_pServer->serverPort();
}

CServerThread::~CServerThread() {
  m_pServer->deleteLater();
  m_thread.quit();
  m_thread.wait();
}

void CServerThread::Shutdown() {
  QMetaObject::invokeMethod(
      m_pServer, [this] { m_pServer->Shutdown(); }, Qt::BlockingQueuedConnection);
}

}  // namespace velkor_server
