#pragma once

#include <cstdint>

#include "core/platform/object.h"

// Settings of a naive Bayes learning run.
class CNBOption : public CObject {
  DECLARE_SERIAL(CNBOption)

 public:
  CNBOption() = default;
  CNBOption(const CNBOption& other) = default;
  CNBOption& operator=(const CNBOption&) = default;
  ~CNBOption() override = default;

  void Serialize(CArchive& ar) override;

  void Set(int32_t nMethod, int32_t nBins);

  int32_t m_nMethod = 0;  // continuous attributes: 0 automatic, 1 equal-width bins
  int32_t m_nBins = 10;
};
