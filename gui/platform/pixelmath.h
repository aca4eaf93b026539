#pragma once

#include <cmath>

// Coordinates and lengths that charts compute in floating point.

// No chart draws further out than this many pixels.
inline constexpr double kMaxPixels = 1 << 20;

// Truncates toward zero like a cast to int, except that NaN gives 0 and a
// value beyond kMaxPixels either way is held there, so a quotient by a tiny
// or zero total never turns into an integer overflow.
inline int TruncateToPixels(double value) {
  if (std::isnan(value)) {
    return 0;
  }
  return static_cast<int>(std::fmax(-kMaxPixels, std::fmin(kMaxPixels, value)));
}
