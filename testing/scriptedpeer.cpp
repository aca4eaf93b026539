#include "testing/scriptedpeer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

#include "core/models/connectionobject.h"
#include "core/platform/archive.h"
#include "core/platform/memfile.h"
#include "core/platform/obarray.h"

namespace testing_support {

Bytes MessageBytes(int32_t nCode, std::initializer_list<const CObject*> payload) {
  CConnectionObject header;
  header.SetCode(nCode);
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  ar.WriteCount(payload.size() + 1);
  ar.WriteObject(&header);
  for (const CObject* pObject : payload) {
    ar.WriteObject(pObject);
  }
  ar.Close();
  return file.GetBytes();
}

ScriptedPeer::ScriptedPeer() {
  m_listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t nLength = sizeof(address);
  if (m_listenFd < 0 || ::bind(m_listenFd, reinterpret_cast<sockaddr*>(&address), nLength) != 0 ||
      ::listen(m_listenFd, 8) != 0 ||
      ::getsockname(m_listenFd, reinterpret_cast<sockaddr*>(&address), &nLength) != 0 ||
      ::pipe2(m_wakeFds, O_CLOEXEC) != 0) {
    throw std::runtime_error("the scripted peer cannot listen");
  }
  m_nPort = ntohs(address.sin_port);
  m_thread = std::thread([this] { Serve(); });
}

ScriptedPeer::~ScriptedPeer() {
  const char stop = 0;
  [[maybe_unused]] const ssize_t n = ::write(m_wakeFds[1], &stop, 1);
  m_thread.join();
  for (const Connection& connection : m_connections) {
    if (connection.fd >= 0) {
      ::close(connection.fd);
    }
  }
  ::close(m_listenFd);
  ::close(m_wakeFds[0]);
  ::close(m_wakeFds[1]);
}

void ScriptedPeer::Serve() {
  for (;;) {
    std::vector<pollfd> fds = {{m_wakeFds[0], POLLIN, 0}, {m_listenFd, POLLIN, 0}};
    std::vector<int> indices;
    {
      const std::lock_guard lock(m_mutex);
      for (size_t i = 0; i < m_connections.size(); ++i) {
        if (m_connections[i].fd >= 0) {
          fds.push_back({m_connections[i].fd, POLLIN, 0});
          indices.push_back(static_cast<int>(i));
        }
      }
    }
    if (::poll(fds.data(), fds.size(), -1) < 0) {
      continue;
    }
    if (fds[0].revents != 0) {
      return;
    }
    if (fds[1].revents != 0) {
      Accept();
    }
    for (size_t i = 2; i < fds.size(); ++i) {
      if (fds[i].revents == 0) {
        continue;
      }
      const std::lock_guard lock(m_mutex);
      Connection& connection = m_connections[static_cast<size_t>(indices[i - 2])];
      if (!Receive(connection, indices[i - 2])) {
        ::close(connection.fd);
        connection.fd = -1;
      }
    }
  }
}

void ScriptedPeer::Accept() {
  const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
  if (fd >= 0) {
    const std::lock_guard lock(m_mutex);
    m_connections.push_back({fd, {}});
  }
}

bool ScriptedPeer::Receive(Connection& connection, int nConnection) {
  uint8_t buffer[65536];
  const ssize_t nRead = ::recv(connection.fd, buffer, sizeof(buffer), 0);
  if (nRead <= 0) {
    return false;
  }
  connection.pending.insert(connection.pending.end(), buffer, buffer + nRead);
  // Every whole message at the front; a message still arriving fails to load.
  for (;;) {
    CMemFile file(connection.pending);
    CObArray objects;
    try {
      CArchive ar(&file, CArchive::load);
      objects.Serialize(ar);
      const size_t nUsed = connection.pending.size() - static_cast<size_t>(ar.GetBytesLeft());
      Message message;
      message.nConnection = nConnection;
      message.bytes.assign(connection.pending.begin(),
                           connection.pending.begin() + static_cast<std::ptrdiff_t>(nUsed));
      for (CObject* pObject : objects) {
        message.objects.emplace_back(pObject);
      }
      if (const auto* pHeader = message.Element<CConnectionObject>(0)) {
        message.nCode = pHeader->GetCode();
      }
      connection.pending.erase(connection.pending.begin(),
                               connection.pending.begin() + static_cast<std::ptrdiff_t>(nUsed));
      const int32_t nCode = message.nCode;
      m_messages.push_back(std::move(message));
      if (auto found = m_answers.find(nCode); found != m_answers.end() && !found->second.empty()) {
        SendTo(connection.fd, found->second.front());
        found->second.pop_front();
      }
    } catch (const CArchiveException&) {
      return true;
    }
  }
}

void ScriptedPeer::SendTo(int fd, const Bytes& bytes) {
  size_t nDone = 0;
  while (nDone < bytes.size()) {
    const ssize_t n = ::send(fd, bytes.data() + nDone, bytes.size() - nDone, MSG_NOSIGNAL);
    if (n <= 0) {
      return;
    }
    nDone += static_cast<size_t>(n);
  }
}

void ScriptedPeer::AnswerTo(int32_t nCode, Bytes reply) {
  const std::lock_guard lock(m_mutex);
  m_answers[nCode].push_back(std::move(reply));
}

void ScriptedPeer::Send(const Bytes& bytes) {
  const std::lock_guard lock(m_mutex);
  if (!m_connections.empty() && m_connections.back().fd >= 0) {
    SendTo(m_connections.back().fd, bytes);
  }
}

void ScriptedPeer::CloseConnection() {
  const std::lock_guard lock(m_mutex);
  if (!m_connections.empty() && m_connections.back().fd >= 0) {
    ::shutdown(m_connections.back().fd, SHUT_RDWR);
  }
}

int ScriptedPeer::GetConnectionCount() const {
  const std::lock_guard lock(m_mutex);
  return static_cast<int>(m_connections.size());
}

size_t ScriptedPeer::GetMessageCount() const {
  const std::lock_guard lock(m_mutex);
  return m_messages.size();
}

ScriptedPeer::Message ScriptedPeer::GetMessage(size_t i) const {
  const std::lock_guard lock(m_mutex);
  return m_messages.at(i);
}

std::vector<int32_t> ScriptedPeer::GetCodes() const {
  const std::lock_guard lock(m_mutex);
  std::vector<int32_t> codes;
  for (const Message& message : m_messages) {
    codes.push_back(message.nCode);
  }
  return codes;
}

}  // namespace testing_support
