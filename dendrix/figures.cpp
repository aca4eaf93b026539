/*
 * Formats figures as two-decimal text and shows any non-finite result as 0. Both ratio forms give
 * 0 when the whole is 0.
 */
#include "dendrix/figures.h"

#include <cmath>

#include "core/platform/numbers.h"

namespace dendrix {

std::string FormatFigure(float fValue) {
  return FormatFixed(std::isfinite(fValue) ? fValue : 0.0f, 2);
}

std::string FormatShare(float fPart, float fWhole) {
  return FormatFigure(fWhole != 0 ? fPart / fWhole * 100 : 0.0f);
}

std::string FormatPercentOf(float fPart, float fWhole) {
  return FormatFigure(fWhole != 0 ? fPart * 100 / fWhole : 0.0f);
}

}  // namespace dendrix
