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
