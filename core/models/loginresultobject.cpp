/*
 * Writes and reads the login result code as one int32 after the base object's data.
 */
#include "core/models/loginresultobject.h"

#include "core/platform/archive.h"

IMPLEMENT_SERIAL(CLoginResultObject, CObject, 1)

void CLoginResultObject::Serialize(CArchive& ar) {
  CObject::Serialize(ar);
  if (ar.IsStoring()) {
    ar << m_nResult;
  } else {
    ar >> m_nResult;
  }
}
