/*
 * Writes and reads the method, then the bin count, in that fixed order; Set assigns both fields at
 * once.
 */
#include "core/models/nboption.h"

#include "core/platform/archive.h"

IMPLEMENT_SERIAL(CNBOption, CObject, 1)

void CNBOption::Serialize(CArchive& ar) {
  CObject::Serialize(ar);
  if (ar.IsStoring()) {
    ar << m_nMethod << m_nBins;
  } else {
    ar >> m_nMethod >> m_nBins;
  }
}

void CNBOption::Set(int32_t nMethod, int32_t nBins) {
  m_nMethod = nMethod;
  m_nBins = nBins;
}
