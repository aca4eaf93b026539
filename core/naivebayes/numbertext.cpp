#include "core/naivebayes/numbertext.h"

#include <algorithm>
#include <cmath>

#include "core/platform/numbers.h"

namespace {

// No double has more than 1074 digits after the point, so further decimals
// could only add zeros, which the tail shortening removes again.
constexpr int kMaxDecimals = 1100;

}  // namespace

std::string DoubleToString(double dValue, int nDecimals) {
  if (!std::isfinite(dValue)) {
    return FormatFixed(dValue, 0);
  }
  nDecimals = std::clamp(nDecimals, 0, kMaxDecimals);
  std::string strText = dValue < 0 ? "-" : "";
  strText += FormatFixed(std::fabs(dValue), nDecimals);
  if (nDecimals == 0) {
    strText += '.';
  }
  if (strText.back() == '0') {
    strText.erase(strText.find_last_not_of('0') + 1);
    strText += '0';
  }
  return strText;
}

std::string IntToString(int nValue) {
  return FormatInt(nValue);
}
