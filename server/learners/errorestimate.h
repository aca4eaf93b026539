#pragma once

namespace velkor_server {

// The pessimistic error rate that pruning compares subtrees and leaves by.
class CErrorEstimate {
 public:
  // The error rate p at which a binomial count of dCases trials with rate p
  // stays at or below dErrors with probability dConfidence: the upper limit
  // of a one-sided confidence interval. Fractional counts are read through
  // the incomplete beta function, which the binomial distribution's tail
  // extends to. Never below the observed rate; 0 for no cases.
  static double UpperRate(double dErrors, double dCases, double dConfidence);

  // The regularized incomplete beta function I_x(a, b), for a, b > 0.
  static double IncompleteBeta(double dX, double dA, double dB);

 private:
  // The continued fraction of I_x(a, b), for x below (a + 1) / (a + b + 2).
  static double BetaFraction(double dX, double dA, double dB);
  // ln Gamma(x) for x > 0, without the shared state the C library's keeps.
  static double LogGamma(double dX);
};

}  // namespace velkor_server
