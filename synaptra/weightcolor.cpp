#include "synaptra/weightcolor.h"

#include <cmath>

namespace synaptra {

namespace {

struct Bin {
  double dBound;
  COLORREF color;
};

// Weights of at least each bound, from the highest bound down.
constexpr Bin kNegativeBins[] = {
    {-0.5, RGB(255, 200, 7)}, {-1, RGB(252, 173, 10)}, {-5, RGB(252, 124, 10)},
    {-10, RGB(253, 82, 9)},   {-20, RGB(251, 30, 8)},  {-100, RGB(255, 6, 6)},
};
constexpr COLORREF kBelowAll = RGB(202, 0, 0);

// Weights of at most each bound, from the lowest bound up.
constexpr Bin kPositiveBins[] = {
    {0.5, RGB(235, 243, 29)}, {1, RGB(222, 250, 32)}, {5, RGB(162, 248, 33)},
    {10, RGB(79, 250, 29)},   {20, RGB(50, 251, 33)}, {100, RGB(50, 231, 54)},
};
constexpr COLORREF kAboveAll = RGB(55, 255, 111);

}  // namespace

COLORREF WeightColor(double dWeight) {
  if (std::isnan(dWeight)) {
    dWeight = 0;
  }
  if (dWeight <= 0) {
    for (const Bin& bin : kNegativeBins) {
      if (dWeight >= bin.dBound) {
        return bin.color;
      }
    }
    return kBelowAll;
  }
  for (const Bin& bin : kPositiveBins) {
    if (dWeight <= bin.dBound) {
      return bin.color;
    }
  }
  return kAboveAll;
}

COLORREF PulseColor(double dWeight) {
  return dWeight > 0 ? RGB(0, 255, 0) : RGB(255, 0, 0);
}

}  // namespace synaptra
