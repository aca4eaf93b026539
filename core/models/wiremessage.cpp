/*
 * Reads and writes a wire message, which is an archived object array whose element 0 is a
 * CConnectionObject carrying the code. Read checks the header first, then asks the limits'
 * payload-class function which classes may follow, and passes each expected class to ReadObject
 * before the object is built. RequestPayload and ReplyPayload are the two class tables, and Take
 * hands single payload objects to callers after checking their class.
 */
#include "core/models/wiremessage.h"

#include <string>

#include "core/data/data.h"
#include "core/models/aroption.h"
#include "core/models/arresultobject.h"
#include "core/models/connectionobject.h"
#include "core/models/dtoption.h"
#include "core/models/dtresultobject.h"
#include "core/models/loginobject.h"
#include "core/models/loginresultobject.h"
#include "core/models/messagecode.h"
#include "core/models/nboption.h"
#include "core/models/nbresultobject.h"
#include "core/models/nnoption.h"
#include "core/models/nnresultobject.h"
#include "core/platform/archive.h"
#include "core/platform/memfile.h"
#include "core/platform/obarray.h"
#include "core/platform/runtimeclass.h"

namespace {

// Read ahead in large steps: a message is parsed straight from this buffer.
constexpr size_t kReadBuffer = size_t{1} << 16;

// Every refusal is raised as a badClass archive exception, so callers catch one exception type.
[[noreturn]] void Refuse(const std::string& strReason) {
  throw CArchiveException(CArchiveException::badClass, strReason);
}

}  // namespace

CWireMessage CWireMessage::Read(CFile& file, const CWireLimits& limits) {
  // The archive reads through its own large buffer, and the limits are set before the first count
  // is read.
  CArchive ar(&file, CArchive::load, kReadBuffer);
  ar.SetLoadLimit(limits.nMaxBytes);
  ar.SetMemoryLimit(limits.nMaxMemory);
  // The count is checked against the bytes still allowed, at two bytes per element, so an absurd
  // count fails here rather than allocating.
  const uint32_t nCount = ar.ReadCount();
  // Each element takes at least its two-byte reference.
  ar.CheckAvailable(nCount, 2);
  // An empty array yields a null header, so it is refused on the same path as a null element.
  std::unique_ptr<CObject> pHeader(nCount > 0 ? ar.ReadObject(RUNTIME_CLASS(CConnectionObject))
                                              : nullptr);
  if (pHeader == nullptr) {
    Refuse("a message starts with a connection object");
  }
  CWireMessage message(static_cast<const CConnectionObject&>(*pHeader).GetCode());
  // nCount is at least 1 at this point, so this subtraction cannot wrap.
  const uint32_t nPayload = nCount - 1;
  const auto classes = limits.pfnPayloadClasses != nullptr
                           ? limits.pfnPayloadClasses(message.m_nCode)
                           : std::optional<std::vector<const CRuntimeClass*>>();
  // Fewer objects than listed pass this check, but more are refused; for a code whose list is
  // empty, any payload at all is refused.
  if (classes.has_value() && nPayload > classes->size()) {
    Refuse("message " + std::to_string(message.m_nCode) + " carries " + std::to_string(nPayload) +
           " objects");
  }
  for (uint32_t i = 0; i < nPayload; ++i) {
    // i stays below the list's size by the check above; a null class is passed when the limits
    // give no list.
    message.m_payload.emplace_back(ar.ReadObject(classes.has_value() ? (*classes)[i] : nullptr));
  }
  // The byte count is taken before Close so it covers only this message.
  message.m_nBytes = ar.GetBytesRead();
  ar.Close();
  return message;
}

std::vector<uint8_t> CWireMessage::Encode(int32_t nCode,
                                          std::initializer_list<const CObject*> payload) {
  CConnectionObject header;
  header.SetCode(nCode);
  CObArray elements;
  // The header goes first because Read requires element 0 to be the connection object.
  elements.Add(&header);
  for (const CObject* pObject : payload) {
    // Storing leaves the objects as they are.
    elements.Add(const_cast<CObject*>(pObject));
  }
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  elements.Serialize(ar);
  ar.Close();
  return file.TakeBytes();
}

std::optional<std::vector<const CRuntimeClass*>> CWireMessage::RequestPayload(int32_t nCode) {
  switch (nCode) {
    case kLogin:
      return {{RUNTIME_CLASS(CLoginObject)}};
    case kLearnTree:
      return {{RUNTIME_CLASS(CData), RUNTIME_CLASS(CDTOption), RUNTIME_CLASS(CData)}};
    case kLearnNetwork:
      return {{RUNTIME_CLASS(CData), RUNTIME_CLASS(CNNOption), RUNTIME_CLASS(CData)}};
    case kLearnBayes:
      return {{RUNTIME_CLASS(CData), RUNTIME_CLASS(CNBOption), RUNTIME_CLASS(CData)}};
    case kLearnRules:
      return {{RUNTIME_CLASS(CData), RUNTIME_CLASS(CAROption)}};
    default:
      // An empty list rather than nullopt, so requests with unknown codes must carry no payload.
      return {std::vector<const CRuntimeClass*>()};
  }
}

std::optional<std::vector<const CRuntimeClass*>> CWireMessage::ReplyPayload(int32_t nCode) {
  switch (nCode) {
    case kLoginResult:
      return {{RUNTIME_CLASS(CLoginResultObject)}};
    case kTreeLearned:
      return {{RUNTIME_CLASS(CDTResultObject)}};
    case kNetworkLearned:
      return {{RUNTIME_CLASS(CNNResultObject)}};
    case kBayesLearned:
      return {{RUNTIME_CLASS(CNBResultObject)}};
    case kRulesLearned:
      return {{RUNTIME_CLASS(CARResultObject)}};
    default:
      // nullopt means any payload, so a client can read replies whose codes it does not know.
      return std::nullopt;
  }
}

std::unique_ptr<CObject> CWireMessage::Take(size_t nIndex, const CRuntimeClass* pClass) {
  const std::string strWanted = pClass->m_lpszClassName;
  // A slot already taken holds null, so a second Take of the same index fails here.
  if (nIndex >= m_payload.size() || m_payload[nIndex] == nullptr) {
    Refuse("message " + std::to_string(m_nCode) + " lacks its " + strWanted);
  }
  // IsKindOf also accepts objects of a class derived from the wanted one.
  if (!m_payload[nIndex]->IsKindOf(pClass)) {
    Refuse("message " + std::to_string(m_nCode) + " holds a " +
           m_payload[nIndex]->GetRuntimeClass()->m_lpszClassName + " where a " + strWanted +
           " belongs");
  }
  // The object moves out and leaves null in its slot.
  return std::move(m_payload[nIndex]);
}
