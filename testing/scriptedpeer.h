#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "core/platform/object.h"
#include "testing/archivebytes.h"

class CWireParser;

namespace testing_support {

// The bytes of one wire message: an object array whose first element is a
// connection object with the code, then the payload.
Bytes MessageBytes(int32_t nCode, std::initializer_list<const CObject*> payload = {});

// A stand-in mining server for tests: it listens on 127.0.0.1 on a port of
// its own and serves its connections on a thread of its own. It records
// every message a client sends, with its bytes and objects, and answers a
// message of a code with the bytes queued for that code. Tests may also send
// bytes or close the connection at any time, and have the peer stop reading,
// as a server that no longer takes data.
class ScriptedPeer {
 public:
  struct Message {
    int nConnection = 0;  // 0 for the first connection accepted
    int32_t nCode = -1;
    Bytes bytes;
    std::vector<std::shared_ptr<const CObject>> objects;  // the header first

    // Element i as a T; null when there is none of that class.
    template <typename T>
    const T* Element(size_t i) const {
      return i < objects.size() && objects[i] != nullptr && objects[i]->IsKindOf(T::GetThisClass())
                 ? static_cast<const T*>(objects[i].get())
                 : nullptr;
    }
  };

  ScriptedPeer();
  ~ScriptedPeer();
  ScriptedPeer(const ScriptedPeer&) = delete;
  ScriptedPeer& operator=(const ScriptedPeer&) = delete;

  uint16_t GetPort() const { return m_nPort; }
  // The answer to the next message with the code: sent as soon as it is read.
  void AnswerTo(int32_t nCode, Bytes reply);
  // Sends the bytes on the latest connection now.
  void Send(const Bytes& bytes);
  // Closes the latest connection.
  void CloseConnection();
  // Whether the peer reads what its connections bring (it does at first);
  // otherwise the bytes stay with the sockets until it reads again.
  void SetReading(bool bReading);
  // Connections accepted from now on get a receive buffer of about this
  // many bytes.
  void SetReceiveBuffer(int nBytes);

  int GetConnectionCount() const;
  size_t GetMessageCount() const;
  Message GetMessage(size_t i) const;
  std::vector<int32_t> GetCodes() const;
  // Whether the client closed the connection and the peer has read all it
  // sent.
  bool HasEnded(int nConnection) const;

 private:
  struct Connection;

  void Serve();
  void Accept();
  // False when the connection ended.
  bool Receive(Connection& connection);
  // Records and answers what the connection's parser found.
  void OnOutcome(int nConnection);
  static void SendTo(int fd, const Bytes& bytes);
  // Has the serving thread look at its state again.
  void Wake();

  int m_listenFd = -1;
  int m_wakeFds[2] = {-1, -1};
  uint16_t m_nPort = 0;
  mutable std::mutex m_mutex;
  std::vector<std::unique_ptr<Connection>> m_connections;
  std::vector<Message> m_messages;
  std::map<int32_t, std::deque<Bytes>> m_answers;
  bool m_bReading = true;
  bool m_bStopping = false;
  std::thread m_thread;
};

}  // namespace testing_support
