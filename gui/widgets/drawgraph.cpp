/*
 * Draws the values as a row of shaded bars in 35-pixel columns, shifted left by the scroll
 * position. SetData keeps the caller's arrays and their sum. Create shows a scroll bar when the
 * row is already wider than the view. Each paint sizes the bars from the window height, records
 * that height, widens the row to fit every column and resets the scroll range. Pointer moves map x
 * to a column and y against the caption strip of the last paint.
 */
#include "gui/widgets/drawgraph.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>

#include "core/platform/numbers.h"
#include "gui/platform/drawing.h"
#include "gui/platform/drawtools.h"
#include "gui/platform/pixelmath.h"
#include "gui/platform/qtgeometry.h"
#include "gui/platform/qttext.h"
#include "gui/widgets/painting.h"

namespace {

constexpr std::array<COLORREF, 8> kBarColors = {
    RGB(201, 10, 153), RGB(96, 15, 244),  RGB(44, 175, 239), RGB(98, 211, 133),
    RGB(12, 204, 133), RGB(37, 211, 133), RGB(185, 52, 61),  RGB(82, 82, 201)};
constexpr COLORREF kHighlight = RGB(255, 255, 255);
constexpr int kPitch = 35;    // from one column to the next
constexpr int kBarLeft = 20;  // a bar spans 35i + 20 to 35i + 35
constexpr int kBarRight = 35;
constexpr int kLabelLeft = 15;  // its value and caption span 35i + 15 to 35i + 40
constexpr int kLabelRight = 40;
constexpr int kRowMargin = 20;  // a row of n values needs 35n + 20
constexpr int kCaptionStrip = 10;
constexpr int kValueFontHeight = 13;
constexpr int kCaptionFontHeight = 12;
constexpr int kLabelWeight = 500;
constexpr char kLabelFace[] = "Tahoma";

// Five values need 195 pixels, which a view of exactly 195 holds without scrolling.
int RowWidth(int nCount) {
  return kPitch * nCount + kRowMargin;
}

}  // namespace

CDrawGraph::CDrawGraph(ValueLabels labels)
    : m_labels(labels),
      m_valueFont(MakeFont(kLabelFace, kValueFontHeight, kLabelWeight)),
      m_captionFont(MakeFont(kLabelFace, kCaptionFontHeight, kLabelWeight)) {
  // Without tracking, Qt sends move events only while a button is held, and captions could not be
  // hovered.
  setMouseTracking(true);
}

// Also resets the row's width to the view width; the next paint widens it again if the columns
// need more.
void CDrawGraph::SetViewWidth(int nWidth) {
  m_nContentWidth = nWidth;
  m_nViewWidth = nWidth;
}

void CDrawGraph::SetData(int nCount, const double* pdValues, const char* const* ppszCaptions) {
  // A negative count counts as none, so no value is read.
  m_nCount = std::max(nCount, 0);
  m_pdValues = pdValues;
  m_ppszCaptions = ppszCaptions;
  m_dTotal = 0.0;
  for (int i = 0; i < m_nCount; ++i) {
    m_dTotal += pdValues[i];
  }
}

bool CDrawGraph::Create(const CRect& rect, QWidget* pParent, int nID) {
  // A row exactly as wide as the view fits. The row's width is still the view width here, so the
  // first paint corrects the scroll range set now.
  const bool bScrolls = RowWidth(m_nCount) > m_nViewWidth;
  CreateChart(rect, pParent, nID, bScrolls, false);
  SetBorder(true);
  if (bScrolls) {
    UpdateScrollInfo();
  }
  return true;
}

void CDrawGraph::UpdateScrollInfo() {
  // Drawing may widen the row beyond a window made without a scroll bar.
  if (!HasScrollBar(Qt::Horizontal)) {
    ShowScrollBar(Qt::Horizontal, true);
  }
  SetScrollInfo(Qt::Horizontal, {0, m_nContentWidth, m_nViewWidth, m_nScrollPos});
}

COLORREF CDrawGraph::GetBarColor(int i) {
  // Bar i takes entry i mod 8, so the ninth bar repeats the first bar's colour.
  return kBarColors[static_cast<size_t>(i) % kBarColors.size()];
}

