#pragma once

#include <cstdint>

#include "core/platform/object.h"

// Settings of a decision-tree learning run.
class CDTOption : public CObject {
  DECLARE_SERIAL(CDTOption)

 public:
  CDTOption() = default;
  CDTOption(const CDTOption& other) = default;
  CDTOption& operator=(const CDTOption&) = default;
  ~CDTOption() override = default;

  void Serialize(CArchive& ar) override;

  void Set(float fPruningCF, int32_t nMinCases, int32_t nVerbosity, int32_t bEvaluateTest,
           int32_t bGainRatio);

  float m_fPruningCF = 25.0f;  // pruning confidence factor, in percent
  int32_t m_nMinCases = 2;
  int32_t m_nVerbosity = 0;
  int32_t m_bEvaluateTest = 1;
  int32_t m_bGainRatio = 1;  // choose tests by gain ratio rather than by gain
};
