/*
 * Draws a horizontally scrollable bar chart: an optional "Total" bar, the rule's bar, then one bar
 * per further value. The bars are kBarWidth wide, and their height is their share of the total
 * over 120 pixels. SetData stores the values and labels as spans, so the caller's data must
 * outlive the chart. SetData also sizes the content and resets the scroll. Create, called after
 * SetData, adds a scroll bar only when the content is wider than the view. OnDraw draws nothing
 * until SetData has run. Then, above each bar, it writes its value to two decimals in a band
 * m_nLabelHeight high, writes its label in a band below the base line, and draws the base line
 * across the whole content width.
 */
#include "implicor/barchart.h"

#include <QPainter>
#include <algorithm>
#include <array>

#include "core/platform/numbers.h"
#include "gui/platform/drawing.h"
#include "gui/platform/drawtools.h"
#include "gui/platform/pixelmath.h"
#include "gui/platform/qttext.h"
#include "gui/widgets/painting.h"

namespace implicor {

namespace {

// The content runs from one gap on the left: Total bar, margin, rule's bar, margin, then item bars
// one gap apart.
constexpr int kBarWidth = 15;
constexpr int kGap = 65;      // before the "Total" bar and between the item bars
constexpr int kMargin = 140;  // after the "Total" bar and after the rule's bar
constexpr int kFullHeight = 120;
constexpr int kLabelHeight = 10;  // the bands of values and labels, at least
constexpr int kFontHeight = 12;
constexpr int kFontWeight = 500;
constexpr char kFontFace[] = "Tahoma";
constexpr COLORREF kTotalColor = RGB(35, 165, 135);
constexpr COLORREF kRuleColor = RGB(80, 160, 220);
constexpr COLORREF kHighlight = RGB(255, 255, 255);
constexpr std::array<COLORREF, 4> kReds = {RGB(255, 150, 150), RGB(255, 128, 128),
                                           RGB(255, 100, 100), RGB(255, 70, 70)};
constexpr std::array<COLORREF, 4> kBlues = {RGB(150, 150, 255), RGB(128, 128, 255),
                                            RGB(100, 100, 255), RGB(70, 70, 255)};

// Left edge of a bar in the drawing.
int BarLeft(int nBar) {
  if (nBar == CBarChart::barTotal) {
    return kGap;
  }
  const int nRuleLeft = kGap + kBarWidth + kMargin;
  if (nBar == CBarChart::barRule) {
    return nRuleLeft;
  }
  return nRuleLeft + kBarWidth + kMargin + (nBar - 1) * (kGap + kBarWidth);
}

}  // namespace

CBarChart::CBarChart()
    : m_labelFont(MakeFont(kFontFace, kFontHeight, kFontWeight)),
      m_nLabelHeight(ChartLabelBandHeight(m_labelFont, kLabelHeight)) {}

void CBarChart::SetData(Kind kind, int nViewWidth, int32_t nTotal, std::span<const int32_t> values,
                        std::span<const std::string> labels, int nConsequentCount) {
  m_kind = kind;
  // New data always starts scrolled to the left edge.
  m_nScrollPos = 0;
  m_nViewWidth = nViewWidth;
  m_nTotal = nTotal;
  m_values = values;
  m_labels = labels;
  m_nConsequentCount = nConsequentCount;
  const int nCount = static_cast<int>(values.size());
  // Every value gets a bar and gap, plus the Total bar and both margins. Three values need 4 * 15
  // + 3 * 65 + 280 = 535, and the content is never narrower than the view.
  m_nContentWidth = std::max(nViewWidth, (nCount + 1) * kBarWidth + nCount * kGap + 2 * kMargin);
  m_bHasData = true;
}

void CBarChart::Create(const CRect& rect, QWidget* pParent, int nID) {
  // Both widths come from SetData, so SetData must run first for the scroll decision to be right.
  const bool bScrolls = m_nViewWidth < m_nContentWidth;
  CreateChart(rect, pParent, nID, bScrolls, false);
  if (bScrolls) {
    UpdateScrollBar();
  }
}

CRect CBarChart::GetDrawingArea() const {
  CRect rcArea = GetClientRect();
  rcArea.bottom -= m_nLabelHeight;
  return rcArea;
}

int32_t CBarChart::BarValue(int nBar) const {
  // The Total bar shows m_nTotal; every other bar number indexes m_values directly.
  return nBar == barTotal ? m_nTotal : m_values[static_cast<size_t>(nBar)];
}

CRect CBarChart::GetBarRect(int nBar, const CRect& rcArea) const {
  // In 64 bits, the product first: no count overflows it.
  const int64_t nHeight =
      m_nTotal != 0 ? int64_t{BarValue(nBar)} * kFullHeight / m_nTotal : int64_t{0};
  const int x = ToViewX(BarLeft(nBar));
  return CRect(x, rcArea.bottom - TruncateToPixels(static_cast<double>(nHeight)), x + kBarWidth,
               rcArea.bottom);
}

COLORREF CBarChart::GetBarColor(int nBar) const {
  if (nBar == barTotal) {
    return kTotalColor;
  }
  if (nBar == barRule) {
    return kRuleColor;
  }
  // In the confidence kind, bar 1 is the one red and every other item bar takes the first blue.
  if (m_kind == Kind::Confidence) {
    return nBar == 1 ? kReds[2] : kBlues[0];
  }
  // Bars before nFirstConsequent cycle through the reds starting from bar 1, and the rest cycle
  // through the blues starting from the first consequent. With nFirstConsequent 3, bars 1 and 2
  // take kReds[0] and kReds[1], and bars 3 and 4 take kBlues[0] and kBlues[1].
  const int nFirstConsequent = static_cast<int>(m_values.size()) - m_nConsequentCount;
  return nBar < nFirstConsequent
             ? kReds[static_cast<size_t>(nBar - 1) % kReds.size()]
             : kBlues[static_cast<size_t>(nBar - nFirstConsequent) % kBlues.size()];
}

CRect CBarChart::GetValueRect(int nBar, const CRect& rcArea) const {
  const CRect rcBar = GetBarRect(nBar, rcArea);
  // The value band sits just above the bar's top and reaches 32 pixels (kGap / 2) beyond each side
  // of the bar.
  return CRect(rcBar.left - kGap / 2, rcBar.top - m_nLabelHeight, rcBar.right + kGap / 2,
               rcBar.top);
}

CRect CBarChart::GetLabelRect(int nBar, const CRect& rcArea) const {
  const CRect rcBar = GetBarRect(nBar, rcArea);
  // The rule's bar has margins, not gaps, on both sides, so its label may spread 70 pixels each
  // way.
  const int nSpread = nBar == barRule ? kMargin / 2 : kGap / 2;
  return CRect(rcBar.left - nSpread, rcArea.bottom, rcBar.right + nSpread,
               rcArea.bottom + m_nLabelHeight);
}

void CBarChart::OnDraw(QPainter& painter, const CRect&) {
  if (m_bHasData) {
    DrawChart(painter, GetDrawingArea());
  }
}

void CBarChart::OnHScroll(ScrollCode code, int nThumbPos) {
  ScrollHorizontally(code, nThumbPos, m_nScrollPos, m_nContentWidth, m_nViewWidth);
}

void CBarChart::UpdateScrollBar() {
  SetScrollInfo(Qt::Horizontal, {0, m_nContentWidth, m_nViewWidth, m_nScrollPos});
}

void CBarChart::DrawChart(QPainter& dc, const CRect& rcArea) {
  // With a zero total the Total bar is not drawn and drawing starts at the rule's bar.
  const int nFirst = m_nTotal != 0 ? barTotal : barRule;
  for (int nBar = nFirst; nBar < static_cast<int>(m_values.size()); ++nBar) {
    const COLORREF color = GetBarColor(nBar);
    CRect rcBar = GetBarRect(nBar, rcArea);
    Draw3DBar(dc, rcBar, color, kHighlight, true);
    DrawChartLabel(dc, GetValueRect(nBar, rcArea), ToQString(FormatFixed(BarValue(nBar), 2)),
                   m_labelFont, color);
    // A bar without a label in m_labels gets an empty one.
    const QString label = nBar == barTotal ? QStringLiteral("Total")
                          : static_cast<size_t>(nBar) < m_labels.size()
                              ? ToQString(m_labels[static_cast<size_t>(nBar)])
                              : QString();
    DrawChartLabel(dc, GetLabelRect(nBar, rcArea), label, m_labelFont, color);
  }
  DrawLine(dc, CPoint(ToViewX(0), rcArea.bottom), CPoint(ToViewX(m_nContentWidth), rcArea.bottom));
}

}  // namespace implicor