void CDrawGraph::OnDraw(QPainter& painter, const CRect& rcClient) {
  DrawBars(painter, rcClient);
}

void CDrawGraph::DrawBars(QPainter& dc, const CRect& rcClient) {
  const int h = rcClient.Height();
  const int q = h / 4;
  m_nQuarterHeight = q;
  m_nClientHeight = h;
  // Without a sum to share there are no bar heights to draw.
  if (m_nCount > 0 && m_dTotal != 0.0) {
    for (int i = 0; i < m_nCount; ++i) {
      // The part of the sum left to the other values: 1 - 1/4 = 0.75 for the value 1 among 1 and
      // 3.
      const double r = 1.0 - m_pdValues[i] / m_dTotal;
      const COLORREF color = GetBarColor(i);
      const int x = kPitch * i;
      if (m_labels == ValueLabels::Shown) {
        DrawChartLabel(dc,
                       CRect(ToClientX(x + kLabelLeft), TruncateToPixels(q + 3.0 * q * r - 25),
                             ToClientX(x + kLabelRight), TruncateToPixels(q + 3.0 * q * r - 10)),
                       ToQString(FormatFixed(m_pdValues[i], 2)), m_valueFont, color);
      }
      // The top is 3qr + q - 10. With q = 25 and r = 0.75 that is 71.25, truncated to 71. A value
      // equal to the sum reaches q - 10, and a zero value 4q - 10, which leaves no height when h
      // is a multiple of 4.
      CRect rcBar(ToClientX(x + kBarLeft), TruncateToPixels(3.0 * q * r + q - 10),
                  ToClientX(x + kBarRight), h - kCaptionStrip);
      Draw3DBar(dc, rcBar, color, kHighlight, true);
      DrawChartLabel(
          dc, CRect(ToClientX(x + kLabelLeft), h - kCaptionStrip, ToClientX(x + kLabelRight), h),
          ToQString(m_ppszCaptions[i]), m_captionFont, color);
    }
    DrawLine(dc, CPoint(ToClientX(0), h - kCaptionStrip),
             CPoint(ToClientX(m_nContentWidth), h - kCaptionStrip));
  }
  // The row's width never shrinks here: ten values in a 200-pixel view make it 370, and fewer
  // values drawn later keep 370.
  m_nContentWidth = std::max(m_nContentWidth, RowWidth(m_nCount));
  if (m_nContentWidth > m_nViewWidth) {
    UpdateScrollInfo();
  }
}

// Keeps m_nScrollPos between 0 and the row width less the view width; for 370 and 200, a page
// right stops at 170.
void CDrawGraph::OnHScroll(ScrollCode code, int nThumbPos) {
  ScrollHorizontally(code, nThumbPos, m_nScrollPos, m_nContentWidth, m_nViewWidth);
}

int CDrawGraph::ColumnAt(int x) const {
  for (int i = 0; i < m_nCount; ++i) {
    const int nColumn = kPitch * i;
    // Both ends are included, so x = 40 still falls in column 0, while 41 to 49 fall in no column.
    if (ToClientX(nColumn + kLabelLeft) <= x && x <= ToClientX(nColumn + kLabelRight)) {
      return i;
    }
  }
  return -1;
}

void CDrawGraph::mouseMoveEvent(QMouseEvent* pEvent) {
  const CPoint point = ToClient(pEvent->position().toPoint());
  const int nColumn = ColumnAt(point.x);
  // The strip excludes its top edge h - 10 and uses the height of the last paint.
  if (point.y > m_nClientHeight - kCaptionStrip && point.y < m_nClientHeight) {
    if (nColumn >= 0) {
      m_nHoveredCaption = nColumn;
      emit GraphLabelHover();
    }
  } else if (nColumn >= 0) {
    // Any point outside the strip over a column counts as that bar, even above the bar's top. The
    // parent is told only about captions.
    m_nHoveredBar = nColumn;
  }
  ChartWindow::mouseMoveEvent(pEvent);
}
