#pragma once

#include "core/platform/object.h"

// Settings of an association-rule learning run.
class CAROption : public CObject {
  DECLARE_SERIAL(CAROption)

 public:
  CAROption() = default;
  CAROption(const CAROption& other) = default;
  CAROption& operator=(const CAROption&) = default;
  ~CAROption() override = default;

  void Serialize(CArchive& ar) override;

  void Set(double dSupport, double dConfidence);

  double m_dSupport = 0.5;     // minimum support, 0 to 1
  double m_dConfidence = 0.7;  // minimum confidence, 0 to 1
};
