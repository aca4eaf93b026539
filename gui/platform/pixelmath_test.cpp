/*
 * Checks TruncateToPixels against a table: finite values truncate toward zero, NaN gives 0, and
 * infinities or huge magnitudes stop at plus or minus kMaxPixels.
 */
#include "gui/platform/pixelmath.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(PixelMathTest, TruncatesLikeACastButNeverOverflows) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double value;
    int nPixels;
  } cases[] = {
      {43.75, 43},
      {-2.9, -2},
      {0.0, 0},
      {std::numeric_limits<double>::quiet_NaN(), 0},
      {inf, static_cast<int>(kMaxPixels)},
      {-inf, -static_cast<int>(kMaxPixels)},
      {1e300, static_cast<int>(kMaxPixels)},
  };
  // Streaming the input value into the failure message shows which case failed.
  for (const auto& c : cases) {
    EXPECT_EQ(TruncateToPixels(c.value), c.nPixels) << c.value;
  }
}

}  // namespace
