/*
 * Archives the four training settings as doubles in a fixed order (learning rate, inertia, error
 * bound, training error); Set assigns all four together.
 */
#include "core/models/nnoption.h"

#include "core/platform/archive.h"

IMPLEMENT_SERIAL(CNNOption, CObject, 1)

void CNNOption::Serialize(CArchive& ar) {
  CObject::Serialize(ar);
  if (ar.IsStoring()) {
    ar << m_dLearningRate << m_dInertia << m_dErrorBound << m_dTrainingError;
  } else {
    ar >> m_dLearningRate >> m_dInertia >> m_dErrorBound >> m_dTrainingError;
  }
}

void CNNOption::Set(double dLearningRate, double dInertia, double dErrorBound,
                    double dTrainingError) {
  m_dLearningRate = dLearningRate;
  m_dInertia = dInertia;
  m_dErrorBound = dErrorBound;
  m_dTrainingError = dTrainingError;
}
