#include "core/naivebayes/categorizer.h"

#include <algorithm>
#include <limits>

#include "core/data/instance.h"
#include "core/naivebayes/bayesdata.h"
#include "core/platform/sinks.h"

namespace {

// Divides every value by the largest of them, when that is positive.
void normalize(double* values, int count) {
  double maxVal = std::numeric_limits<double>::lowest();
  for (int i = 0; i < count; ++i) {
    if (values[i] > maxVal) {
      maxVal = values[i];
    }
  }
  // All zero: dividing would leave no score to choose by.
  if (maxVal <= 0) {
    return;
  }
  for (int i = 0; i < count; ++i) {
    values[i] /= maxVal;
  }
}

}  // namespace

int CCategorizer::categorize(const CInstance* inst) {
  VASSERT(m_pData->hasTrained());
  const CBayesData& model = *m_pData;
  const int nClasses = model.numClass();
  // Half a case, relative to the training cases: what a value never seen
  // with a class still counts.
  const double eps = 0.5 / model.numItem();
  m_pProb.assign(static_cast<size_t>(nClasses), 0);
  for (int c = 0; c < nClasses; ++c) {
    m_pProb[c] = model.classTotal(c);
  }
  normalize(m_pProb.data(), nClasses);

  const int nAtts = std::min(model.numAtt(), inst->GetCount());
  for (int a = 0; a < nAtts; ++a) {
    if (inst->IsUnknown(a)) {
      continue;
    }
    const int v = inst->IsContinuous(a) ? model.findInterval(a, inst->GetContinuous(a))
                                        : inst->GetDiscrete(a);
    if (v < 0 || v >= model.numAttVal(a)) {
      continue;
    }
    for (int c = 0; c < nClasses; ++c) {
      const int nTotal = model.classTotal(c);
      const double dFactor =
          nTotal == 0 ? eps : static_cast<double>(model.getCount(c, a, v, false)) / nTotal + eps;
      m_pProb[c] *= dFactor;
    }
    // Scaling after every attribute keeps the scores from underflowing.
    normalize(m_pProb.data(), nClasses);
  }

  int best = -1;
  double maxVal = -1.0;
  int nBestTotal = -1;
  for (int c = 0; c < nClasses; ++c) {
    const int nTotal = model.classTotal(c);
    if (m_pProb[c] > maxVal || (m_pProb[c] == maxVal && nTotal > nBestTotal)) {
      best = c;
      maxVal = m_pProb[c];
      nBestTotal = nTotal;
    }
  }
  VASSERT(maxVal >= 0);
  return best;
}

double CCategorizer::getProb(int cId) const {
  VASSERT(!m_pProb.empty());
  VASSERT(cId >= 0 && cId < static_cast<int>(m_pProb.size()));
  return cId >= 0 && cId < static_cast<int>(m_pProb.size()) ? m_pProb[cId] : 0;
}
