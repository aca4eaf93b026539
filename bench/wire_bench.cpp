// Decoding a decision-tree training request of a million training cases and a
// quarter of a million test cases, as the workbench sends it (connection
// object with code 2, training set, options, test set): from memory through
// the message reader and through the connection parser fed in socket-sized
// pieces, against copying the message's bytes into a new block; and as it
// arrives over a loopback connection, against receiving the same bytes into
// a new block. Throughput counts the message's bytes; the ratios close the
// report.

#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "bench/baselines.h"
#include "bench/ratioreporter.h"
#include "bench/syntheticset.h"
#include "core/models/dtoption.h"
#include "core/models/messagecode.h"
#include "core/models/wiremessage.h"
#include "core/models/wireparser.h"
#include "core/platform/memfile.h"
#include "core/platform/streamfile.h"

namespace {

// Six continuous attributes and five discrete ones, as a projected set of
// the reader's benchmark file would have them.
const std::vector<int> kValueCounts = {0, 0, 0, 0, 0, 0, 5, 3, 6, 2, 12};
constexpr size_t kPiece = size_t{1} << 16;  // what one socket read gives at most

const std::vector<uint8_t>& Message() {
  static const std::vector<uint8_t> bytes = [] {
    const auto pTrain = bench_support::MakeSyntheticSet(1'000'000, 3, kValueCounts, 2545);
    const auto pTest = bench_support::MakeSyntheticSet(250'000, 3, kValueCounts, 2546);
    const CDTOption options;
    return CWireMessage::Encode(kLearnTree, {pTrain.get(), &options, pTest.get()});
  }();
  return bytes;
}

void SetBytes(benchmark::State& state) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Message().size()));
}

// Frees a decoded message outside the timing, as a load's caller keeps it.
void Drop(benchmark::State& state, std::optional<CWireMessage>& message) {
  state.PauseTiming();
  if (!message.has_value() || message->GetPayloadCount() != 3) {
    state.SkipWithError("the message did not decode");
  }
  message.reset();
  state.ResumeTiming();
}

void MemcpyNewBlock(benchmark::State& state) {
  bench_support::CopyIntoNewBlock(state, Message());
}

void WireReadMemory(benchmark::State& state) {
  CMemFile file(Message());
  for (auto _ : state) {
    file.SeekToBegin();
    std::optional<CWireMessage> message = CWireMessage::Read(file, CWireMessage::ForRequests());
    Drop(state, message);
  }
  SetBytes(state);
}

// Fed piece by piece as a socket's notifications would, the parse running on
// the parser's own thread.
void WireParserMemory(benchmark::State& state) {
  const std::vector<uint8_t>& bytes = Message();
  for (auto _ : state) {
    std::mutex mutex;
    std::condition_variable ready;
    bool bReady = false;
    CWireParser parser(CWireMessage::ForRequests(), std::chrono::seconds(30), [&] {
      const std::lock_guard lock(mutex);
      bReady = true;
      ready.notify_one();
    });
    for (size_t nDone = 0; nDone < bytes.size(); nDone += kPiece) {
      parser.Feed(bytes.data() + nDone, std::min(kPiece, bytes.size() - nDone));
    }
    {
      std::unique_lock lock(mutex);
      ready.wait(lock, [&] { return bReady; });
    }
    std::optional<CWireMessage> message = std::move(parser.Take()->message);
    Drop(state, message);
  }
  SetBytes(state);
}

