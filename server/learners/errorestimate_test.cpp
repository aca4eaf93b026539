/*
 * Checks CErrorEstimate against numbers got another way: IncompleteBeta against closed forms,
 * UpperRate against a binomial tail summed term by term, and both at their edge cases.
 */
#include "server/learners/errorestimate.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velkor_server {
namespace {

// P(at most nErrors errors in nCases trials at rate dRate), each binomial coefficient taken in
// logs through lgamma so large counts don't overflow; dRate must lie strictly between 0 and 1 for
// the logs to be finite.
double BinomialTail(int nErrors, int nCases, double dRate) {
  double dSum = 0.0;
  for (int k = 0; k <= nErrors; ++k) {
    const double dLogChoose =
        std::lgamma(nCases + 1.0) - std::lgamma(k + 1.0) - std::lgamma(nCases - k + 1.0);
    dSum += std::exp(dLogChoose + k * std::log(dRate) + (nCases - k) * std::log1p(-dRate));
  }
  return dSum;
}

TEST(ErrorEstimateTest, IncompleteBetaMeetsClosedForms) {
  for (const double x : {0.01, 0.2, 0.5, 0.77, 0.999}) {
    // With a or b equal to 1 the function has closed forms: I_x(1, 1) = x, I_x(3, 1) = x^3, I_x(1,
    // b) = 1 - (1 - x)^b.
    EXPECT_NEAR(CErrorEstimate::IncompleteBeta(x, 1.0, 1.0), x, 1e-12);
    EXPECT_NEAR(CErrorEstimate::IncompleteBeta(x, 3.0, 1.0), std::pow(x, 3.0), 1e-12);
    EXPECT_NEAR(CErrorEstimate::IncompleteBeta(x, 1.0, 4.5), 1.0 - std::pow(1.0 - x, 4.5), 1e-12);
  }
  EXPECT_NEAR(CErrorEstimate::IncompleteBeta(0.5, 7.25, 7.25), 0.5, 1e-12);
  EXPECT_EQ(CErrorEstimate::IncompleteBeta(0.0, 2.0, 3.0), 0.0);
  EXPECT_EQ(CErrorEstimate::IncompleteBeta(1.0, 2.0, 3.0), 1.0);
}

TEST(ErrorEstimateTest, UpperRateLeavesTheBinomialTailAtTheConfidence) {
  struct Case {
    int nErrors;
    int nCases;
    double dConfidence;
  };
  for (const Case& c : {Case{0, 6, 0.25}, Case{1, 6, 0.25}, Case{3, 14, 0.25}, Case{2, 100, 0.1},
                        Case{40, 1000, 0.25}, Case{5, 9, 0.01}}) {
    const double dRate = CErrorEstimate::UpperRate(c.nErrors, c.nCases, c.dConfidence);
    // Any confidence below 1 leaves a margin above the observed rate.
    EXPECT_GT(dRate, static_cast<double>(c.nErrors) / c.nCases);
    EXPECT_NEAR(BinomialTail(c.nErrors, c.nCases, dRate), c.dConfidence, 1e-9)
        << c.nErrors << " of " << c.nCases;
  }
  // No errors: the tail is (1 - p)^N.
  EXPECT_NEAR(CErrorEstimate::UpperRate(0, 6, 0.25), 1.0 - std::pow(0.25, 1.0 / 6), 1e-12);
}

TEST(ErrorEstimateTest, UpperRateOfBoundaryCounts) {
  EXPECT_EQ(CErrorEstimate::UpperRate(0.0, 0.0, 0.25), 0.0);
  EXPECT_EQ(CErrorEstimate::UpperRate(3.0, 3.0, 0.25), 1.0);
  // Full confidence asks for no margin: the observed rate.
  EXPECT_NEAR(CErrorEstimate::UpperRate(2.0, 10.0, 1.0), 0.2, 1e-12);
  // Fractional counts lie between their whole neighbours.
  const double dRate = CErrorEstimate::UpperRate(1.5, 6.5, 0.25);
  // The observed rates 1/7, 1.5/6.5 and 2/6 rise, and the upper rates must rise with them.
  EXPECT_GT(dRate, CErrorEstimate::UpperRate(1.0, 7.0, 0.25));
  EXPECT_LT(dRate, CErrorEstimate::UpperRate(2.0, 6.0, 0.25));
}

}  // namespace
}  // namespace velkor_server
