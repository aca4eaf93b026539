/*
 * Checks that WeightColor gives each weight the colour of its band, with every bound kept in the
 * band it closes and the next double past it in the next band, and that PulseColor is green only
 * for a positive weight.
 */
#include "synaptra/weightcolor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace synaptra {
namespace {

// The next double towards +infinity: Above(0.5) is the smallest double over 0.5, which must
// already leave the first positive band.
double Above(double d) {
  return std::nextafter(d, std::numeric_limits<double>::infinity());
}
// The next double towards -infinity, used to step just past each negative bound.
double Below(double d) {
  return std::nextafter(d, -std::numeric_limits<double>::infinity());
}

// Zero, minus zero and a NaN all take the first negative band, while the smallest positive double
// already takes the first positive one.
TEST(WeightColorTest, EachWeightFallsInItsBin) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const struct {
    double dWeight;
    COLORREF expected;
  } cases[] = {
      {0.0, RGB(255, 200, 7)},
      {-0.0, RGB(255, 200, 7)},
      {std::numeric_limits<double>::denorm_min(), RGB(235, 243, 29)},
      {-std::numeric_limits<double>::denorm_min(), RGB(255, 200, 7)},
      {0.5, RGB(235, 243, 29)},
      {Above(0.5), RGB(222, 250, 32)},
      {1.0, RGB(222, 250, 32)},
      {Above(1.0), RGB(162, 248, 33)},
      {5.0, RGB(162, 248, 33)},
      {Above(5.0), RGB(79, 250, 29)},
      {10.0, RGB(79, 250, 29)},
      {Above(10.0), RGB(50, 251, 33)},
      {20.0, RGB(50, 251, 33)},
      {Above(20.0), RGB(50, 231, 54)},
      {100.0, RGB(50, 231, 54)},
      {Above(100.0), RGB(55, 255, 111)},
      {kInf, RGB(55, 255, 111)},
      {-0.5, RGB(255, 200, 7)},
      {Below(-0.5), RGB(252, 173, 10)},
      {-1.0, RGB(252, 173, 10)},
      {Below(-1.0), RGB(252, 124, 10)},
      {-5.0, RGB(252, 124, 10)},
      {Below(-5.0), RGB(253, 82, 9)},
      {-10.0, RGB(253, 82, 9)},
      {Below(-10.0), RGB(251, 30, 8)},
      {-20.0, RGB(251, 30, 8)},
      {Below(-20.0), RGB(255, 6, 6)},
      {-100.0, RGB(255, 6, 6)},
      {Below(-100.0), RGB(202, 0, 0)},
      {-kInf, RGB(202, 0, 0)},
      {std::nan(""), RGB(255, 200, 7)},
  };
  for (const auto& c : cases) {
    // Streams the weight into the failure message, so a failing row names its weight.
    EXPECT_EQ(WeightColor(c.dWeight), c.expected) << c.dWeight;
  }
}

TEST(WeightColorTest, PulsesArePositiveGreenAndOtherwiseRed) {
  constexpr COLORREF kGreen = RGB(0, 255, 0);
  constexpr COLORREF kRed = RGB(255, 0, 0);
  EXPECT_EQ(PulseColor(1e-9), kGreen);
  EXPECT_EQ(PulseColor(std::numeric_limits<double>::infinity()), kGreen);
  EXPECT_EQ(PulseColor(0.0), kRed);
  EXPECT_EQ(PulseColor(-3.0), kRed);
  EXPECT_EQ(PulseColor(std::nan("")), kRed);
}

}  // namespace
}  // namespace synaptra
