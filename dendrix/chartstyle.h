#pragma once

#include <QFont>
#include <QString>

#include "core/platform/colorref.h"
#include "core/platform/rect.h"

class QPainter;

namespace dendrix {

// What the charts of the Summary and Node Details pages share: the chart
// window's white background, a "Total" colour beside the class charts' eight bar colours,
// shaded bars with a white highlight and a drop shadow, and one-line texts
// centred in their rectangles, cut with an ellipsis, on white.

inline constexpr COLORREF kTotalColor = RGB(0, 150, 0);

// The texts' font: Tahoma of the weight, nHeight pixels the whole line. The
// wider face that stands in when Tahoma is missing is narrowed to about
// Tahoma's width, so the texts fit where they would.
QFont MakeChartFont(int nHeight = 12, int nWeight = 500);

// Colour of class or leaf bar nBar: the class charts' table of eight.
COLORREF GetPaletteColor(int nBar);

// A chart's value as "%.2f"; a value that is not a finite number shows 0.00.
QString FormatChartValue(float fValue);

// The height in pixels of a bar for fValue on a scale where fTotal is
// nFullHeight pixels high, truncated; 0 when the total is 0 or either value
// is not a finite number.
int ScaleBarHeight(int nFullHeight, float fValue, float fTotal);

// A shaded bar in the colour, with a white highlight and a drop shadow.
void DrawChartBar(QPainter& dc, const CRect& rcBar, COLORREF color);

// A frame through the rectangle's four corners, right and bottom edges
// included, in the painter's pen.
void DrawCornerFrame(QPainter& dc, const CRect& rect);

}  // namespace dendrix
