/*
 * Reads and writes numbers with std::from_chars and std::to_chars, which ignore the locale.
 * ParseDouble tries the quick short-decimal path first. Otherwise it checks the whole text against
 * ScanNumber's grammar, hands the unsigned part to from_chars, and turns an out-of-range result
 * into zero or failure by where the leading digit stands. The formatters let to_chars do the
 * rounding. Before that, they move an exact decimal tie one step away from zero, so the rounded
 * digits come out on the away-from-zero side.
 */
#include "core/platform/numbers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The length of the longest start of the text that follows the grammar; 0
// when none does. An exponent marker without digits is not part of it.
size_t ScanNumber(std::string_view text) {
  // Digits before and after the point count together, so "5." and ".5" pass while "." alone scans
  // to 0.
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    ++i;
  }
  size_t nDigits = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    ++nDigits;
  }
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && IsDigit(text[i]); ++i) {
      ++nDigits;
    }
  }
  if (nDigits == 0) {
    return 0;
  }
  // Remembered so that a bare "e" or "e+" after the mantissa is left out: "1e+x" scans to 1.
  const size_t nMantissaEnd = i;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
      ++i;
    }
    const size_t nExponentStart = i;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
    }
    if (i == nExponentStart) {
      return nMantissaEnd;
    }
  }
  return i;
}

// Checks the grammar; on success the text without its sign is in unsigned.
bool MatchNumber(std::string_view text, bool& bNegative, std::string_view& unsignedText) {
  // The whole text must be the number: "12abc" scans to 2 of its 5 characters and fails.
  if (text.empty() || ScanNumber(text) != text.size()) {
    return false;
  }
  bNegative = text[0] == '-';
  // from_chars refuses a leading '+', so either sign is removed here and reapplied by the caller.
  unsignedText = text.substr(text[0] == '+' || text[0] == '-' ? 1 : 0);
  return true;
}

// Whether value lies exactly halfway between two numbers of nDecimals
// decimals. A binary fraction is such a tie when value * 2^(d+1) is an odd
// integer; for d < 0, when value / (5^-d * 2^(-d-1)) is one.
bool IsDecimalTie(double value, int nDecimals) {
  // Zero and non-finite values are never ties.
  if (!std::isfinite(value) || value == 0) {
    return false;
  }
  if (nDecimals >= 0) {
    // The smallest double, 2^-1074, has 1074 decimals, so with more decimals than that every
    // double is exact and none is a tie.
    if (nDecimals > 1100) {
      return false;
    }
    // For example, 0.125 with 2 decimals gives 0.125 * 2^3 = 1, which is odd, so it is a tie. 0.25
    // gives 2, which is even, so it is exact.
    const double scaled = std::ldexp(std::fabs(value), nDecimals + 1);
    return scaled == std::floor(scaled) && std::fmod(scaled, 2.0) == 1.0;
  }
  const int nPower = -nDecimals;
  if (nPower > 22) {
    return false;  // 5^23 exceeds any 53-bit mantissa
  }
  int nExponent = 0;
  const double mantissa = std::frexp(std::fabs(value), &nExponent);
  // After this, value equals m * 2^nExponent with m a 53-bit integer.
  auto m = static_cast<uint64_t>(std::ldexp(mantissa, 53));
  nExponent -= 53;
  // Drops trailing zero bits so that m is odd while value = m * 2^nExponent still holds. This ends
  // because value is not zero.
  while ((m & 1) == 0) {
    m >>= 1;
    ++nExponent;
  }
  uint64_t five = 1;
  for (int i = 0; i < nPower; ++i) {
    five *= 5;
  }
  // A tie is an odd multiple of 5^p * 2^(p-1), so with m odd the exponent must be exactly p-1 and
  // 5^p must divide m. For 25 at p = 1: m = 25, exponent 0, 25 % 5 == 0, so it is a tie.
  return nExponent == nPower - 1 && m % five == 0;
}

// Whether a number that from_chars found out of range is too large rather
// than too small: its leading digit stands at a positive power of ten.
bool IsAboveRange(std::string_view digits) {
  // npos is clamped to the size, so a text without an exponent is all mantissa.
  const size_t nExponentAt = std::min(digits.find_first_of("eE"), digits.size());
  const std::string_view mantissa = digits.substr(0, nExponentAt);
  const size_t nPoint = std::min(mantissa.find('.'), mantissa.size());
  const size_t nLeading = mantissa.find_first_of("123456789");
  // The power of ten of the leading nonzero digit: "123.4" gives 3 - 0 - 1 = 2, and "0.05" gives
  // -(3 - 1) = -2.
  int64_t nPower = nLeading < nPoint ? static_cast<int64_t>(nPoint - nLeading - 1)
                                     : -static_cast<int64_t>(nLeading - nPoint);
  int64_t nExponent = 0;
  bool bNegativeExponent = false;
  for (size_t i = nExponentAt + 1; i < digits.size(); ++i) {
    if (digits[i] == '-') {
      bNegativeExponent = true;
    } else if (IsDigit(digits[i]) && nExponent < 1'000'000'000) {
      nExponent = nExponent * 10 + (digits[i] - '0');
    }
  }
  // "0.001e312" gives -3 + 312 = 309, which is too large. "1000e-330" gives 3 - 330, which is too
  // small.
  nPower += bNegativeExponent ? -nExponent : nExponent;
  return nPower > 0;
}

