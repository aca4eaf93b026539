/*
 * Writes and reads the message code as one int32, so code 555 is stored as 2B 02 00 00.
 */
#include "core/models/connectionobject.h"

#include "core/platform/archive.h"

IMPLEMENT_SERIAL(CConnectionObject, CObject, 1)

void CConnectionObject::Serialize(CArchive& ar) {
  CObject::Serialize(ar);
  if (ar.IsStoring()) {
    ar << m_nCode;
  } else {
    ar >> m_nCode;
  }
}
