#pragma once

#include "core/platform/object.h"

// Settings of a neural-network learning run.
class CNNOption : public CObject {
  DECLARE_SERIAL(CNNOption)

 public:
  CNNOption() = default;
  CNNOption(const CNNOption& other) = default;
  CNNOption& operator=(const CNNOption&) = default;
  ~CNNOption() override = default;

  void Serialize(CArchive& ar) override;

  void Set(double dLearningRate, double dInertia, double dErrorBound, double dTrainingError);

  double m_dLearningRate = 0.05;
  double m_dInertia = 0.8;
  double m_dErrorBound = 0.3;      // convergence: the error bound
  double m_dTrainingError = 20.0;  // convergence: the error while training, in percent
};
