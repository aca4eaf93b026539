/*
 * Paints gradients and shaded bars out of solid one-band fills. DrawGradient and GradientFillRect
 * get each band's colour from BlendColor, which moves each channel part of the way by integer
 * division. Draw3DBar builds a bar from two DrawGradient calls that meet at a third of its width.
 * It then strokes the outline and shadow with 2-pixel pens, restoring the painter's pen and brush
 * afterwards.
 */
#include "gui/widgets/painting.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <cstdint>

#include "gui/platform/drawing.h"
#include "gui/platform/drawtools.h"

namespace {

constexpr int kMaxBandsPerStep = 128;
constexpr int kOutlineWidth = 2;
constexpr COLORREF kNearShadow = RGB(170, 170, 170);
constexpr COLORREF kFarShadow = RGB(190, 190, 190);

// One channel nPart / nWhole of the way from nFrom to nTo, truncated toward
// nFrom.
int Blend(int nFrom, int nTo, int64_t nPart, int64_t nWhole) {
  // The product is taken in 64 bits and divided toward zero: 255 to 0 at 1 part of 14 gives 255 -
  // 18 = 237. nWhole must not be 0.
  return nFrom + static_cast<int>((nTo - nFrom) * nPart / nWhole);
}

COLORREF BlendColor(COLORREF from, COLORREF to, int64_t nPart, int64_t nWhole) {
  return RGB(Blend(GetRValue(from), GetRValue(to), nPart, nWhole),
             Blend(GetGValue(from), GetGValue(to), nPart, nWhole),
             Blend(GetBValue(from), GetBValue(to), nPart, nWhole));
}

// Draws connected lines with a pen of the colour, 2 pixels wide.
void DrawWideLines(QPainter& dc, COLORREF color, const std::array<CPoint, 3>& points) {
  dc.setPen(MakePen(color, kOutlineWidth));
  DrawPolyline(dc, points);
}

}  // namespace

void FillGradientStep(QPainter& dc, int x, int y, int nWidth, int nHeight, COLORREF color) {
  FillSolidRect(dc, CRect(x, y, x + nWidth, y + nHeight), color);
}

void DrawGradient(QPainter& dc, const CRect& rect, COLORREF to, COLORREF from, bool bHorizontal,
                  bool bReverse) {
  const int nWidth = rect.Width();
  const int nHeight = rect.Height();
  const int nExtent = bHorizontal ? nWidth : nHeight;
  if (nExtent <= 0) {
    return;
  }
  // Extents under 256 use one-pixel bands; 301 gives a step of 2.
  const int nStep = std::max(nExtent / kMaxBandsPerStep, 1);
  // nRemaining is the extent still beyond the band. For 301 it runs 299, 297 and so on down to 1,
  // giving 150 bands of d = 2 to 300 and leaving the last column unpainted.
  for (int nRemaining = nExtent - nStep; nRemaining >= 0; nRemaining -= nStep) {
    const COLORREF band = BlendColor(from, to, nExtent - nRemaining, nExtent);
    if (bHorizontal) {
      // Forward bands start at right - nRemaining - step, which is the left edge for the first
      // band; reversed bands start at left + nRemaining.
      const int x = bReverse ? rect.left + nRemaining : rect.right - nRemaining - nStep;
      FillGradientStep(dc, x, rect.top, nStep, nHeight, band);
    } else {
      const int y = bReverse ? rect.top + nRemaining : rect.bottom - nRemaining - nStep;
      FillGradientStep(dc, rect.left, y, nWidth, nStep, band);
    }
  }
}

void Draw3DBar(QPainter& dc, CRect& rect, COLORREF color, COLORREF highlight, bool bShadow) {
  // Only one of the two is grown: a rectangle with neither width nor height gets its width and
  // keeps zero height.
  if (rect.Width() <= 0) {
    rect.right = rect.left + 2;
  } else if (rect.Height() <= 0) {
    rect.top -= 2;
  }
  // For a bar 20 wide, the left 6 columns run from 1/6 of the way from highlight next to the third
  // to color at the left edge. The right 14 columns run from 1/14 of the way to color at the right
  // edge.
  const int nThird = rect.Width() / 3;
  DrawGradient(dc, CRect(rect.left, rect.top, rect.left + nThird, rect.bottom), color, highlight,
               true, true);
  DrawGradient(dc, CRect(rect.left + nThird, rect.top, rect.right, rect.bottom), color, highlight,
               true, false);

  // Saved here and restored at the end, so callers keep their pen and brush.
  const QPen oldPen = dc.pen();
  const QBrush oldBrush = dc.brush();
  dc.setPen(MakePen(color, kOutlineWidth));
  dc.setBrush(Qt::NoBrush);
  DrawRectangle(dc, rect);
  if (bShadow) {
    DrawWideLines(dc, kNearShadow,
                  {CPoint(rect.left, rect.bottom + 1), CPoint(rect.right + 1, rect.bottom + 1),
                   CPoint(rect.right + 1, rect.top)});
    // Drawn after the near shadow and one pixel further down and right, so it covers the near
    // shadow's outer row and column.
    DrawWideLines(dc, kFarShadow,
                  {CPoint(rect.left + 1, rect.bottom + 2), CPoint(rect.right + 2, rect.bottom + 2),
                   CPoint(rect.right + 2, rect.top + 1)});
  }
  dc.setPen(oldPen);
  dc.setBrush(oldBrush);
}

void GradientFillRect(QPainter& dc, const CRect& rect, COLORREF from, COLORREF to) {
  const int nWidth = rect.Width();
  if (nWidth <= 0 || rect.Height() <= 0) {
    return;
  }
  for (int i = 0; i < nWidth; ++i) {
    // A single column takes `from`, since nWidth - 1 would be a zero divisor. Otherwise column i
    // is i / (nWidth - 1) of the way.
    const COLORREF column = nWidth == 1 ? from : BlendColor(from, to, i, nWidth - 1);
    FillSolidRect(dc, CRect(rect.left + i, rect.top, rect.left + i + 1, rect.bottom), column);
  }
}
