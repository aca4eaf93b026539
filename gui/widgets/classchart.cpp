/*
 * Draws a horizontally scrollable bar chart: a fixed-height total bar, then one bar per value
 * scaled as its share of the total, each with its value above and a caption in the label band
 * below. SetData and SetValues store pointers to caller-owned arrays and work out the content
 * width, which Create uses to decide on a scroll bar. OnDraw paints only once data is set, and
 * every x goes through ToView to follow the scroll position.
 */
#include "gui/widgets/classchart.h"

#include <QPainter>
#include <algorithm>
#include <array>

#include "core/platform/numbers.h"
#include "core/platform/sinks.h"
#include "gui/platform/drawing.h"
#include "gui/platform/drawtools.h"
#include "gui/platform/pixelmath.h"
#include "gui/platform/qtgeometry.h"
#include "gui/platform/qttext.h"
#include "gui/widgets/painting.h"

namespace {

constexpr std::array<COLORREF, 8> kBarColors = {
    RGB(150, 0, 0),   RGB(0, 130, 130),  RGB(190, 0, 190), RGB(100, 0, 200),
    RGB(200, 100, 0), RGB(40, 120, 120), RGB(0, 0, 150),   RGB(128, 0, 128)};
constexpr COLORREF kHighlight = RGB(255, 255, 255);
constexpr int kLabelWeight = 500;
constexpr char kLabelFace[] = "Tahoma";
// Index that stands for the total bar in GetBarRect and GetCaptionRect.
constexpr int kTotalBar = -1;

}  // namespace

CClassChart::CClassChart() : CClassChart(ClassChartLayout()) {}

CClassChart::CClassChart(const ClassChartLayout& layout)
    : m_layout(layout),
      m_labelFont(MakeFont(kLabelFace, layout.nFontHeight, kLabelWeight)),
      // A face that stands in for the chart's own may need more room.
      m_nLabelHeight(ChartLabelBandHeight(m_labelFont, layout.nLabelHeight)) {}

void CClassChart::SetData(int nViewWidth, float fTotal, const float* pfValues,
                          const char* const* ppszCaptions, int nCount) {
  SetValues(nViewWidth, fTotal, pfValues, nCount);
  // Only the pointer is kept, so the caption array must outlive the chart's drawing.
  m_ppszCaptions = ppszCaptions;
}

void CClassChart::SetValues(int nViewWidth, float fTotal, const float* pfValues, int nCount) {
  // New data starts scrolled back to the left.
  m_nScrollPos = 0;
  m_nViewWidth = nViewWidth;
  m_fTotal = fTotal;
  m_pfValues = pfValues;
  m_nCount = nCount;
  // Room for nCount bars plus the total bar, with a gap before, between and after them, never
  // narrower than the view; 3 values, bar width 20 and gap 10 give 4*20 + 5*10 = 130.
  m_nContentWidth =
      std::max((nCount + 1) * m_layout.nBarWidth + (nCount + 2) * m_layout.nGap, nViewWidth);
  m_bHasData = true;
}

void CClassChart::SetLabelFont(const QFont& font) {
  m_labelFont = font;
  m_nLabelHeight = ChartLabelBandHeight(font, m_layout.nLabelHeight);
}

bool CClassChart::Create(const CRect& rect, QWidget* pParent, int nID) {
  // The decision uses the widths SetData or SetValues set, so data must come before Create.
  const bool bScrolls = m_nContentWidth > m_nViewWidth;
  CreateChart(rect, pParent, nID, bScrolls, false);
  if (bScrolls) {
    UpdateScrollBar();
  }
  return true;
}

void CClassChart::Reset() {
  m_bHasData = false;
  // The content width falls back to the view width, so the scroll range collapses.
  m_nContentWidth = m_nViewWidth;
  UpdateScrollBar();
  update();
}

CRect CClassChart::GetChartArea() const {
  CRect rcArea = GetClientRect();
  rcArea.bottom -= m_nLabelHeight;
  return rcArea;
}

