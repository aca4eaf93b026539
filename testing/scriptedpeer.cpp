/*
 * Runs a loopback TCP server on its own thread that records each client's messages and answers
 * them from queues kept per code. The constructor binds and starts Serve. Serve polls a wake pipe,
 * the listening socket and, while reading is on, every open connection. Accept gives each
 * connection a parser, Receive feeds it bytes, and the parser's callback OnOutcome turns each
 * finished message into a record and sends any queued answer. All shared state sits under m_mutex,
 * which both test calls and the serving thread take.
 */
#include "testing/scriptedpeer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

#include "core/models/connectionobject.h"
#include "core/models/wiremessage.h"
#include "core/models/wireparser.h"

namespace testing_support {

// One accepted connection: its socket, every byte it brought, and the parser
// that reads its messages.
struct ScriptedPeer::Connection {
  // Becomes -1 once the connection has ended and its socket is closed; Send, CloseConnection and
  // answers then skip it.
  int fd = -1;
  Bytes received;
  // Where the next message's bytes start within received: messages of 20 and 30 bytes get the
  // ranges [0, 20) and [20, 50).
  size_t nRecorded = 0;  // bytes of the messages recorded so far
  std::unique_ptr<CWireParser> pParser;
};

Bytes MessageBytes(int32_t nCode, std::initializer_list<const CObject*> payload) {
  return CWireMessage::Encode(nCode, payload);
}

ScriptedPeer::ScriptedPeer() {
  m_listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  // The port is left 0, so the system picks a free one, which getsockname then reads back into
  // address.
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t nLength = sizeof(address);
  if (m_listenFd < 0 || ::bind(m_listenFd, reinterpret_cast<sockaddr*>(&address), nLength) != 0 ||
      ::listen(m_listenFd, 8) != 0 ||
      ::getsockname(m_listenFd, reinterpret_cast<sockaddr*>(&address), &nLength) != 0 ||
      ::pipe2(m_wakeFds, O_CLOEXEC) != 0) {
    throw std::runtime_error("the scripted peer cannot listen");
  }
  m_nPort = ntohs(address.sin_port);
  // Started last, so Serve finds the listening socket and wake pipe already open.
  m_thread = std::thread([this] { Serve(); });
}

ScriptedPeer::~ScriptedPeer() {
  {
    const std::lock_guard lock(m_mutex);
    m_bStopping = true;
  }
  // The flag is set under the lock before the wake, so Serve sees it on its next pass and returns.
  Wake();
  m_thread.join();
  std::vector<std::unique_ptr<Connection>> connections;
  {
    const std::lock_guard lock(m_mutex);
    // Swapping the connections out leaves m_connections empty, so a late OnOutcome from a parser
    // finds its index out of range and returns.
    connections.swap(m_connections);
  }
  // The parsers first: their threads may still be answering.
  for (const auto& pConnection : connections) {
    pConnection->pParser.reset();
  }
  for (const auto& pConnection : connections) {
    if (pConnection->fd >= 0) {
      ::close(pConnection->fd);
    }
  }
  ::close(m_listenFd);
  ::close(m_wakeFds[0]);
  ::close(m_wakeFds[1]);
}

void ScriptedPeer::Serve() {
  for (;;) {
    // Rebuilt on every pass: slot 0 is the wake pipe, slot 1 the listening socket, and each slot
    // from 2 an open connection, mapped back by indices; while reading is off, unread bytes stay
    // in the sockets.
    std::vector<pollfd> fds = {{m_wakeFds[0], POLLIN, 0}, {m_listenFd, POLLIN, 0}};
    std::vector<size_t> indices;
    {
      const std::lock_guard lock(m_mutex);
      if (m_bStopping) {
        return;
      }
      for (size_t i = 0; m_bReading && i < m_connections.size(); ++i) {
        if (m_connections[i]->fd >= 0) {
          fds.push_back({m_connections[i]->fd, POLLIN, 0});
          indices.push_back(i);
        }
      }
    }
    if (::poll(fds.data(), fds.size(), -1) < 0) {
      continue;
    }
    // One byte is drained per wake and the pass restarts, so a stop or a change of reading takes
    // effect before other events are handled.
    if (fds[0].revents != 0) {
      char wake = 0;
      [[maybe_unused]] const ssize_t n = ::read(m_wakeFds[0], &wake, 1);
      continue;
    }
    if (fds[1].revents != 0) {
      Accept();
    }
    for (size_t i = 2; i < fds.size(); ++i) {
      if (fds[i].revents == 0) {
        continue;
      }
      const std::lock_guard lock(m_mutex);
      Connection& connection = *m_connections[indices[i - 2]];
      // On end of stream or error the parser is told the input ended and the socket is closed; fd
      // -1 then marks the connection ended.
      if (!Receive(connection)) {
        connection.pParser->FeedEnd();
        ::close(connection.fd);
        connection.fd = -1;
      }
    }
  }
}

void ScriptedPeer::Accept() {
  const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
  if (fd < 0) {
    return;
  }
  const std::lock_guard lock(m_mutex);
  // The index the connection gets once pushed; its parser's callback reports with it, and it
  // becomes each message's nConnection.
  const int nConnection = static_cast<int>(m_connections.size());
  auto pConnection = std::make_unique<Connection>();
  pConnection->fd = fd;
  // The client's requests as they come, whatever they carry.
  pConnection->pParser = std::make_unique<CWireParser>(
      CWireLimits{}, std::chrono::hours(1), [this, nConnection] { OnOutcome(nConnection); });
  m_connections.push_back(std::move(pConnection));
}

bool ScriptedPeer::Receive(Connection& connection) {
  uint8_t buffer[65536];
  const ssize_t nRead = ::recv(connection.fd, buffer, sizeof(buffer), 0);
  if (nRead <= 0) {
    return false;
  }
  connection.received.insert(connection.received.end(), buffer, buffer + nRead);
  connection.pParser->Feed(buffer, static_cast<size_t>(nRead));
  return true;
}

void ScriptedPeer::OnOutcome(int nConnection) {
  const std::lock_guard lock(m_mutex);
  if (static_cast<size_t>(nConnection) >= m_connections.size()) {
    return;  // the peer is going away
  }
  Connection& connection = *m_connections[static_cast<size_t>(nConnection)];
  while (auto outcome = connection.pParser->Take()) {
    if (!outcome->message.has_value()) {
      continue;
    }
    CWireMessage& read = *outcome->message;
    Message message;
    message.nConnection = nConnection;
    message.nCode = read.GetCode();
    // Each message's bytes are taken from where the previous one ended.
    const auto nStart = static_cast<std::ptrdiff_t>(connection.nRecorded);
    connection.nRecorded += read.GetByteCount();
    message.bytes.assign(
        connection.received.begin() + nStart,
        connection.received.begin() + static_cast<std::ptrdiff_t>(connection.nRecorded));
    // A connection object carrying the code comes first, as in the layout MessageBytes encodes.
    auto pHeader = std::make_shared<CConnectionObject>();
    pHeader->SetCode(read.GetCode());
    message.objects.push_back(std::move(pHeader));
    for (auto& pObject : read.TakeAllPayload()) {
      message.objects.emplace_back(std::move(pObject));
    }
    m_messages.push_back(std::move(message));
    // At most one queued answer is used per message, and none once the connection has ended.
    if (auto found = m_answers.find(read.GetCode());
        found != m_answers.end() && !found->second.empty() && connection.fd >= 0) {
      SendTo(connection.fd, found->second.front());
      found->second.pop_front();
    }
  }
}

void ScriptedPeer::SendTo(int fd, const Bytes& bytes) {
  size_t nDone = 0;
  while (nDone < bytes.size()) {
    // Loops over partial sends; MSG_NOSIGNAL keeps a closed client from raising SIGPIPE, and any
    // error ends the send silently.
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
  // Only the latest connection is used; nothing is sent when there is none or it has ended.
  if (!m_connections.empty() && m_connections.back()->fd >= 0) {
    SendTo(m_connections.back()->fd, bytes);
  }
}

// Shut down rather than closed: Serve's next recv returns 0 and its usual end path closes the
// descriptor.
void ScriptedPeer::CloseConnection() {
  const std::lock_guard lock(m_mutex);
  if (!m_connections.empty() && m_connections.back()->fd >= 0) {
    ::shutdown(m_connections.back()->fd, SHUT_RDWR);
  }
}

void ScriptedPeer::SetReading(bool bReading) {
  {
    const std::lock_guard lock(m_mutex);
    m_bReading = bReading;
  }
  // Wakes Serve so that its next poll set follows the new setting.
  Wake();
}

// Set on the listening socket, whose size the sockets it accepts take on; connections already
// accepted keep theirs.
void ScriptedPeer::SetReceiveBuffer(int nBytes) {
  ::setsockopt(m_listenFd, SOL_SOCKET, SO_RCVBUF, &nBytes, sizeof(nBytes));
}

void ScriptedPeer::Wake() {
  const char wake = 0;
  [[maybe_unused]] const ssize_t n = ::write(m_wakeFds[1], &wake, 1);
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
  // at throws std::out_of_range past the last recorded message.
  return m_messages.at(i);
}

bool ScriptedPeer::HasEnded(int nConnection) const {
  const std::lock_guard lock(m_mutex);
  // True only after Receive has reported the end and Serve has closed the socket.
  return m_connections.at(static_cast<size_t>(nConnection))->fd < 0;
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
