/*
 * Draws a node's class distribution and its children's: the node's group centred at the top, each
 * child's group at its row position near the bottom. Each group is framed and captioned with the
 * node's name, and holds a "Total" bar followed by one bar per class. SetData sizes the groups
 * from the node's classes and keeps the node's case count as the scale for every bar, then SetRow
 * lays out the row. OnDraw draws nothing until SetData has run. Bars are placed in content
 * coordinates and shifted by the scroll position through ToView.
 */
#include "dendrix/classificationchart.h"

#include <QPainter>
#include <cmath>

#include "core/models/tcontour.h"
#include "core/models/tnode.h"
#include "dendrix/chartstyle.h"
#include "gui/platform/drawing.h"
#include "gui/platform/drawtools.h"
#include "gui/platform/qttext.h"

namespace dendrix {

namespace {

// Room under the children's groups, for their captions.
constexpr int kBottomMargin = 10;
// The least height of the bands of bar values and captions.
constexpr int kMinLabelHeight = 10;
// A bar's value and caption bands reach this far past its sides.
constexpr int kLabelOverhang = 5;

}  // namespace

CClassificationChart::CClassificationChart()
    : m_captionFont(MakeChartFont(15, 700)),
      m_labelFont(MakeChartFont()),
      m_nLabelHeight(ChartLabelBandHeight(m_labelFont, kMinLabelHeight)) {}

void CClassificationChart::SetData(int nViewWidth, CTContour* pContour, CTNode* pNode) {
  // m_nLastClass is the last class index, so 3 classes give 3 + 1 = 4 bars and a group 4 x 20 + 5
  // x 10 = 130 wide.
  m_nBarsPerGroup = pNode->m_nLastClass + 2;
  m_nGroupWidth = m_nBarWidth * m_nBarsPerGroup + m_nBarGap * (m_nBarsPerGroup + 1);
  // Children are scaled to the selected node's cases too, so their bars compare directly with its
  // own.
  m_fTotal = pNode->m_fItems;
  SetRow(nViewWidth, pContour, pNode, m_nGroupWidth, m_nGroupGap);
}

void CClassificationChart::OnDraw(QPainter& dc, const CRect& rcClient) {
  if (!HasData()) {
    return;
  }
  // Centred in the content, not the view: (600 - 130) / 2 = 235.
  const int x0 = (GetContentWidth() - m_nGroupWidth) / 2;
  DrawGroup(dc, CRect(x0, 0, x0 + m_nGroupWidth, m_nGroupHeight), GetNode(), true);
  // Children's groups end 10 above the window's bottom, leaving room for their captions. A height
  // of 300 gives a bottom at 290 and a top at 165.
  const int nBottom = rcClient.Height() - kBottomMargin;
  for (int i = 0; i < GetChildCount(); ++i) {
    // A child whose index lies outside the tree leaves its place in the row empty.
    if (const CTNode* pChild = GetChild(i)) {
      const int x = GetChildLeft(i);
      DrawGroup(dc, CRect(x, nBottom - m_nGroupHeight, x + m_nGroupWidth, nBottom), *pChild, false);
    }
  }
}

void CClassificationChart::DrawGroup(QPainter& dc, const CRect& rcGroup, const CTNode& node,
                                     bool bSelected) {
  // The first bar starts one bar gap inside the group, in view coordinates: 235 + 10 = 245.
  const int x = ToView(rcGroup.left) + m_nBarGap;
  const auto caption = [&](int nLeft, const QString& text, COLORREF color) {
    DrawChartLabel(dc,
                   CRect(nLeft - kLabelOverhang, rcGroup.bottom,
                         nLeft + m_nBarWidth + kLabelOverhang, rcGroup.bottom + m_nLabelHeight),
                   text, m_labelFont, color);
  };
  DrawBar(dc, rcGroup, x, x + m_nBarWidth, ScaleBarHeight(m_nFullHeight, node.m_fItems, m_fTotal),
          node.m_fItems, kTotalColor);
  caption(x, QStringLiteral("Total"), kTotalColor);

  // The classes of the selected node; a child that holds fewer shows those.
  const CStringArray& classNames = GetContour().m_saClassNames;
  // Bars stop at the selected node's last class and at the end of this node's own distribution, so
  // a child holding fewer entries shows only those.
  for (int k = 0; k <= m_nBarsPerGroup - 2 && k < static_cast<int>(node.m_pfClassDist.size());
       ++k) {
    const float fValue = node.m_pfClassDist[static_cast<size_t>(k)];
    // Class k follows the "Total" bar and k earlier bars, each after a gap. With k 0 and x 245
    // that gives 245 + 20 + 10 = 275.
    const int xk = x + m_nBarWidth + m_nBarGap * (k + 1) + m_nBarWidth * k;
    const COLORREF color = GetPaletteColor(k);
    DrawBar(dc, rcGroup, xk, xk + m_nBarWidth, ScaleBarHeight(m_nFullHeight, fValue, m_fTotal),
            fValue, color);
    // A class with no name gets an empty caption.
    caption(xk, k < classNames.GetSize() ? ToQString(classNames.GetAt(k)) : QString(), color);
  }

  const CRect rcView(ToView(rcGroup.left), rcGroup.top, ToView(rcGroup.right), rcGroup.bottom);
  // save and restore keep the red two-pixel pen to the selected group's frame; the other frames
  // use the painter's pen as it was.
  dc.save();
  if (bSelected) {
    dc.setPen(MakePen(m_crSelected, 2));
  }
  DrawCornerFrame(dc, rcView);
  dc.restore();
  DrawChartLabel(dc, CRect(rcView.left, rcView.top, rcView.right, rcView.top + m_nCaptionHeight),
                 ToQString(node.m_strName), m_captionFont, m_crCaption);
}

void CClassificationChart::DrawBar(QPainter& dc, const CRect& rcGroup, int nLeft, int nRight,
                                   int nHeight, float fValue, COLORREF color) {
  const CRect rcBar(nLeft, rcGroup.bottom - nHeight, nRight, rcGroup.bottom);
  // A zero or non-finite value draws no bar, but its value text is still drawn, resting on the
  // bar's top.
  if (fValue != 0 && std::isfinite(fValue)) {
    DrawChartBar(dc, rcBar, color);
  }
  DrawChartLabel(
      dc,
      CRect(nLeft - kLabelOverhang, rcBar.top - m_nLabelHeight, nRight + kLabelOverhang, rcBar.top),
      FormatChartValue(fValue), m_labelFont, color);
}

}  // namespace dendrix
