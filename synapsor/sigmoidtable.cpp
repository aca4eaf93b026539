#include "synapsor/sigmoidtable.h"

#include <cmath>

namespace synapsor {

namespace {

constexpr int kMiddle = 511;  // the entry of a sum of 0
constexpr double kStepsPerUnit = 64.0;
constexpr double kLimit = 8.0;      // beyond it the curve counts as flat
constexpr double kFlat = 0.499999;  // how far from 0.5 a flat curve lies

}  // namespace

CSigmoidTable::CSigmoidTable() {
  for (int i = 0; i < kSize; ++i) {
    m_table[static_cast<size_t>(i)] =
        static_cast<float>(1.0 / (std::exp((1023 - 2 * i) / 128.0) + 1.0) - 0.5);
  }
}

double CSigmoidTable::Activate(double dSum) const {
  if (std::fabs(dSum) < kLimit) {
    // Truncation toward zero: from -511 to 512 steps off the middle.
    const int nStep = static_cast<int>(kStepsPerUnit * dSum + 0.5);
    return 0.5 + m_table[static_cast<size_t>(kMiddle + nStep)];
  }
  return dSum > 0 ? 0.5 + kFlat : 0.5 - kFlat;
}

const CSigmoidTable& CSigmoidTable::Shared() {
  static const CSigmoidTable table;
  return table;
}

}  // namespace synapsor
