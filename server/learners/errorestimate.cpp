#include "server/learners/errorestimate.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velkor_server {

double CErrorEstimate::UpperRate(double dErrors, double dCases, double dConfidence) {
  if (dCases <= 0.0) {
    return 0.0;
  }
  if (dErrors >= dCases) {
    return 1.0;
  }
  const double dErrorsAtLeast0 = std::max(dErrors, 0.0);
  // The chance of at most dErrors errors at rate p: it falls from 1 at p = 0
  // to 0 at p = 1.
  const auto tail = [&](double dRate) {
    return IncompleteBeta(1.0 - dRate, dCases - dErrorsAtLeast0, dErrorsAtLeast0 + 1.0);
  };
  double dLow = dErrorsAtLeast0 / dCases;
  double dHigh = 1.0;
  if (tail(dLow) <= dConfidence) {
    return dLow;
  }
  for (int i = 0; i < 200 && dHigh - dLow > 1e-15; ++i) {
    const double dMiddle = (dLow + dHigh) / 2.0;
    (tail(dMiddle) > dConfidence ? dLow : dHigh) = dMiddle;
  }
  return dHigh;
}

double CErrorEstimate::IncompleteBeta(double dX, double dA, double dB) {
  if (dX <= 0.0) {
    return 0.0;
  }
  if (dX >= 1.0) {
    return 1.0;
  }
  // x^a (1 - x)^b / B(a, b)
  const double dFront = std::exp(LogGamma(dA + dB) - LogGamma(dA) - LogGamma(dB) +
                                 dA * std::log(dX) + dB * std::log1p(-dX));
  if (dX < (dA + 1.0) / (dA + dB + 2.0)) {
    return dFront * BetaFraction(dX, dA, dB) / dA;
  }
  return 1.0 - dFront * BetaFraction(1.0 - dX, dB, dA) / dB;
}

double CErrorEstimate::BetaFraction(double dX, double dA, double dB) {
  // 1 / (1 + d1 / (1 + d2 / (1 + ...))), evaluated front to back with the
  // modified Lentz method; d(2m) and d(2m + 1) are the fraction's even and
  // odd coefficients.
  constexpr double kTiny = 1e-300;
  const auto guard = [](double dValue) { return std::fabs(dValue) < kTiny ? kTiny : dValue; };
  double dC = 1.0;
  double dD = 1.0 / guard(1.0 - (dA + dB) * dX / (dA + 1.0));
  double dFraction = dD;
  for (int m = 1; m <= 500; ++m) {
    const double dEven = m * (dB - m) * dX / ((dA + 2.0 * m - 1.0) * (dA + 2.0 * m));
    dD = 1.0 / guard(1.0 + dEven * dD);
    dC = guard(1.0 + dEven / dC);
    dFraction *= dD * dC;
    const double dOdd = -(dA + m) * (dA + dB + m) * dX / ((dA + 2.0 * m) * (dA + 2.0 * m + 1.0));
    dD = 1.0 / guard(1.0 + dOdd * dD);
    dC = guard(1.0 + dOdd / dC);
    const double dStep = dD * dC;
    dFraction *= dStep;
    if (std::fabs(dStep - 1.0) < 1e-15) {
      break;
    }
  }
  return dFraction;
}

double CErrorEstimate::LogGamma(double dX) {
  // Shift the argument up to 10 or more, where the Stirling series is exact
  // to double precision, and divide the shift back out.
  double dShift = 0.0;
  for (; dX < 10.0; dX += 1.0) {
    dShift += std::log(dX);
  }
  const double dInverse = 1.0 / dX;
  const double dInverse2 = dInverse * dInverse;
  const double dSeries =
      dInverse * (1.0 / 12 - dInverse2 * (1.0 / 360 - dInverse2 * (1.0 / 1260 - dInverse2 / 1680)));
  return (dX - 0.5) * std::log(dX) - dX + 0.5 * std::log(2.0 * std::numbers::pi) + dSeries - dShift;
}

}  // namespace velkor_server
