#pragma once

#include <cstdint>

// One 4-byte cell of a case row: a continuous value, or a 16-bit value or
// class index in the low half with the high half 0.
union AttValue {
  float fValue;
  int16_t nValue;
  int32_t nBits;
};
static_assert(sizeof(AttValue) == 4);
