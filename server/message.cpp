/*
 * Reads and writes wire messages, each an archived object array whose first element is a
 * connection object holding the code. Read checks that header, then reads the payload objects into
 * owned pointers. A request is read with the payload classes its code allows, and Take hands
 * elements out one at a time after checking their class.
 */
#include "server/message.h"

#include <string>

#include "core/data/data.h"
#include "core/models/aroption.h"
#include "core/models/connectionobject.h"
#include "core/models/dtoption.h"
#include "core/models/loginobject.h"
#include "core/models/nboption.h"
#include "core/models/nnoption.h"
#include "core/platform/archive.h"
#include "core/platform/memfile.h"
#include "core/platform/obarray.h"
#include "core/platform/runtimeclass.h"
#include "server/messagecode.h"

namespace velkor_server {

namespace {

// The classes of the payload a client's message of this code carries, in
// order. Reading asks for exactly these, so a hostile message cannot make the
// server build objects it never uses.
std::vector<const CRuntimeClass*> PayloadClasses(int32_t nCode) {
  // Codes not listed here, such as a probe, allow no payload in a request.
  switch (nCode) {
    case kLogin:
      return {RUNTIME_CLASS(CLoginObject)};
    case kLearnTree:
      return {RUNTIME_CLASS(CData), RUNTIME_CLASS(CDTOption), RUNTIME_CLASS(CData)};
    case kLearnNetwork:
      return {RUNTIME_CLASS(CData), RUNTIME_CLASS(CNNOption), RUNTIME_CLASS(CData)};
    case kLearnBayes:
      return {RUNTIME_CLASS(CData), RUNTIME_CLASS(CNBOption), RUNTIME_CLASS(CData)};
    case kLearnRules:
      return {RUNTIME_CLASS(CData), RUNTIME_CLASS(CAROption)};
    default:
      return {};
  }
}

}  // namespace

CMessage CMessage::Read(CFile& file) {
  return Read(file, false);
}

CMessage CMessage::ReadRequest(CFile& file) {
  return Read(file, true);
}

CMessage CMessage::Read(CFile& file, bool bRequest) {
  CArchive ar(&file, CArchive::load);
  const uint32_t nCount = ar.ReadCount();
  // A count of zero reads no header, so the check below refuses an empty array before nCount - 1
  // could wrap.
  std::unique_ptr<CObject> pHeader(nCount > 0 ? ar.ReadObject(RUNTIME_CLASS(CConnectionObject))
                                              : nullptr);
  if (pHeader == nullptr) {
    throw CArchiveException(CArchiveException::badClass,
                            "a message starts with a connection object");
  }
  CMessage message;
  message.m_nCode = static_cast<const CConnectionObject&>(*pHeader).GetCode();
  const uint32_t nPayload = nCount - 1;
  // For a plain read every expected class stays null; only a request replaces them with its code's
  // list.
  std::vector<const CRuntimeClass*> classes(nPayload, nullptr);
  if (bRequest) {
    classes = PayloadClasses(message.m_nCode);
    // Fewer objects than listed pass; for example, a rules request with three objects is refused
    // here because only two are listed.
    if (nPayload > classes.size()) {
      throw CArchiveException(CArchiveException::badClass,
                              "message " + std::to_string(message.m_nCode) + " carries " +
                                  std::to_string(nPayload) + " objects");
    }
  }
  ar.CheckAvailable(nPayload, 2);
  for (uint32_t i = 0; i < nPayload; ++i) {
    // With a request, element i is read as class i, so a training set sent where an option belongs
    // fails at this point.
    message.m_payload.emplace_back(ar.ReadObject(classes[i]));
  }
  return message;
}

std::vector<uint8_t> CMessage::Encode(int32_t nCode,
                                      std::initializer_list<const CObject*> payload) {
  CConnectionObject header;
  header.SetCode(nCode);
  CObArray elements;
  elements.Add(&header);
  for (const CObject* pObject : payload) {
    // Storing leaves the objects as they are.
    elements.Add(const_cast<CObject*>(pObject));
  }
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  elements.Serialize(ar);
  ar.Close();
  // Close comes before GetBytes so the archive's buffered bytes reach the memory file.
  return file.GetBytes();
}

std::unique_ptr<CObject> CMessage::Take(size_t nIndex, const CRuntimeClass* pClass) {
  // The wanted class name is taken first so both errors can name it.
  const std::string strWanted = pClass->m_lpszClassName;
  if (nIndex >= m_payload.size() || m_payload[nIndex] == nullptr) {
    throw CArchiveException(CArchiveException::badClass,
                            "message " + std::to_string(m_nCode) + " lacks its " + strWanted);
  }
  if (!m_payload[nIndex]->IsKindOf(pClass)) {
    throw CArchiveException(CArchiveException::badClass,
                            "message " + std::to_string(m_nCode) + " holds a " +
                                m_payload[nIndex]->GetRuntimeClass()->m_lpszClassName +
                                " where a " + strWanted + " belongs");
  }
  // The moved-from slot is left null, so a second Take of the same index throws as missing.
  return std::move(m_payload[nIndex]);
}

}  // namespace velkor_server
