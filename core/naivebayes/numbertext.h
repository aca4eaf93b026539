#pragma once

#include <string>

// Texts of the numbers that the naive Bayes model, its visualizer and the
// classifiers show.

// The value with nDecimals decimals (0 or more); a run of trailing zeros is cut
// to a single zero, and the point always stays: 12.5 with 3 decimals is
// "12.50", 2.0 is "2.0", 12.0 with no decimals is "12.". A negative value keeps
// its sign even when it rounds to zero ("-0.0").
std::string DoubleToString(double dValue, int nDecimals);

// The value in base 10, with a leading "-" when negative.
std::string IntToString(int nValue);
