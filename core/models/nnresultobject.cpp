/*
 * Sends a network as one object reference inside the result. Loading hands the network it read,
 * possibly null, to the holder, which owns it until TakeNNData releases it.
 */
#include "core/models/nnresultobject.h"

#include "core/models/nndata.h"
#include "core/platform/archive.h"

IMPLEMENT_SERIAL(CNNResultObject, CObject, 1)

void CNNResultObject::Serialize(CArchive& ar) {
  CObject::Serialize(ar);
  if (ar.IsStoring()) {
    ar << GetNNData();
  } else {
    CNNData* pNNData = nullptr;
    ar >> pNNData;
    m_pNNData.Adopt(pNNData);
  }
}

void CNNResultObject::SetNNData(CNNData* pNNData) {
  m_pNNData.Lend(pNNData);
}

CNNData* CNNResultObject::GetNNData() const {
  return static_cast<CNNData*>(m_pNNData.Get());
}

std::unique_ptr<CNNData> CNNResultObject::TakeNNData() {
  return std::unique_ptr<CNNData>(static_cast<CNNData*>(m_pNNData.Release()));
}
