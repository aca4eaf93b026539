/*
 * Tests the number functions against tables of input text and expected results. It also runs a
 * seeded random comparison of short decimals against from_chars, and a check under a locale that
 * uses a decimal comma. Each table loop streams its input into a failed expectation, so the
 * failing case is named.
 */
#include "core/platform/numbers.h"

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <limits>
#include <random>
#include <string>

namespace {

TEST(NumbersTest, GrammarAcceptsAndRejects) {
  const struct {
    const char* text;
    bool bValid;
    double value;
  } cases[] = {
      {"5", true, 5},       {"5.", true, 5},   {".5", true, 0.5},   {"5.5", true, 5.5},
      {"-5.5", true, -5.5}, {"+2", true, 2},   {"1e3", true, 1000}, {"1E-2", true, 0.01},
      {"2.5e+1", true, 25}, {".5e1", true, 5}, {"1e-400", true, 0}, {"-0", true, -0.0},
      {"", false, 0},       {".", false, 0},   {"-", false, 0},     {"e5", false, 0},
      {"1e", false, 0},     {"1e+", false, 0}, {" 1", false, 0},    {"1 ", false, 0},
      {"12abc", false, 0},  {"inf", false, 0}, {"nan", false, 0},   {"0x1A", false, 0},
      {"1e400", false, 0},  {"1,5", false, 0}, {"--1", false, 0},   {"1.2.3", false, 0},
  };
  for (const auto& c : cases) {
    // Starts at -1 so that a valid parse that never writes the value shows up as a mismatch.
    double value = -1;
    EXPECT_EQ(ParseDouble(c.text, value), c.bValid) << c.text;
    if (c.bValid) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
}

TEST(NumbersTest, PrefixIsTheLongestStartInTheGrammar) {
  const struct {
    const char* text;
    size_t nLength;
  } cases[] = {
      {"12abc", 2}, {"7e1", 3}, {"1e", 1}, {"1e+x", 1}, {"-.5.", 3}, {"+", 0},
      {"abc", 0},   {"", 0},    {" 1", 0}, {"inf", 0},  {"nan", 0},  {"1e400", 5},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NumberPrefixLength(c.text), c.nLength) << c.text;
  }
}

// A typed value is the number its text starts with after blanks, or 0.
TEST(NumbersTest, LeadingDoubleReadsWhatATypedTextStartsWith) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"12abc", 12}, {"  7e1 kg", 70}, {"\t\n\v\f\r-.5.", -0.5},
      {"1e", 1},     {"3.25 ", 3.25},  {"abc", 0},
      {"", 0},       {"   ", 0},       {"+", 0},
      {"- 1", 0},    {"inf", 0},       {"1e400", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadLeadingDouble(c.text), c.value) << c.text;
  }
}

TEST(NumbersTest, ShortDecimalsReadAsFromChars) {
  // A fixed seed makes the 200000 cases the same on every run.
  std::mt19937_64 random(7);
  for (int i = 0; i < 200000; ++i) {
    // From 1 to 20 digits, which spans both sides of the fast path's 19-digit limit, so both paths
    // meet the same reference.
    const int nDigits = 1 + static_cast<int>(random() % 20);
    std::string text;
    for (int d = 0; d < nDigits; ++d) {
      text += static_cast<char>('0' + random() % 10);
    }
    // The point may land at either end, giving forms such as ".123" and "123.".
    text.insert(random() % (text.size() + 1), ".");
    if (random() % 2 == 0) {
      text.insert(0, "-");
    }
    double expected = 0;
    // from_chars is the reference, and ParseDouble must return the same double.
    std::from_chars(text.data(), text.data() + text.size(), expected);
    double value = -1;
    ASSERT_TRUE(ParseDouble(text, value)) << text;
    ASSERT_EQ(value, expected) << text;
  }
}

TEST(NumbersTest, FloatNarrowsAndRejectsBeyondItsRange) {
  float f = 0;
  EXPECT_TRUE(ParseFloat("0.1", f));
  EXPECT_EQ(f, 0.1f);
  // 3.4e38 lies just below the largest float, about 3.40282e38, while 3.5e38 is beyond it.
  EXPECT_TRUE(ParseFloat("3.4e38", f));
  EXPECT_FALSE(ParseFloat("3.5e38", f));
  EXPECT_FALSE(ParseFloat("-1e39", f));
}

