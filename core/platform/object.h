#pragma once

#include "core/platform/runtimeclass.h"

// Root of every model, data and wire class. Serializable classes declare
// themselves with DECLARE_SERIAL / IMPLEMENT_SERIAL and are created by name
// when an archive reads them.
class CObject {
 public:
  static const CRuntimeClass classCObject;

  CObject() = default;
  CObject(const CObject&) = default;
  CObject& operator=(const CObject&) = default;
  virtual ~CObject() = default;

  virtual const CRuntimeClass* GetRuntimeClass() const;
  // Writes or reads the object's fields; the root writes nothing.
  virtual void Serialize(CArchive& ar);

  bool IsKindOf(const CRuntimeClass* pClass) const;
  bool IsSerializable() const;
};