double AwayFromTie(double value) {
  // One step toward the infinity of the value's own sign moves a tie off the midpoint onto its
  // away-from-zero side.
  return std::nextafter(value, value < 0 ? -std::numeric_limits<double>::infinity()
                                         : std::numeric_limits<double>::infinity());
}

std::string NonFinite(double value) {
  if (std::isnan(value)) {
    return std::signbit(value) ? "-nan" : "nan";
  }
  return value < 0 ? "-inf" : "inf";
}

template <typename... Format>
std::string ToChars(double value, Format... format) {
  // Starts with 400 characters and doubles on value_too_large. Fixed output for 1e300 alone needs
  // over 300 digits.
  std::string text(400, '\0');
  for (;;) {
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value, format...);
    if (result.ec == std::errc()) {
      text.resize(static_cast<size_t>(result.ptr - text.data()));
      return text;
    }
    text.resize(text.size() * 2);
  }
}

}  // namespace

bool ParseDouble(std::string_view text, double& value) {
  // The fast path refuses any text it cannot convert exactly, leaving it to the full grammar
  // below.
  if (ParseShortDecimal(text, value)) {
    return true;
  }
  bool bNegative = false;
  std::string_view digits;
  if (!MatchNumber(text, bNegative, digits)) {
    return false;
  }
  double parsed = 0;
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), parsed,
                                      std::chars_format::general);
  if (result.ec == std::errc::result_out_of_range) {
    // Too small rounds to zero; too large is no number.
    if (IsAboveRange(digits)) {
      return false;
    }
    parsed = 0;
  } else if (result.ec != std::errc() || result.ptr != digits.data() + digits.size()) {
    return false;
  }
  // The sign is applied after parsing, so "-0" yields negative zero.
  value = bNegative ? -parsed : parsed;
  return true;
}

size_t NumberPrefixLength(std::string_view text) {
  return ScanNumber(text);
}

double ReadLeadingDouble(std::string_view text) {
  const size_t nStart = text.find_first_not_of(" \t\n\v\f\r");
  if (nStart == std::string_view::npos) {
    return 0;
  }
  text.remove_prefix(nStart);
  double value = 0;
  // Only the prefix that follows the grammar is parsed. "1e" reads 1, and "1e400" fails and gives
  // 0.
  return ParseDouble(text.substr(0, NumberPrefixLength(text)), value) ? value : 0;
}

bool ParseFloat(std::string_view text, float& value) {
  double parsed = 0;
  // The range is checked on the double, so 3.5e38 fails here rather than becoming infinity in the
  // cast.
  if (!ParseDouble(text, parsed) || std::fabs(parsed) > std::numeric_limits<float>::max()) {
    return false;
  }
  value = static_cast<float>(parsed);
  return true;
}

bool ParseInt(std::string_view text, int& value) {
  size_t i = 0;
  if (!text.empty() && text[0] == '+') {
    i = 1;
  }
  // Rejects an empty body and a '-' after '+'. from_chars itself takes one leading '-' but never
  // '+'.
  if (i == text.size() || (text[i] == '-' && i == 1)) {
    return false;
  }
  int parsed = 0;
  const auto result = std::from_chars(text.data() + i, text.data() + text.size(), parsed);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) {
    return false;
  }
  value = parsed;
  return true;
}

std::string FormatFixed(double value, int nDecimals) {
  if (!std::isfinite(value)) {
    return NonFinite(value);
  }
  nDecimals = std::max(nDecimals, 0);
  // 0.125 with 2 decimals is an exact tie and moves up one step, so to_chars writes "0.13". 2.675
  // is stored below its midpoint, is left alone, and gives "2.67".
  if (IsDecimalTie(value, nDecimals)) {
    value = AwayFromTie(value);
  }
  return ToChars(value, std::chars_format::fixed, nDecimals);
}

std::string FormatGeneral(double value, int nPrecision) {
  if (!std::isfinite(value)) {
    return NonFinite(value);
  }
  nPrecision = std::max(nPrecision, 1);
  if (value != 0) {
    // The decimal exponent of the value itself, from its shortest form.
    const std::string shortest = ToChars(value, std::chars_format::scientific);
    // The shortest scientific form ends in "e" and a signed exponent. For 125 that is "1.25e+02",
    // so precision 2 tests for ties at 2 - 1 - 2 = -1 decimals; 125 is a tie there and prints
    // "1.3e+02".
    const int nExponent = std::atoi(shortest.c_str() + shortest.find('e') + 1);
    if (IsDecimalTie(value, nPrecision - 1 - nExponent)) {
      value = AwayFromTie(value);
    }
  }
  return ToChars(value, std::chars_format::general, nPrecision);
}

std::string FormatInt(int64_t value) {
  return std::to_string(value);
}

std::string FormatCount(int64_t nCount, std::string_view noun, std::string_view plural) {
  // Only exactly 1 takes the singular noun, so 0 and negative counts take the plural.
  std::string strText = FormatInt(nCount) + " ";
  if (nCount == 1) {
    strText += noun;
  } else if (plural.empty()) {
    strText.append(noun).append("s");
  } else {
    strText += plural;
  }
  return strText;
}