CRect CClassChart::GetBarRect(int nBar, const CRect& rcArea) const {
  const int x0 = ToView(rcArea.left + m_layout.nGap);
  VASSERT(nBar >= kTotalBar && nBar < m_nCount);
  if (nBar == kTotalBar) {
    return CRect(x0, rcArea.bottom - m_layout.nFullHeight, x0 + m_layout.nBarWidth, rcArea.bottom);
  }
  // The share is worked out in single precision; a zero total gives no height.
  const int nHeight =
      m_fTotal != 0
          ? TruncateToPixels(static_cast<float>(m_layout.nFullHeight) * m_pfValues[nBar] / m_fTotal)
          : 0;
  // Each bar sits one bar-and-gap step right of the one before, after the total bar; with area
  // left 0, gap 10, width 20 and no scroll, x0 is 10, bar 0 starts at 40 and bar 1 at 70.
  const int x = x0 + (nBar + 1) * (m_layout.nBarWidth + m_layout.nGap);
  return CRect(x, rcArea.bottom - nHeight, x + m_layout.nBarWidth, rcArea.bottom);
}

CRect CClassChart::GetCaptionRect(int nBar, const CRect& rcArea) const {
  const CRect rcBar = GetBarRect(nBar, rcArea);
  // The caption reaches half a gap beyond each side of its bar, up to the middle of the
  // neighbouring gaps.
  const int nHalfGap = m_layout.nGap / 2;
  return CRect(rcBar.left - nHalfGap, rcArea.bottom, rcBar.right + nHalfGap,
               rcArea.bottom + m_nLabelHeight);
}

COLORREF CClassChart::GetBarColor(int nBar) {
  // Colours repeat every eight bars.
  return kBarColors[static_cast<size_t>(nBar) % kBarColors.size()];
}

QString CClassChart::GetCaption(int nBar) const {
  // Reads the caption array stored by SetData; SetValues does not change it.
  return ToQString(m_ppszCaptions[nBar]);
}

COLORREF CClassChart::GetBackgroundColor() const {
  return m_layout.crBack;
}

void CClassChart::OnDraw(QPainter& painter, const CRect&) {
  if (m_bHasData) {
    // The label band is taken off the bottom of the client area before drawing.
    DrawChart(painter, GetChartArea());
  }
}

void CClassChart::OnHScroll(ScrollCode code, int nThumbPos) {
  ScrollHorizontally(code, nThumbPos, m_nScrollPos, m_nContentWidth, m_nViewWidth);
}

int CClassChart::ToView(int x) const {
  return x - m_nScrollPos;
}

void CClassChart::UpdateScrollBar() {
  SetScrollInfo(Qt::Horizontal, {0, m_nContentWidth, m_nViewWidth, m_nScrollPos});
}

void CClassChart::DrawChart(QPainter& dc, const CRect& rcArea) {
  // With a zero total neither the total bar nor its label is drawn, and every other bar has zero
  // height.
  if (m_fTotal != 0) {
    DrawBar(dc, GetBarRect(kTotalBar, rcArea), m_fTotal, m_layout.crTotal);
    DrawChartLabel(dc, GetCaptionRect(kTotalBar, rcArea), QStringLiteral("Total"), m_labelFont,
                   m_layout.crTotal);
  }
  for (int nBar = 0; nBar < m_nCount; ++nBar) {
    const COLORREF color = GetBarColor(nBar);
    DrawBar(dc, GetBarRect(nBar, rcArea), m_pfValues[nBar], color);
    DrawChartLabel(dc, GetCaptionRect(nBar, rcArea), GetCaption(nBar), m_labelFont, color);
  }
  // The baseline spans the whole content width, shifted by the scroll position.
  DrawLine(dc, CPoint(ToView(0), rcArea.bottom), CPoint(ToView(m_nContentWidth), rcArea.bottom));
}

void CClassChart::DrawBar(QPainter& dc, const CRect& rcBar, float fValue, COLORREF color) {
  CRect rcShaded = rcBar;
  Draw3DBar(dc, rcShaded, color, kHighlight, true);
  const int nHalfGap = m_layout.nGap / 2;
  // The value, with two decimals, sits in a label-high band just above the bar, widened by half a
  // gap on each side like the caption.
  DrawChartLabel(
      dc,
      CRect(rcBar.left - nHalfGap, rcBar.top - m_nLabelHeight, rcBar.right + nHalfGap, rcBar.top),
      ToQString(FormatFixed(fValue, 2)), m_labelFont, color);
}
