#include "dendrix/chartstyle.h"

#include <QFontDatabase>
#include <QPainter>
#include <array>
#include <cmath>

#include "dendrix/figures.h"
#include "gui/platform/drawing.h"
#include "gui/platform/drawtools.h"
#include "gui/platform/pixelmath.h"
#include "gui/platform/qttext.h"
#include "gui/widgets/classchart.h"
#include "gui/widgets/painting.h"

namespace dendrix {

namespace {

constexpr char kChartFace[] = "Tahoma";
// How much narrower Tahoma sets the same text than the face that stands in.
constexpr int kStandInStretch = 88;

}  // namespace

QFont MakeChartFont(int nHeight, int nWeight) {
  QFont font = MakeFont(kChartFace, nHeight, nWeight);
  if (!QFontDatabase::hasFamily(QString::fromLatin1(kChartFace))) {
    font.setStretch(kStandInStretch);
  }
  return font;
}

COLORREF GetPaletteColor(int nBar) {
  return ::CClassChart::GetBarColor(nBar);
}

QString FormatChartValue(float fValue) {
  return ToQString(FormatFigure(fValue));
}

int ScaleBarHeight(int nFullHeight, float fValue, float fTotal) {
  // Checked before dividing, so a zero total gives no bar rather than an infinite or NaN height.
  if (fTotal == 0) {
    return 0;
  }
  const float fHeight = static_cast<float>(nFullHeight) * fValue / fTotal;
  // A NaN or infinite value or total leaves fHeight not finite, and that case returns 0. Example:
  // 100 x 2 / 8 = 25 pixels.
  return std::isfinite(fHeight) ? TruncateToPixels(fHeight) : 0;
}

void DrawChartBar(QPainter& dc, const CRect& rcBar, COLORREF color) {
  // Draw3DBar is handed a copy, so the caller's rectangle is left as it was.
  CRect rcShaded = rcBar;
  Draw3DBar(dc, rcShaded, color, RGB(255, 255, 255), true);
}

void DrawCornerFrame(QPainter& dc, const CRect& rect) {
  const std::array<CPoint, 5> corners = {
      CPoint(rect.left, rect.top), CPoint(rect.right, rect.top), CPoint(rect.right, rect.bottom),
      CPoint(rect.left, rect.bottom), CPoint(rect.left, rect.top)};
  DrawPolyline(dc, corners);
}

}  // namespace dendrix
