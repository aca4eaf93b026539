#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "core/models/wiremessage.h"

class CObject;
class CStreamFile;

namespace velkor_server {

class CSocketChannel;

// The tests' client: speaks the wire format to a server on a loopback port.
// Every wait ends after a generous time limit, so a server that does not
// answer fails the test instead of hanging it.
class CTestClient {
 public:
  explicit CTestClient(uint16_t nPort);
  CTestClient(const CTestClient&) = delete;
  CTestClient& operator=(const CTestClient&) = delete;
  ~CTestClient();

  // Waits until the connection is made: true when the server's side took it,
  // even before the server accepted it.
  bool WaitUntilConnected();
  void Send(const std::vector<uint8_t>& bytes);
  void Send(int32_t nCode, std::initializer_list<const CObject*> payload = {});
  // The next message; throws CArchiveException when none comes.
  CWireMessage Receive();
  // Reads until the server closes the connection; the codes of the messages
  // that came before. Throws CArchiveException when the time runs out.
  std::vector<int32_t> ReceiveUntilClosed();
  // Ends the client's sending side, as a client that stops mid-message.
  void StopSending();
  // Has the client's end, when it is destroyed, reset the connection rather
  // than close it, as a client that crashed does.
  void ResetOnClose();

 private:
  int m_nSocket;
  std::unique_ptr<CSocketChannel> m_pChannel;
  std::unique_ptr<CStreamFile> m_pFile;
};

}  // namespace velkor_server
