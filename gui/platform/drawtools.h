#pragma once

#include <QBrush>
#include <QFont>
#include <QPen>
#include <string_view>

#include "core/platform/colorref.h"

// Pens, brushes and fonts made from the plain values that drawing settings
// keep (colour, width, face, height, weight).

// The face used when a named one is not installed.
inline constexpr char kFallbackFace[] = "DejaVu Sans";

// A solid pen. A width of 0 or 1 is a one-pixel pen whose lines leave out
// their end point; a wider pen is centred on the line, with round ends and
// joins.
QPen MakePen(COLORREF color, int nWidth = 1);
// A solid brush.
QBrush MakeBrush(COLORREF color);
// A font of the face, or the fallback face when it is not installed. A
// negative height is the character (em) height in pixels; a positive height is
// the cell height, the line the font takes with its leading, and gives the
// largest font whose line height does not exceed it; 0 gives a cell height of
// 12. The weight runs from 1 to 1000 (400 normal, 700 bold; 0 gives 400).
// Fonts are made once per set of arguments and then copied.
QFont MakeFont(std::string_view face, int nHeight, int nWeight = 400, bool bItalic = false);
