#include "core/platform/obarray.h"

#include <memory>

#include "core/platform/archive.h"
#include "core/platform/object.h"

int CObArray::Add(CObject* pObject) {
  m_items.push_back(pObject);
  return GetSize() - 1;
}

void CObArray::InsertAt(int nIndex, CObject* pObject) {
  m_items.insert(m_items.begin() + nIndex, pObject);
}

void CObArray::RemoveAt(int nIndex, int nCount) {
  m_items.erase(m_items.begin() + nIndex, m_items.begin() + nIndex + nCount);
}

void CObArray::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteCount(m_items.size());
    for (const CObject* pObject : m_items) {
      ar.WriteObject(pObject);
    }
    return;
  }
  m_items.clear();
  const uint32_t nCount = ar.ReadCount();
  ar.CheckAvailable(nCount, 2);
  std::vector<std::unique_ptr<CObject>> loaded;
  // A stream's count is checked only against its load limit: let the array
  // grow with what arrives instead of reserving for the count.
  for (uint32_t i = 0; i < nCount; ++i) {
    loaded.emplace_back(ar.ReadObject(nullptr));
  }
  m_items.reserve(loaded.size());
  for (auto& pObject : loaded) {
    m_items.push_back(pObject.release());
  }
}
