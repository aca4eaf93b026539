/*
 * Connects a loopback TCP socket to a port without waiting for the connection, and exchanges wire
 * messages over it through a socket channel. Reads go through a stream file that pulls from the
 * channel, so Receive and ReceiveUntilClosed share one buffer. Every wait uses the same limit.
 */
#include "testing/testclient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <chrono>
#include <stdexcept>

#include "core/platform/streamfile.h"
#include "server/socketchannel.h"

namespace velkor_server {

namespace {

// The one limit for connecting, for each pull and for waiting for a message.
constexpr std::chrono::seconds kPatience{30};

}  // namespace

CTestClient::CTestClient(uint16_t nPort) : m_nSocket(socket(AF_INET, SOCK_STREAM, 0)) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(nPort);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (m_nSocket == -1) {
    throw std::runtime_error("cannot make a socket");
  }
  // The channel owns the socket from here on.
  m_pChannel = std::make_unique<CSocketChannel>(m_nSocket, kPatience);
  m_pFile = std::make_unique<CStreamFile>(
      [this](void* pBuffer, size_t nCount) { return m_pChannel->Pull(pBuffer, nCount); });
  // An EINPROGRESS result is accepted here; WaitUntilConnected waits for the outcome.
  if (connect(m_nSocket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 &&
      errno != EINPROGRESS) {
    throw std::runtime_error("cannot connect to the server");
  }
}

CTestClient::~CTestClient() = default;

bool CTestClient::WaitUntilConnected() {
  pollfd entry{m_nSocket, POLLOUT, 0};
  int nError = 0;
  socklen_t nLength = sizeof nError;
  // The socket turns writable when the connect ends either way; SO_ERROR then tells the two apart,
  // for example a refused connection leaves a nonzero error.
  return poll(&entry, 1, static_cast<int>(std::chrono::milliseconds(kPatience).count())) == 1 &&
         getsockopt(m_nSocket, SOL_SOCKET, SO_ERROR, &nError, &nLength) == 0 && nError == 0;
}

void CTestClient::Send(const std::vector<uint8_t>& bytes) {
  if (!m_pChannel->Send(bytes)) {
    throw std::runtime_error("cannot send to the server");
  }
}

void CTestClient::Send(int32_t nCode, std::initializer_list<const CObject*> payload) {
  Send(CWireMessage::Encode(nCode, payload));
}

CWireMessage CTestClient::Receive() {
  return CWireMessage::Read(*m_pFile, CWireMessage::ForReplies());
}

std::vector<int32_t> CTestClient::ReceiveUntilClosed() {
  std::vector<int32_t> codes;
  // Bytes already buffered in the stream file are read first, since they would not wake the
  // channel's wait on the socket.
  while (m_pFile->HasUnread() || m_pChannel->WaitForMessage(kPatience)) {
    codes.push_back(Receive().GetCode());
  }
  // The loop also ends when the time runs out; HasStalled tells that apart from a close by the
  // server.
  if (m_pChannel->HasStalled()) {
    throw CArchiveException(CArchiveException::endOfFile, "the server neither sent nor closed");
  }
  return codes;
}

void CTestClient::StopSending() {
  shutdown(m_nSocket, SHUT_WR);
}

void CTestClient::ResetOnClose() {
  // A zero linger time makes closing the socket send a reset instead of a normal close.
  const linger reset{.l_onoff = 1, .l_linger = 0};
  setsockopt(m_nSocket, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
}

}  // namespace velkor_server
