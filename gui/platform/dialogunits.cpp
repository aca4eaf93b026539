/*
 * Converts dialog-unit layouts to pixel geometry for Qt widgets with fixed base units, and builds
 * a few standard controls on that conversion. Every pixel value goes through ScaleRounded.
 * Rectangles convert each edge on its own rather than a width, so controls that share an edge in
 * units also share it in pixels. AddControl and PlaceControl position widgets. FitBelowMenuBar
 * must run after the body's controls exist, since it moves down the direct children present at
 * that moment.
 */
#include "gui/platform/dialogunits.h"

#include <algorithm>
#include <cstdint>

#include "gui/platform/drawtools.h"
#include "gui/platform/qtgeometry.h"

namespace {

constexpr int kBaseUnitX = 6;
constexpr int kBaseUnitY = 13;
constexpr int kDialogFontHeight = -11;  // 8 points: a character height of 11 pixels

// value x numerator / denominator, rounded to the nearest integer.
int ScaleRounded(int nValue, int nNumerator, int nDenominator) {
  // The product is taken in 64 bits so that a large unit value times the numerator cannot overflow
  // an int before the division.
  const int64_t nProduct = static_cast<int64_t>(nValue) * nNumerator;
  const int64_t nHalf = nDenominator / 2;
  // A negative product is rounded on its magnitude and then negated, so halves go away from zero:
  // -3 units give -18 / 4 = -4.5, which becomes -5, mirroring 3 giving 5.
  return static_cast<int>(nProduct >= 0 ? (nProduct + nHalf) / nDenominator
                                        : -((-nProduct + nHalf) / nDenominator));
}

}  // namespace

QFont DialogFont() {
  return MakeFont("MS Shell Dlg", kDialogFontHeight);
}

int DialogUnitsToPixelsX(int x) {
  // For example, 7 units give (42 + 2) / 4 = 11 pixels.
  return ScaleRounded(x, kBaseUnitX, 4);
}

int DialogUnitsToPixelsY(int y) {
  // For example, 51 units give (663 + 4) / 8 = 83 pixels.
  return ScaleRounded(y, kBaseUnitY, 8);
}

CRect DialogUnitsToPixels(const CRect& rect) {
  // The pixel width is the difference of two rounded edges, not a rounded width, so it can differ
  // by a pixel from converting cx alone.
  return CRect(DialogUnitsToPixelsX(rect.left), DialogUnitsToPixelsY(rect.top),
               DialogUnitsToPixelsX(rect.right), DialogUnitsToPixelsY(rect.bottom));
}

QSize DialogSizeToPixels(int cx, int cy) {
  return QSize(DialogUnitsToPixelsX(cx), DialogUnitsToPixelsY(cy));
}

void PlaceControl(QWidget* pControl, int x, int y, int cx, int cy) {
  // The rectangle is turned into edges before conversion; for example (7, 51, 459, 98) has edges
  // 7..466 and 51..149, which become pixels 11..699 and 83..242.
  pControl->setGeometry(ToQRect(DialogUnitsToPixels(CRect(x, y, x + cx, y + cy))));
}

QFrame* AddBlackFrame(QWidget* pParent, int nID, int x, int y, int cx, int cy) {
  auto* pFrame = AddControl<QFrame>(pParent, nID, x, y, cx, cy);
  pFrame->setFrameStyle(QFrame::Box | QFrame::Plain);
  QPalette palette = pFrame->palette();
  palette.setColor(QPalette::WindowText, Qt::black);
  pFrame->setPalette(palette);
  return pFrame;
}

QLabel* AddEtchedHeading(QWidget* pParent, int x, int y, int cx, const QString& text) {
  constexpr int kGap = 4;
  // The height of 8 units is only a starting size: adjustSize then fits the label to its text, so
  // the line can start right after the text.
  auto* pLabel = AddControl<QLabel>(pParent, 0, x, y, cx, 8, text);
  pLabel->adjustSize();
  auto* pLine = new QFrame(pParent);
  pLine->setFrameStyle(QFrame::HLine | QFrame::Sunken);
  // The line starts kGap pixels after the text and runs to the heading's right edge.
  const int nLeft = pLabel->x() + pLabel->width() + kGap;
  const int nRight = DialogUnitsToPixelsX(x + cx);
  // std::max keeps the width at 0 when the text is wider than cx; the 3-pixel line is centred on
  // the label's middle row, hence the -1. The line is a child of pParent, which owns it.
  pLine->setGeometry(nLeft, pLabel->y() + pLabel->height() / 2 - 1, std::max(nRight - nLeft, 0), 3);
  return pLabel;
}

int FitBelowMenuBar(QWidget* pDialog, QWidget* pMenuBar, int cx, int cy) {
  const int nMenuHeight = pMenuBar->sizeHint().height();
  const QSize body = DialogSizeToPixels(cx, cy);
  pDialog->setFixedSize(body.width(), body.height() + nMenuHeight);
  pMenuBar->setGeometry(0, 0, body.width(), nMenuHeight);
  // Only direct children are shifted, and the bar and top-level windows are skipped; controls
  // created after this call must add the returned height themselves.
  for (QWidget* pControl : pDialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (pControl != pMenuBar && !pControl->isWindow()) {
      pControl->move(pControl->x(), pControl->y() + nMenuHeight);
    }
  }
  return nMenuHeight;
}
