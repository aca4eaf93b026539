#pragma once

#include <vector>

#include "core/platform/colorref.h"

// The class colours of the charts: eleven fixed colours, then colours drawn
// from the classic linear congruential generator seeded with 1 (state =
// state * 214013 + 2531011, each draw bits 16 to 30 of the new state), three
// draws a colour giving red, green and blue from their low 8 bits. The
// sequence goes on for any number of classes, and every platform gets the
// same colours; the C library's generator is never touched.

// Colour nIndex (0 or more) of the sequence.
COLORREF ClassColor(int nIndex);
// Colours 0 to nColors - 1.
std::vector<COLORREF> ClassPalette(int nColors);