// A connected pair of loopback sockets; a thread of its own sends the
// message on the far end each time it is asked to.
class LoopbackPeer {
 public:
  LoopbackPeer() {
    const int nListener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t nLength = sizeof address;
    if (nListener < 0 || bind(nListener, reinterpret_cast<sockaddr*>(&address), nLength) != 0 ||
        listen(nListener, 1) != 0 ||
        getsockname(nListener, reinterpret_cast<sockaddr*>(&address), &nLength) != 0) {
      throw std::runtime_error("cannot listen on the loopback address");
    }
    m_nReceiver = socket(AF_INET, SOCK_STREAM, 0);
    if (connect(m_nReceiver, reinterpret_cast<sockaddr*>(&address), nLength) != 0) {
      throw std::runtime_error("cannot connect over the loopback address");
    }
    m_nSender = accept(nListener, nullptr, nullptr);
    close(nListener);
    m_thread = std::thread(&LoopbackPeer::Run, this);
  }
  LoopbackPeer(const LoopbackPeer&) = delete;
  LoopbackPeer& operator=(const LoopbackPeer&) = delete;
  ~LoopbackPeer() {
    {
      const std::lock_guard lock(m_mutex);
      m_bStopping = true;
    }
    m_wake.notify_one();
    m_thread.join();
    close(m_nSender);
    close(m_nReceiver);
  }

  void SendMessage() {
    {
      const std::lock_guard lock(m_mutex);
      ++m_nToSend;
    }
    m_wake.notify_one();
  }

  // What has arrived, up to nCount bytes; 0 when the connection broke.
  size_t Receive(void* pBuffer, size_t nCount) const {
    const ssize_t nRead = recv(m_nReceiver, pBuffer, nCount, 0);
    return nRead > 0 ? static_cast<size_t>(nRead) : 0;
  }

 private:
  void Run() {
    const std::vector<uint8_t>& bytes = Message();
    for (;;) {
      {
        std::unique_lock lock(m_mutex);
        m_wake.wait(lock, [this] { return m_bStopping || m_nToSend > 0; });
        if (m_bStopping) {
          return;
        }
        --m_nToSend;
      }
      for (size_t nDone = 0; nDone < bytes.size();) {
        const ssize_t nSent = send(m_nSender, bytes.data() + nDone, bytes.size() - nDone, 0);
        if (nSent <= 0) {
          return;
        }
        nDone += static_cast<size_t>(nSent);
      }
    }
  }

  int m_nReceiver = -1;
  int m_nSender = -1;
  std::mutex m_mutex;
  std::condition_variable m_wake;
  int m_nToSend = 0;
  bool m_bStopping = false;
  std::thread m_thread;
};

void LoopbackNewBlock(benchmark::State& state) {
  LoopbackPeer peer;
  const size_t nBytes = Message().size();
  for (auto _ : state) {
    peer.SendMessage();
    const std::unique_ptr<uint8_t[]> to(new uint8_t[nBytes]);
    for (size_t nDone = 0; nDone < nBytes;) {
      const size_t nRead = peer.Receive(to.get() + nDone, std::min(kPiece, nBytes - nDone));
      if (nRead == 0) {
        state.SkipWithError("the connection broke");
        return;
      }
      nDone += nRead;
    }
    benchmark::DoNotOptimize(to.get());
  }
  SetBytes(state);
}

// As the mining server reads a request: straight from the socket.
void WireReadLoopback(benchmark::State& state) {
  LoopbackPeer peer;
  for (auto _ : state) {
    peer.SendMessage();
    CStreamFile file([&](void* pBuffer, size_t nCount) { return peer.Receive(pBuffer, nCount); });
    std::optional<CWireMessage> message = CWireMessage::Read(file, CWireMessage::ForRequests());
    Drop(state, message);
  }
  SetBytes(state);
}

}  // namespace

BENCHMARK(MemcpyNewBlock)->Apply(bench_support::RepeatFiveTimes);
BENCHMARK(WireReadMemory)->Apply(bench_support::RepeatFiveTimes);
BENCHMARK(WireParserMemory)->Apply(bench_support::RepeatFiveTimes);
BENCHMARK(LoopbackNewBlock)->Apply(bench_support::RepeatFiveTimes);
BENCHMARK(WireReadLoopback)->Apply(bench_support::RepeatFiveTimes);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Message();
  bench_support::RatioReporter reporter({{"MemcpyNewBlock", "WireReadMemory"},
                                         {"MemcpyNewBlock", "WireParserMemory"},
                                         {"LoopbackNewBlock", "WireReadLoopback"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
}
