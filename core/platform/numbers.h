#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Numbers in text, independent of the process locale.
//
// Reading follows one grammar for the whole text: an optional sign, then
// digits, a point, or both with digits on at least one side ("5", "5.", ".5",
// "5.5"), then an optional exponent ("e" or "E", an optional sign, digits).
// No blanks, "inf", "nan" or hex. A value beyond the double range fails.

bool ParseDouble(std::string_view text, double& value);

// The common short decimal, quickly: an optional sign, digits and at most one
// point, no exponent. When the digits form an integer below 2^53 and at most 22
// of them follow the point, the value is that integer divided by an exact power
// of ten, one correctly rounded division that gives what from_chars gives.
// False leaves the text to the full grammar.
inline bool ParseShortDecimal(std::string_view text, double& value) {
  static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                            1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  const char* p = text.data();
  const char* const pEnd = p + text.size();
  const bool bNegative = p != pEnd && *p == '-';
  if (p != pEnd && (*p == '+' || *p == '-')) {
    ++p;
  }
  // Too many digits wrap the integer around; they are refused below.
  uint64_t nMantissa = 0;
  const auto digits = [&] {
    const char* const pFirst = p;
    for (; p != pEnd && (*p >= '0' && *p <= '9'); ++p) {
      nMantissa = nMantissa * 10 + static_cast<uint64_t>(*p - '0');
    }
    return static_cast<size_t>(p - pFirst);
  };
  size_t nDigits = digits();
  size_t nFraction = 0;
  if (p != pEnd && *p == '.') {
    ++p;
    nFraction = digits();
    nDigits += nFraction;
  }
  if (p != pEnd || nDigits == 0 || nDigits > 19 || nMantissa > (uint64_t{1} << 53) ||
      nFraction > 22) {
    return false;
  }
  const double parsed = static_cast<double>(nMantissa) / kPowersOfTen[nFraction];
  value = bNegative ? -parsed : parsed;
  return true;
}

// Parses as a double, then narrows; a value beyond the float range fails.
bool ParseFloat(std::string_view text, float& value);
// The length of the longest start of the text that follows the grammar ("12"
// of "12abc", "1" of "1e"); 0 when the text does not start with a number.
size_t NumberPrefixLength(std::string_view text);
// An optional sign and digits, within the range of int.
bool ParseInt(std::string_view text, int& value);
// The number a typed text starts with, after blanks, as the C library's atof
// reads it: 0 when it starts with none ("abc"), or with one beyond the range
// of a double.
double ReadLeadingDouble(std::string_view text);

// Writing follows the C library's conversions, except that an exact decimal
// tie rounds away from zero (0.125 with two decimals is "0.13").

// printf("%.*f", nDecimals, value)
std::string FormatFixed(double value, int nDecimals);
// printf("%.*g", nPrecision, value)
std::string FormatGeneral(double value, int nPrecision = 6);
// printf("%d", value)
std::string FormatInt(int64_t value);
// The count with its noun: "1 case", "3 cases"; a plural other than the
// noun and "s" is given ("1 class", "2 classes").
std::string FormatCount(int64_t nCount, std::string_view noun, std::string_view plural = {});
