/*
 * Gives the root class a runtime class marked not serializable. Type and serializability queries
 * go through the virtual GetRuntimeClass, so each derived class answers with its own runtime
 * class.
 */
#include "core/platform/object.h"

const CRuntimeClass CObject::classCObject = {"CObject", CRuntimeClass::kNotSerializable, nullptr,
                                             nullptr};

const CRuntimeClass* CObject::GetRuntimeClass() const {
  return &classCObject;
}

void CObject::Serialize(CArchive&) {}

bool CObject::IsKindOf(const CRuntimeClass* pClass) const {
  return GetRuntimeClass()->IsDerivedFrom(pClass);
}

bool CObject::IsSerializable() const {
  return GetRuntimeClass()->m_wSchema != CRuntimeClass::kNotSerializable;
}
