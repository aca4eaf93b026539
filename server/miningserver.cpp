#include "server/miningserver.h"

#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "server/serverlog.h"
#include "server/userstore.h"

namespace velkor_server {

namespace {

// Descriptors the process needs besides its connections: the listening
// socket, the standard streams, the users file, the event loop's own.
constexpr rlim_t kSpareDescriptors = 64;
// Connections accepted in one go before the event loop has its turn.
constexpr int kAcceptsAtOnce = 256;

std::string EndPoint(const QHostAddress& address, quint16 nPort) {
  const QString strHost = address.protocol() == QAbstractSocket::IPv6Protocol
                              ? "[" + address.toString() + "]"
                              : address.toString();
  return strHost.toStdString() + ":" + std::to_string(nPort);
}

// Whether accepting may go on after the error: the call was interrupted, or
// the connection it was taking had already failed (Linux passes on the
// network errors of a pending connection), which costs only that one.
bool MayAcceptNext(int nError) {
  switch (nError) {
    case EINTR:
    case ECONNABORTED:
    case EPROTO:
    case EPERM:  // a firewall rule refused it
    case ENETDOWN:
    case ENETUNREACH:
    case ENONET:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ENOPROTOOPT:
    case EOPNOTSUPP:
      return true;
    default:
      return false;
  }
}

QHostAddress PeerAddress(int nSocket) {
  sockaddr_storage address{};
  socklen_t nLength = sizeof address;
  if (getpeername(nSocket, reinterpret_cast<sockaddr*>(&address), &nLength) != 0) {
    return {};
  }
  QHostAddress peer(reinterpret_cast<const sockaddr*>(&address));
  // A dual-stack socket shows IPv4 peers as mapped IPv6 addresses.
  bool bIPv4 = false;
  const quint32 nIPv4 = peer.toIPv4Address(&bIPv4);
  return bIPv4 ? QHostAddress(nIPv4) : peer;
}

}  // namespace

CMiningServer::CMiningServer(CServerSettings settings)
    : m_settings(std::move(settings)),
      m_pUsers(m_settings.strUsersFile.empty()
                   ? nullptr
                   : std::make_unique<const CUserStore>(m_settings.strUsersFile)),
      m_loginGuard(m_settings.loginDelay),
      m_context{m_settings, m_pUsers.get(), m_loginGuard} {
  m_acceptRetry.setSingleShot(true);
  m_acceptRetry.callOnTimeout(this, [this] { ResumeAccepting(); });
}

CMiningServer::~CMiningServer() {
  Shutdown();
}

bool CMiningServer::Start() {
  CheckDescriptorLimit();
  // Bursts of connects wait in the kernel's queue rather than being dropped.
  m_listener.setListenBacklogSize(kListenBacklog);
  if (!m_listener.listen(m_settings.address, m_settings.nPort)) {
    Log("Cannot listen on " + EndPoint(m_settings.address, m_settings.nPort) + ": " +
        m_listener.errorString().toStdString());
    return false;
  }
  m_listener.pauseAccepting();
  m_nListening = static_cast<int>(m_listener.socketDescriptor());
  m_pAcceptor = std::make_unique<QSocketNotifier>(m_nListening, QSocketNotifier::Read);
  connect(m_pAcceptor.get(), &QSocketNotifier::activated, this, [this] { Accept(); });
  Log("Listening on " + EndPoint(m_listener.serverAddress(), m_listener.serverPort()));
  if (m_pUsers == nullptr) {
    Log("No users file: only clients on this machine can learn");
  } else if (!m_listener.serverAddress().isLoopback()) {
    // The workbench sends its password as typed, without encryption.
    Log("Logins arrive unencrypted: serve other machines on a trusted network only");
  }
  return true;
}

void CMiningServer::CheckDescriptorLimit() const {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) {
    return;
  }
  const rlim_t nNeeded = static_cast<rlim_t>(m_settings.nMaxConnections) + kSpareDescriptors;
  if (limit.rlim_cur < nNeeded) {
    rlimit raised = limit;
    raised.rlim_cur = std::min(nNeeded, limit.rlim_max);
    if (setrlimit(RLIMIT_NOFILE, &raised) == 0) {
      limit = raised;
    }
  }
  if (limit.rlim_cur < nNeeded) {
    Log("The descriptor limit of " + std::to_string(limit.rlim_cur) + " allows fewer than " +
        std::to_string(m_settings.nMaxConnections) + " connections (ulimit -n)");
  }
}

void CMiningServer::Shutdown() {
  m_acceptRetry.stop();
  m_pAcceptor.reset();
  if (m_listener.isListening()) {
    m_listener.close();
    Log("Shutting down");
  }
  // Every reader says goodbye on its own thread, so one client that does not
  // read cannot hold up the others.
  for (const auto& [nId, connection] : m_connections) {
    connection.pConnection->SayGoodbye();
  }
  m_connections.clear();
  m_addresses.clear();
}

