// Archive loading from hostile bytes. The first byte says what the rest holds:
//   0  one object reference of any registered class;
//   1  a whole wire message: an object array;
//   2  a session file: one session, whose projected sets are then built as
//      the main dialog does after a load.
// A new kind is one more entry of kLoaders; other first bytes are skipped.
// Whatever loads must also store and load again.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

#include "client/clientclasses.h"
#include "client/minedata.h"
#include "core/platform/archive.h"
#include "core/platform/memfile.h"
#include "core/platform/obarray.h"
#include "core/platform/object.h"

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

void LoadAnyObject(CArchive& ar) {
  const std::unique_ptr<CObject> pObject(ar.ReadObject(nullptr));
  CheckCopy(pObject.get());
}

void LoadMessage(CArchive& ar) {
  CObArray message;
  message.Serialize(ar);
  std::vector<std::unique_ptr<CObject>> elements;
  for (CObject* pObject : message) {
    elements.emplace_back(pObject);
  }
  for (const auto& pObject : elements) {
    CheckCopy(pObject.get());
  }
}

void LoadSession(CArchive& ar) {
  velkor::CMineData* pRead = nullptr;
  ar >> pRead;
  const std::unique_ptr<velkor::CMineData> pSession(pRead);
  if (pSession != nullptr) {
    pSession->BuildSelectedData();
    CheckCopy(pSession.get());
  }
}

void (*const kLoaders[])(CArchive&) = {LoadAnyObject, LoadMessage, LoadSession};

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
  CArchive ar(&file, CArchive::load);
  ar.SetMemoryLimit(kMemoryLimit);
  try {
    kLoaders[pData[0]](ar);
  } catch (const CArchiveException&) {
    // Refused input: the loaders free what they read.
  }
  return 0;
}
