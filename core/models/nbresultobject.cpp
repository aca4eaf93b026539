#include "core/models/nbresultobject.h"

#include "core/platform/archive.h"

IMPLEMENT_SERIAL(CNBResultObject, CObject, 1)

void CNBResultObject::Serialize(CArchive& ar) {
  CObject::Serialize(ar);
  if (ar.IsStoring()) {
    ar << m_pBayesData.Get();
    return;
  }
  // Without a registered model class no model can be read: refuse rather
  // than accept an object of any class.
  const CRuntimeClass* pModelClass = CRuntimeClass::FromName("CBayesData");
  std::unique_ptr<CObject> pModel(ar.ReadObject(pModelClass));
  if (pModel != nullptr && pModelClass == nullptr) {
    throw CArchiveException(CArchiveException::badClass,
                            "CNBResultObject: no naive Bayes model class is registered");
  }
  m_pBayesData.Adopt(pModel.release());
}
