#include "server/message.h"

#include <string>

#include "core/models/connectionobject.h"
#include "core/platform/archive.h"
#include "core/platform/memfile.h"
#include "core/platform/obarray.h"
#include "core/platform/runtimeclass.h"

namespace velkor_server {

CMessage CMessage::Read(CFile& file) {
  CArchive ar(&file, CArchive::load);
  CObArray elements;
  elements.Serialize(ar);
  std::vector<std::unique_ptr<CObject>> owned;
  owned.reserve(static_cast<size_t>(elements.GetSize()));
  for (CObject* pObject : elements) {
    owned.emplace_back(pObject);
  }
  if (owned.empty() || owned.front() == nullptr ||
      !owned.front()->IsKindOf(RUNTIME_CLASS(CConnectionObject))) {
    throw CArchiveException(CArchiveException::badClass,
                            "a message starts with a connection object");
  }
  CMessage message;
  message.m_nCode = static_cast<const CConnectionObject&>(*owned.front()).GetCode();
  message.m_payload.assign(std::make_move_iterator(owned.begin() + 1),
                           std::make_move_iterator(owned.end()));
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
  return file.GetBytes();
}

std::unique_ptr<CObject> CMessage::Take(size_t nIndex, const CRuntimeClass* pClass) {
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
  return std::move(m_payload[nIndex]);
}

}  // namespace velkor_server
