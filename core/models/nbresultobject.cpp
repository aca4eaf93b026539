/*
 * Sends a naive Bayes model as one object reference inside the result. Storing writes whatever the
 * holder points at, null included, and loading gives the model it read to the holder to own.
 */
#include "core/models/nbresultobject.h"

#include "core/naivebayes/bayesdata.h"
#include "core/platform/archive.h"

IMPLEMENT_SERIAL(CNBResultObject, CObject, 1)

void CNBResultObject::Serialize(CArchive& ar) {
  CObject::Serialize(ar);
  if (ar.IsStoring()) {
    ar << m_pBayesData.Get();
    return;
  }
  CBayesData* pModel = nullptr;
  ar >> pModel;
  m_pBayesData.Adopt(pModel);
}

void CNBResultObject::SetBayesData(CBayesData* pBayesData) {
  m_pBayesData.Lend(pBayesData);
}

CBayesData* CNBResultObject::GetBayesData() const {
  return static_cast<CBayesData*>(m_pBayesData.Get());
}

std::unique_ptr<CBayesData> CNBResultObject::TakeBayesData() {
  return std::unique_ptr<CBayesData>(static_cast<CBayesData*>(m_pBayesData.Release()));
}
