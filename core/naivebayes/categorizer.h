#pragma once

#include <vector>

class CBayesData;
class CInstance;

// Classifies a case with a trained naive Bayes model and keeps the per-class
// scores of the last call, scaled so that the best class has 1.0. The model
// is not owned.
class CCategorizer {
 public:
  CCategorizer() = default;
  explicit CCategorizer(CBayesData* pData) : m_pData(pData) {}

  void setData(CBayesData* pData) { m_pData = pData; }

  // The index of the most likely class: ties go to the class with more
  // training cases, then to the lower index. -1 only for a model without
  // classes. The case holds one cell per attribute of the model; a missing
  // cell, or a value index the model does not know, counts as unknown.
  int categorize(const CInstance* inst);
  // The score of the class from the last call, between 0 and 1.
  double getProb(int cId) const;

 private:
  CBayesData* m_pData = nullptr;
  std::vector<double> m_pProb;
};
