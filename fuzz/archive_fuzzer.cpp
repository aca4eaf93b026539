// Archive loading from hostile bytes. The first byte says what the rest holds:
//   0  one object reference of any registered class;
//   1  a whole wire message, read as the client, the server and the tests
//      read one;
//   2  a session file: one session, whose projected sets are then built as
//      the main dialog does after a load;
//   3  wire messages one after the other over a stream that hands out the
//      bytes in pieces of the size the next byte gives, read under a 1 MiB
//      size limit as a client reads replies;
//   4  a tree file: one tree, as the tree visualizer opens it;
//   5  a naive Bayes view file (.nbf): a model and its drawing settings;
//   6  what a client on another machine sends the server, over a stream as
//      in kind 3, read as the server reads it: messages of a login's size
//      until a login comes, then requests within a 1 MiB cap, each learning
//      request taken apart as the server takes it.
// A new kind is one more entry of kLoaders; other first bytes are skipped.
// Whatever loads must also store and load again.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

#include "client/clientclasses.h"
#include "client/minedata.h"
#include "core/models/loginobject.h"
#include "core/models/messagecode.h"
#include "core/models/tcontour.h"
#include "core/models/wiremessage.h"
#include "core/naivebayes/bayesdata.h"
#include "core/naivebayes/bayesview.h"
#include "core/naivebayes/drawinfo.h"
#include "core/platform/archive.h"
#include "core/platform/memfile.h"
#include "core/platform/object.h"
#include "core/platform/streamfile.h"
#include "dendrix/treefile.h"
#include "server/learnrequest.h"
#include "server/requestlimits.h"

namespace {

// Well within libFuzzer's memory limit: a load that would need more (case
// rows, copies for back references) is refused input, not a crash.
constexpr uint64_t kMemoryLimit = uint64_t{256} << 20;

// What loaded must load again: a copy that throws is a fault, not refused
// input, so it ends the run instead of reaching the loaders' catch.
void CheckCopy(const CObject* pObject) noexcept {
  if (pObject != nullptr) {
    CopyObject(*pObject);
  }
}

void LoadAnyObject(CFile& file) {
  CArchive ar(&file, CArchive::load);
  ar.SetMemoryLimit(kMemoryLimit);
  const std::unique_ptr<CObject> pObject(ar.ReadObject(nullptr));
  CheckCopy(pObject.get());
}

void LoadMessage(CFile& file) {
  CWireMessage message = CWireMessage::Read(file, {.nMaxMemory = kMemoryLimit});
  for (const auto& pObject : message.TakeAllPayload()) {
    CheckCopy(pObject.get());
  }
}

// The bytes after the first, which gives the size of the pieces in which a
// stream hands them out.
class CPieces {
 public:
  explicit CPieces(CFile& file)
      : m_stream([this](void* pBuffer, size_t nCount) {
          const size_t n = std::min({nCount, m_nPiece, m_bytes.size() - m_nPosition});
          std::memcpy(pBuffer, m_bytes.data() + m_nPosition, n);
          m_nPosition += n;
          return n;
        }) {
    uint8_t nPiece = 0;
    if (file.Read(&nPiece, 1) == 1) {
      m_nPiece = std::max<size_t>(nPiece, 1);
      m_bytes.resize(static_cast<size_t>(*file.GetBytesLeft()));
      file.Read(m_bytes.data(), m_bytes.size());
    }
  }

  CStreamFile& GetStream() { return m_stream; }
  bool HasMore() const { return m_nPosition < m_bytes.size() || m_stream.HasUnread(); }

 private:
  std::vector<uint8_t> m_bytes;
  size_t m_nPiece = 1;
  size_t m_nPosition = 0;
  CStreamFile m_stream;
};

constexpr uint64_t kStreamBytes = uint64_t{1} << 20;

void LoadMessageStream(CFile& file) {
  CPieces pieces(file);
  const CWireLimits limits{.nMaxBytes = kStreamBytes,
                           .nMaxMemory = kMemoryLimit,
                           .pfnPayloadClasses = &CWireMessage::ReplyPayload};
  while (pieces.HasMore()) {
    CWireMessage message = CWireMessage::Read(pieces.GetStream(), limits);
    for (const auto& pObject : message.TakeAllPayload()) {
      CheckCopy(pObject.get());
    }
  }
}

void LoadRequestStream(CFile& file) {
  CPieces pieces(file);
  bool bLoggedIn = false;
  while (pieces.HasMore()) {
    CWireMessage message = CWireMessage::Read(
        pieces.GetStream(), velkor_server::CRequestLimits::For(!bLoggedIn, kStreamBytes));
    if (message.GetCode() == kLogin) {
      message.TakePayload<CLoginObject>(0);
      bLoggedIn = true;
    } else if (velkor_server::CLearnRequest::IsLearningCode(message.GetCode())) {
      const velkor_server::CLearnRequest request(message, kMemoryLimit);
    }
  }
}

void LoadSession(CFile& file) {
  CArchive ar(&file, CArchive::load);
  ar.SetMemoryLimit(kMemoryLimit);
  velkor::CMineData* pRead = nullptr;
  ar >> pRead;
  const std::unique_ptr<velkor::CMineData> pSession(pRead);
  if (pSession != nullptr) {
    pSession->BuildSelectedData();
    CheckCopy(pSession.get());
  }
}

void LoadTreeFile(CFile& file) {
  CArchive ar(&file, CArchive::load);
  ar.SetMemoryLimit(kMemoryLimit);
  CheckCopy(dendrix::ReadTree(ar).get());
}

// A view file that loaded must load again from the bytes it stores.
void CheckReload(const std::vector<uint8_t>& bytes) noexcept {
  CMemFile file(bytes);
  CArchive ar(&file, CArchive::load);
  LoadBayesView(ar);
}

void LoadBayesViewFile(CFile& file) {
  CArchive ar(&file, CArchive::load);
  ar.SetMemoryLimit(kMemoryLimit);
  CBayesView view = LoadBayesView(ar);
  CMemFile stored;
  CArchive store(&stored, CArchive::store);
  StoreBayesView(store, *view.pModel, *view.pDrawInfo);
  store.Close();
  CheckReload(stored.GetBytes());
}

void (*const kLoaders[])(CFile&) = {LoadAnyObject,     LoadMessage,  LoadSession,
                                    LoadMessageStream, LoadTreeFile, LoadBayesViewFile,
                                    LoadRequestStream};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  velkor::RegisterClientClasses();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  if (nSize == 0 || pData[0] >= std::size(kLoaders)) {
    return 0;
  }
  CMemFile file(pData + 1, nSize - 1);
  try {
    kLoaders[pData[0]](file);
  } catch (const CArchiveException&) {
    // Refused input: the loaders free what they read.
  }
  return 0;
}
