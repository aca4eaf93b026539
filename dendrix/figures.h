#pragma once

#include <string>

namespace dendrix {

// The numbers of the summary and node pages as text. A number that is not
// finite, and a share of a whole of 0, show as 0.

// "%.2f" of the value.
std::string FormatFigure(float fValue);
// "%.2f" of part / whole x 100, worked out in single precision.
std::string FormatShare(float fPart, float fWhole);
// "%.2f" of part x 100 / whole, worked out in single precision.
std::string FormatPercentOf(float fPart, float fWhole);

}  // namespace dendrix