TEST(NumbersTest, IntegersWithinRange) {
  const struct {
    const char* text;
    bool bValid;
    int value;
  } cases[] = {
      {"0", true, 0},    {"-12", true, -12}, {"+7", true, 7},   {"2147483647", true, 2147483647},
      {"", false, 0},    {"+", false, 0},    {"+-1", false, 0}, {"2147483648", false, 0},
      {"1.0", false, 0}, {" 1", false, 0},   {"1x", false, 0},
  };
  for (const auto& c : cases) {
    int value = -1;
    EXPECT_EQ(ParseInt(c.text, value), c.bValid) << c.text;
    if (c.bValid) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
}

// Only exact binary ties round away from zero. 0.135, 0.145 and 2.675 are stored off their
// midpoints, so they round to whichever side is nearer.
TEST(NumbersTest, FixedRoundsExactTiesAwayFromZero) {
  const struct {
    double value;
    int nDecimals;
    const char* text;
  } cases[] = {
      {0.125, 2, "0.13"},
      {-0.125, 2, "-0.13"},
      {0.5, 0, "1"},
      {2.5, 0, "3"},
      {-2.5, 0, "-3"},
      {1.5, 0, "2"},
      {0.375, 2, "0.38"},
      {0.1, 2, "0.10"},
      {0.135, 2, "0.14"},
      {0.145, 2, "0.14"},
      {2.675, 2, "2.67"},
      {1.0, 6, "1.000000"},
      {0, 2, "0.00"},
      {-0.0, 2, "-0.00"},
      {123456789.0, 0, "123456789"},
      {1e300, 0,
       "1000000000000000052504760255204420248704468581108159154915854115511802457988908195786371375"
       "0804478640437044438328838781769425232353604305756447921847867069828483872009265758037378302"
       "3379478809005936895323497079994508111903896764088007465274278014249457925878882005684283811"
       "5669472196386865459400540160"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatFixed(c.value, c.nDecimals), c.text) << c.value;
  }
}

// 125 at precision 2 is a tie at multiples of 10 and becomes "1.3e+02". 0.1 + 0.2 shows that
// precision 15 hides the binary error that precision 17 reveals.
TEST(NumbersTest, GeneralFollowsPercentG) {
  const struct {
    double value;
    int nPrecision;
    const char* text;
  } cases[] = {
      {0.125, 2, "0.13"},
      {125, 2, "1.3e+02"},
      {25, 1, "3e+01"},
      {0.05, 6, "0.05"},
      {25.0, 6, "25"},
      {1e-5, 6, "1e-05"},
      {123456789, 6, "1.23457e+08"},
      {0.3, 15, "0.3"},
      {0.8, 15, "0.8"},
      {100000, 6, "100000"},
      {1000000, 6, "1e+06"},
      {0, 6, "0"},
      {-1.5, 6, "-1.5"},
      {0.1 + 0.2, 15, "0.3"},
      {0.1 + 0.2, 17, "0.30000000000000004"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatGeneral(c.value, c.nPrecision), c.text) << c.value;
  }
}

TEST(NumbersTest, NonFiniteValues) {
  // Non-finite values skip the tie check and take printf's spellings.
  EXPECT_EQ(FormatFixed(std::numeric_limits<double>::infinity(), 2), "inf");
  EXPECT_EQ(FormatGeneral(-std::numeric_limits<double>::infinity()), "-inf");
  EXPECT_EQ(FormatFixed(std::nan(""), 2), "nan");
}

TEST(NumbersTest, IndependentOfTheProcessLocale) {
  // The current numeric locale is saved and restored at the end, so later tests run under it
  // unchanged.
  const char* pszOld = std::setlocale(LC_NUMERIC, nullptr);
  const std::string old = pszOld != nullptr ? pszOld : "C";
  // Both locales write a comma as the decimal separator, which would change what locale-dependent
  // conversions read and write.
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr &&
      std::setlocale(LC_NUMERIC, "fr_FR.UTF-8") == nullptr) {
    GTEST_SKIP() << "no locale with a decimal comma on this machine";
  }
  double value = 0;
  EXPECT_TRUE(ParseDouble("1.5", value));
  EXPECT_EQ(value, 1.5);
  // Beyond the double range: too large fails, too small is zero.
  EXPECT_FALSE(ParseDouble("1.5e400", value));
  // 0.001e312 is 1e309, beyond the double range, so parsing it fails.
  EXPECT_FALSE(ParseDouble("0.001e312", value));
  // 1000e-330 is 1e-327, below the smallest subnormal, so it reads as zero.
  EXPECT_TRUE(ParseDouble("1000e-330", value));
  EXPECT_EQ(value, 0);
  EXPECT_EQ(FormatFixed(1.5, 1), "1.5");
  EXPECT_EQ(FormatGeneral(0.25), "0.25");
  std::setlocale(LC_NUMERIC, old.c_str());
}

TEST(NumbersTest, Integers) {
  EXPECT_EQ(FormatInt(0), "0");
  EXPECT_EQ(FormatInt(-42), "-42");
  EXPECT_EQ(FormatInt(2147483647), "2147483647");
}

TEST(NumbersTest, CountsWithTheirNoun) {
  EXPECT_EQ(FormatCount(1, "case"), "1 case");
  EXPECT_EQ(FormatCount(0, "case"), "0 cases");
  // -1 is not exactly 1, so it takes the plural.
  EXPECT_EQ(FormatCount(-1, "case"), "-1 cases");
  EXPECT_EQ(FormatCount(1, "class", "classes"), "1 class");
  EXPECT_EQ(FormatCount(3, "class", "classes"), "3 classes");
}

}  // namespace
