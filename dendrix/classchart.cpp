/*
 * A leaf version of the shared class chart: LeafLayout makes the bars narrower and lower, the
 * labels use the chart font, and each caption names a leaf from the numbers SetData keeps.
 */
#include "dendrix/classchart.h"

#include "dendrix/chartstyle.h"
#include "dendrix/leaves.h"
#include "gui/platform/qttext.h"

namespace dendrix {

namespace {

ClassChartLayout LeafLayout() {
  ClassChartLayout layout;
  // Bars 15 wide, 20 apart, and 100 pixels for the full total; four bars take 4 x 15 + 5 x 20 =
  // 160.
  layout.nBarWidth = 15;
  layout.nGap = 20;
  layout.nFullHeight = 100;
  return layout;
}

}  // namespace

CClassChart::CClassChart() : ::CClassChart(LeafLayout()) {
  SetLabelFont(MakeChartFont());
}

void CClassChart::SetData(int nViewWidth, float fTotal, const float* pfValues, const int* pnLeaves,
                          int nCount) {
  SetValues(nViewWidth, fTotal, pfValues, nCount);
  // Only the pointer is kept. GetCaption indexes it by bar number, so it needs at least nCount
  // entries.
  m_pnLeaves = pnLeaves;
}

QString CClassChart::GetCaption(int nBar) const {
  return ToQString(LeafName(m_pnLeaves[nBar]));
}

}  // namespace dendrix
