/*
 * Paints one value of a node beside the same value for the whole tree. A total bar always has the
 * full height, and the node bar stands one gap to its right, scaled to the total. Both rise from
 * the bottom of the client area, and a label strip one gap high sits over each. A legend boxed to
 * the left of the bars names them. Nothing is painted until SetData has been called.
 */
#include "dendrix/comparechart.h"

#include <QPainter>
#include <cmath>

#include "dendrix/chartstyle.h"
#include "gui/platform/drawing.h"

namespace dendrix {

CCompareChart::CCompareChart() : m_font(MakeChartFont()) {}

void CCompareChart::SetData(float fTotal, float fValue, int nMode) {
  m_fTotal = fTotal;
  m_fValue = fValue;
  m_nMode = nMode;
  m_bHasData = true;
  update();
}

bool CCompareChart::Create(const CRect& rect, QWidget* pParent, int nID) {
  // This always reports success.
  CreateChart(rect, pParent, nID, false, false);
  return true;
}

void CCompareChart::OnDraw(QPainter& dc, const CRect& rcClient) {
  if (!m_bHasData) {
    return;
  }
  // Bars grow upward from the bottom edge: in a client 200 high, the 175-pixel total bar spans 25
  // to 200.
  const int nBottom = rcClient.Height();
  const int nHalfGap = m_nBarGap / 2;
  const CRect rcTotal(m_nBarLeft, nBottom - m_nFullHeight, m_nBarLeft + m_nBarWidth, nBottom);
  const int nNodeLeft = rcTotal.right + m_nBarGap;
  // With a total of 14 and a value of 6 the node bar is 175 × 6 / 14 = 75 high.
  const int nHeight = ScaleBarHeight(m_nFullHeight, m_fValue, m_fTotal);
  const CRect rcNode(nNodeLeft, nBottom - nHeight, nNodeLeft + m_nBarWidth, nBottom);

  // Each label strip is the bar widened by half a gap on each side. For the total bar at 90–110
  // this gives 83–117, 15 high, just above the bar.
  DrawChartLabel(dc,
                 CRect(rcTotal.left - nHalfGap, rcTotal.top - m_nBarGap, rcTotal.right + nHalfGap,
                       rcTotal.top),
                 FormatChartValue(m_fTotal), m_font, m_crTotal);
  DrawChartLabel(
      dc,
      CRect(rcNode.left - nHalfGap, rcNode.top - m_nBarGap, rcNode.right + nHalfGap, rcNode.top),
      FormatChartValue(m_fValue), m_font, m_crNode);
  DrawChartBar(dc, rcTotal, m_crTotal);
  // A zero or non-finite value draws no node bar, but its label is still drawn above.
  if (m_fValue != 0 && std::isfinite(m_fValue)) {
    DrawChartBar(dc, rcNode, m_crNode);
  }
  DrawLegend(dc);
}

void CCompareChart::DrawLegend(QPainter& dc) {
  // The legend is centred in the space left of the bars: (90 − 80) / 2 = 5.
  const int nLeft = (m_nBarLeft - m_nLegendWidth) / 2;
  DrawRectangle(dc,
                CRect(nLeft, m_nLegendTop, nLeft + m_nLegendWidth, m_nLegendTop + m_nLegendHeight));
  const bool bItems = m_nMode == kItems;
  const struct {
    COLORREF color;
    const char* pszText;
  } rows[] = {{m_crTotal, bItems ? "Total Items" : "Total Errors"},
              {m_crNode, bItems ? "Node Items" : "Node Errors"}};
  // The rows start one gap below the legend's top and move down by a row height plus a gap: 37,
  // then 59.
  int nTop = m_nLegendTop + m_nRowGap;
  for (const auto& row : rows) {
    const int nSwatch = nLeft + m_nMargin;
    DrawChartBar(dc, CRect(nSwatch, nTop, nSwatch + m_nSwatchWidth, nTop + m_nRowHeight),
                 row.color);
    // The text starts half a swatch in from the swatch's left edge: swatch 10–20, text from 15.
    const int nText = nSwatch + m_nSwatchWidth / 2;
    DrawChartLabel(dc, CRect(nText, nTop, nText + m_nTextWidth, nTop + m_nRowHeight),
                   QString::fromLatin1(row.pszText), m_font, RGB(0, 0, 0));
    nTop += m_nRowHeight + m_nRowGap;
  }
}

}  // namespace dendrix
