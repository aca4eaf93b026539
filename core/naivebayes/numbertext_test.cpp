/*
 * Tests number text: DoubleToString's rounding and sign, cutting trailing zeros to one, keeping
 * the point, very large values and clamped decimal counts; and IntToString's base-10 output down
 * to the int minimum.
 */
#include "core/naivebayes/numbertext.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// One row per case: the value, the decimals asked for and the text expected.
struct DoubleCase {
  double dValue;
  int nDecimals;
  const char* pszText;
};

TEST(DoubleToString, CutsTrailingZerosToOne) {
  const DoubleCase cases[] = {
      {12.5, 3, "12.50"},     {2.0, 3, "2.0"},     {10.0, 3, "10.0"},    {12.345, 3, "12.345"},
      {0.001234, 3, "0.001"}, {-0.5, 3, "-0.50"},  {0.0, 3, "0.0"},      {0.0001, 3, "0.0"},
      {-0.0001, 3, "-0.0"},   {12.0, 0, "12."},    {100.0, 0, "100."},   {3.1, 3, "3.10"},
      {5.0, 3, "5.0"},        {0.125, 3, "0.125"}, {100.5, 3, "100.50"}, {0.005, 4, "0.0050"},
      {0.125, 2, "0.13"},     {-2.5, 0, "-3."},    {0.3, 0, "0."},       {66.666666, 2, "66.67"},
  };
  for (const DoubleCase& c : cases) {
    EXPECT_EQ(DoubleToString(c.dValue, c.nDecimals), c.pszText)
        << c.dValue << " with " << c.nDecimals << " decimals";
  }
}

TEST(DoubleToString, HandlesExtremeValues) {
  const std::string strHuge = DoubleToString(1e300, 3);
  // 1e300 prints with 301 integer digits, and its zero decimals shrink to ".0".
  EXPECT_EQ(strHuge.size(), 301u + 2u);
  EXPECT_EQ(strHuge.substr(0, 4), "1000");
  EXPECT_EQ(strHuge.substr(strHuge.size() - 2), ".0");
  // The largest double has 309 integer digits, plus the sign and ".0".
  EXPECT_EQ(DoubleToString(-std::numeric_limits<double>::max(), 1).size(), 1u + 309u + 2u);
  // The decimal count is clamped to 1100, so a huge request still yields "1.50".
  EXPECT_EQ(DoubleToString(1.5, std::numeric_limits<int>::max()), "1.50");
  // Even 1100 decimals cannot reach the first nonzero digit of the smallest denormal.
  EXPECT_EQ(DoubleToString(std::numeric_limits<double>::denorm_min(), 2000).substr(0, 6), "0.0000");
  // Negative decimals clamp to 0, leaving the bare point.
  EXPECT_EQ(DoubleToString(2.0, -3), "2.");
}

TEST(IntToString, WritesBaseTen) {
  EXPECT_EQ(IntToString(0), "0");
  EXPECT_EQ(IntToString(-12), "-12");
  EXPECT_EQ(IntToString(std::numeric_limits<int>::min()), "-2147483648");
}

}  // namespace
