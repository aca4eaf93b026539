/*
 * Keeps a CARData in a CResultModel that either borrows it through SetARData or owns what an
 * archive created until TakeARData hands it out.
 */
#include "core/models/arresultobject.h"

#include "core/models/ardata.h"
#include "core/platform/archive.h"

IMPLEMENT_SERIAL(CARResultObject, CObject, 1)

void CARResultObject::Serialize(CArchive& ar) {
  CObject::Serialize(ar);
  if (ar.IsStoring()) {
    ar << GetARData();
  } else {
    CARData* pARData = nullptr;
    ar >> pARData;
    // Only the loading branch adopts, because only it created the object.
    m_pARData.Adopt(pARData);
  }
}

void CARResultObject::SetARData(CARData* pARData) {
  m_pARData.Lend(pARData);
}

CARData* CARResultObject::GetARData() const {
  return static_cast<CARData*>(m_pARData.Get());
}

std::unique_ptr<CARData> CARResultObject::TakeARData() {
  return std::unique_ptr<CARData>(static_cast<CARData*>(m_pARData.Release()));
}
