#pragma once

#include "core/platform/colorref.h"

namespace synaptra {

// The colour of a weight's band in focus mode: seven shades of orange to red
// for weights of 0 and below, growing darker as the weight falls past -0.5,
// -1, -5, -10, -20 and -100, and seven of yellow to green above 0, past 0.5,
// 1, 5, 10, 20 and 100. A NaN weight is shown like a weight of 0.
COLORREF WeightColor(double dWeight);

// The colour of a weight's pulse in the hover animation: green for a
// positive weight, red for any other (NaN included).
COLORREF PulseColor(double dWeight);

}  // namespace synaptra
