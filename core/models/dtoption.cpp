/*
 * Writes and reads the five tree settings in one fixed order, pruning factor first; the archive
 * holds no field names, so the two directions must match.
 */
#include "core/models/dtoption.h"

#include "core/platform/archive.h"

IMPLEMENT_SERIAL(CDTOption, CObject, 1)

void CDTOption::Serialize(CArchive& ar) {
  CObject::Serialize(ar);
  if (ar.IsStoring()) {
    ar << m_fPruningCF << m_nMinCases << m_nVerbosity << m_bEvaluateTest << m_bGainRatio;
  } else {
    ar >> m_fPruningCF >> m_nMinCases >> m_nVerbosity >> m_bEvaluateTest >> m_bGainRatio;
  }
}

void CDTOption::Set(float fPruningCF, int32_t nMinCases, int32_t nVerbosity, int32_t bEvaluateTest,
                    int32_t bGainRatio) {
  m_fPruningCF = fPruningCF;
  m_nMinCases = nMinCases;
  m_nVerbosity = nVerbosity;
  m_bEvaluateTest = bEvaluateTest;
  m_bGainRatio = bGainRatio;
}
