#include "gui/platform/dialogunits.h"

#include <cstdint>

#include "gui/platform/qtgeometry.h"

namespace {

constexpr int kBaseUnitX = 6;
constexpr int kBaseUnitY = 13;

// value x numerator / denominator, rounded to the nearest integer.
int ScaleRounded(int nValue, int nNumerator, int nDenominator) {
  const int64_t nProduct = static_cast<int64_t>(nValue) * nNumerator;
  const int64_t nHalf = nDenominator / 2;
  return static_cast<int>(nProduct >= 0 ? (nProduct + nHalf) / nDenominator
                                        : -((-nProduct + nHalf) / nDenominator));
}

}  // namespace

int DialogUnitsToPixelsX(int x) {
  return ScaleRounded(x, kBaseUnitX, 4);
}

int DialogUnitsToPixelsY(int y) {
  return ScaleRounded(y, kBaseUnitY, 8);
}

CRect DialogUnitsToPixels(const CRect& rect) {
  return CRect(DialogUnitsToPixelsX(rect.left), DialogUnitsToPixelsY(rect.top),
               DialogUnitsToPixelsX(rect.right), DialogUnitsToPixelsY(rect.bottom));
}

QSize DialogSizeToPixels(int cx, int cy) {
  return QSize(DialogUnitsToPixelsX(cx), DialogUnitsToPixelsY(cy));
}

void PlaceControl(QWidget* pControl, int x, int y, int cx, int cy) {
  pControl->setGeometry(ToQRect(DialogUnitsToPixels(CRect(x, y, x + cx, y + cy))));
}

int FitBelowMenuBar(QWidget* pDialog, QWidget* pMenuBar, int cx, int cy) {
  const int nMenuHeight = pMenuBar->sizeHint().height();
  const QSize body = DialogSizeToPixels(cx, cy);
  pDialog->setFixedSize(body.width(), body.height() + nMenuHeight);
  pMenuBar->setGeometry(0, 0, body.width(), nMenuHeight);
  return nMenuHeight;
}