bool CMiningServer::Admit(const std::string& strAddress) {
  if (static_cast<int>(m_connections.size()) >= m_settings.nMaxConnections) {
    if (m_nRefused++ == 0) {
      Log("Refusing connections: " + std::to_string(m_connections.size()) +
          " are open, the most allowed");
    }
    return false;
  }
  if (strAddress.empty()) {
    return true;
  }
  AddressCount& count = m_addresses[strAddress];
  if (count.nOpen >= m_settings.nMaxPerAddress) {
    if (count.nRefused++ == 0) {
      Log("Refusing connections from " + strAddress + ": " + std::to_string(count.nOpen) +
          " are open, the most from one address");
    }
    return false;
  }
  ++count.nOpen;
  return true;
}

void CMiningServer::Accept() {
  for (int i = 0; i < kAcceptsAtOnce && m_pAcceptor != nullptr; ++i) {
    const int nSocket = accept4(m_nListening, nullptr, nullptr, SOCK_CLOEXEC);
    if (nSocket != -1) {
      if (m_bCannotAccept) {
        m_bCannotAccept = false;
        Log("Accepting connections again");
      }
      Serve(nSocket);
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      return;
    } else if (!MayAcceptNext(errno)) {
      StopAccepting(errno);
      return;
    }
  }
}

void CMiningServer::Serve(int nSocket) {
  const QHostAddress peer = PeerAddress(nSocket);
  if (peer.isNull()) {
    // The peer reset the connection before it was accepted: nobody to serve,
    // and no address to count it against.
    close(nSocket);
    return;
  }
  const bool bLocal = m_settings.bTrustLoopback && peer.isLoopback();
  const std::string strAddress = bLocal ? std::string() : peer.toString().toStdString();
  if (!Admit(strAddress)) {
    close(nSocket);
    return;
  }
  const int nId = ++m_nLastId;
  std::unique_ptr<CServerConnection> pConnection;
  try {
    pConnection = std::make_unique<CServerConnection>(
        nId, nSocket, peer, bLocal, m_context, [this](int nFinished) {
          QMetaObject::invokeMethod(
              this, [this, nFinished] { Remove(nFinished); }, Qt::QueuedConnection);
        });
    pConnection->Start();
  } catch (const std::exception& e) {
    Log("Cannot serve another client: " + std::string(e.what()));
    if (pConnection == nullptr) {
      close(nSocket);
    }
    pConnection.reset();
    Release(strAddress);
    return;
  }
  m_connections.emplace(nId, Connection{std::move(pConnection), strAddress});
}

void CMiningServer::Remove(int nId) {
  const auto found = m_connections.find(nId);
  if (found == m_connections.end()) {
    return;
  }
  const std::string strAddress = found->second.strAddress;
  m_connections.erase(found);
  Release(strAddress);
}

void CMiningServer::Release(const std::string& strAddress) {
  if (m_nRefused > 0 && static_cast<int>(m_connections.size()) < m_settings.nMaxConnections) {
    Log("Accepting connections again; refused " + std::to_string(m_nRefused) + " meanwhile");
    m_nRefused = 0;
  }
  if (const auto count = m_addresses.find(strAddress); count != m_addresses.end()) {
    if (count->second.nRefused > 0) {
      Log("Accepting connections from " + strAddress + " again; refused " +
          std::to_string(count->second.nRefused) + " meanwhile");
      count->second.nRefused = 0;
    }
    if (--count->second.nOpen == 0) {
      m_addresses.erase(count);
    }
  }
  // A descriptor has come free.
  if (m_bCannotAccept) {
    ResumeAccepting();
  }
}

// Out of descriptors, the type check of virtual calls in the test build
// cannot get the descriptors it needs and would report every call as bad:
// neither this nor the retry checks them.
__attribute__((no_sanitize("vptr"))) void CMiningServer::StopAccepting(int nError) {
  m_pAcceptor->setEnabled(false);
  if (!m_bCannotAccept) {
    m_bCannotAccept = true;
    Log("Cannot accept connections: " + std::generic_category().message(nError) +
        "; trying again in " + Duration(m_settings.acceptRetry) + " or when a connection closes");
  }
  m_acceptRetry.start(m_settings.acceptRetry);
}

__attribute__((no_sanitize("vptr"))) void CMiningServer::ResumeAccepting() {
  m_acceptRetry.stop();
  if (m_pAcceptor != nullptr) {
    m_pAcceptor->setEnabled(true);
  }
}

}  // namespace velkor_server
