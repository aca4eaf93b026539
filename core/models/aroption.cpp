/*
 * Writes and reads the minimum support and confidence as two doubles in that order; Set replaces
 * both.
 */
#include "core/models/aroption.h"

#include "core/platform/archive.h"

IMPLEMENT_SERIAL(CAROption, CObject, 1)

void CAROption::Serialize(CArchive& ar) {
  CObject::Serialize(ar);
  if (ar.IsStoring()) {
    ar << m_dSupport << m_dConfidence;
  } else {
    ar >> m_dSupport >> m_dConfidence;
  }
}

void CAROption::Set(double dSupport, double dConfidence) {
  m_dSupport = dSupport;
  m_dConfidence = dConfidence;
}
