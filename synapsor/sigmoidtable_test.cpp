/*
 * Checks the shared sigmoid table's lookup: sums rounded to steps of 1/64, the flat values for
 * sums of magnitude 8 and beyond, infinity and NaN. It also checks the first and last entries
 * against the formula.
 */
#include "synapsor/sigmoidtable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace synapsor {
namespace {

TEST(SigmoidTableTest, LooksTheSumUpInStepsOfASixtyFourth) {
  const CSigmoidTable& table = CSigmoidTable::Shared();
  const double dMiddle = 0.5 + table.GetEntry(511);
  EXPECT_NEAR(dMiddle, 0.498047, 1e-6) << "a sum of 0 lies half a step low";
  const double kNaN = std::numeric_limits<double>::quiet_NaN();
  const struct {
    double dSum;
    double dExpected;
  } cases[] = {
      {0.0, dMiddle},
      {-0.01, dMiddle},  // index trunc(-0.14) = 0
      {1.0 / 64, 0.5 + table.GetEntry(512)},
      {-1.0, 0.5 + table.GetEntry(511 - 63)},  // trunc(-63.5): halves toward zero
      {7.999, 0.5 + table.GetEntry(1023)},
      {-7.999, 0.5 + table.GetEntry(0)},
      {8.0, 0.5 + 0.499999},
      {-8.0, 0.5 - 0.499999},
      {1e300, 0.5 + 0.499999},
      {-std::numeric_limits<double>::infinity(), 0.5 - 0.499999},
      {kNaN, 0.5 - 0.499999},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(table.Activate(c.dSum), c.dExpected) << c.dSum;
  }
  EXPECT_FLOAT_EQ(table.GetEntry(0), static_cast<float>(1 / (std::exp(1023 / 128.0) + 1) - 0.5));
  EXPECT_NEAR(0.5 + table.GetEntry(1023), 1 / (1 + std::exp(-1023 / 128.0)), 1e-6);
}

}  // namespace
}  // namespace synapsor
