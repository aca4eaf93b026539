#pragma once

#include <cmath>

// Pixel coordinates from real-valued geometry. Results are saturated to a
// range in which a few of them can still be added without overflow, whatever
// sizes and zoom factors a loaded file holds; a value that is no number gives 0.

constexpr int kPixelLimit = 1 << 28;

inline int SaturatedPixel(double dValue) {
  if (std::isnan(dValue)) {
    return 0;
  }
  if (dValue >= kPixelLimit) {
    return kPixelLimit;
  }
  if (dValue <= -kPixelLimit) {
    return -kPixelLimit;
  }
  return static_cast<int>(dValue);
}

inline int FloorToPixel(double dValue) {
  return SaturatedPixel(std::floor(dValue));
}

inline int CeilToPixel(double dValue) {
  return SaturatedPixel(std::ceil(dValue));
}
