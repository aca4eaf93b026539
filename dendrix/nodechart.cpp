/*
 * Draws a node between its parent's box and a scrollable row of its children's boxes. SetData
 * passes the view width, box width and gap to the base's SetRow, whose GetContentWidth and
 * GetChildLeft then lay out the row. Each paint first derives the box height and the parent's top
 * from the window height, then draws the node, its parent and each child. Boxes and lines are
 * placed in content coordinates, and ToView shifts their x into the view.
 */
#include "dendrix/nodechart.h"

#include <QPainter>

#include "core/models/tnode.h"
#include "dendrix/chartstyle.h"
#include "gui/platform/drawing.h"
#include "gui/platform/drawtools.h"
#include "gui/platform/qtgeometry.h"
#include "gui/platform/qttext.h"

namespace dendrix {

namespace {

// Room under the children's boxes.
constexpr int kBottomMargin = 10;

}  // namespace

CNodeChart::CNodeChart() : m_font(MakeChartFont()) {}

void CNodeChart::SetData(int nViewWidth, CTContour* pContour, CTNode* pNode) {
  SetRow(nViewWidth, pContour, pNode, m_nBoxWidth, m_nGap);
}

void CNodeChart::OnDraw(QPainter& dc, const CRect& rcClient) {
  if (!HasData()) {
    return;
  }
  // Sizes come from the height less the margin: a 150-high window gives 140, boxes 28 high, and
  // the parent's top at 7.
  const int nHeight = rcClient.Height() - kBottomMargin;
  m_nBoxHeight = nHeight / 5;
  m_nParentTop = nHeight / 20;

  const CTNode& node = GetNode();
  // The node is centred on the content width, not the window: content 600 wide gives left 250 and
  // middle 300.
  const int nLeft = (GetContentWidth() - m_nBoxWidth) / 2;
  const int nMiddle = nLeft + m_nBoxWidth / 2;
  // The node's box is centred vertically: 70 plus or minus 14 gives 56 to 84.
  const CRect rcCurrent(nLeft, nHeight / 2 - m_nBoxHeight / 2, nLeft + m_nBoxWidth,
                        nHeight / 2 + m_nBoxHeight / 2);
  DrawNodeBox(dc, node, rcCurrent, true);
  // The root has no parent, so it gets neither a box above nor a line up.
  if (const CTNode* pParent = GetParentNode()) {
    const CRect rcParent(nLeft, m_nParentTop, nLeft + m_nBoxWidth, m_nParentTop + m_nBoxHeight);
    DrawNodeBox(dc, *pParent, rcParent, false);
    DrawEdgeLabel(dc, CPoint(nMiddle, rcParent.bottom), CPoint(nMiddle, rcCurrent.top),
                  GetBranchLabel(*pParent, node.m_nBranchInParent));
  }
  for (int i = 0; i < GetChildCount(); ++i) {
    const CTNode* pChild = GetChild(i);
    // A child that the tree does not hold leaves its place empty. Positions come from
    // GetChildLeft(i), so the other children stay where they were.
    if (pChild == nullptr) {
      continue;
    }
    const int x = GetChildLeft(i);
    DrawNodeBox(dc, *pChild, CRect(x, nHeight - m_nBoxHeight, x + m_nBoxWidth, nHeight), false);
    // Each child line runs from the node's bottom middle to the child's top middle, for example
    // (300, 84) to (183, 112).
    DrawEdgeLabel(dc, CPoint(nMiddle, rcCurrent.bottom),
                  CPoint(x + m_nBoxWidth / 2, nHeight - m_nBoxHeight), GetBranchLabel(node, i));
  }
}

void CNodeChart::DrawNodeBox(QPainter& dc, const CTNode& node, const CRect& rcBox, bool bCurrent) {
  // Only x goes through ToView, so scrolling moves boxes sideways and never changes their y.
  const CRect rcView(ToView(rcBox.left), rcBox.top, ToView(rcBox.right), rcBox.bottom);
  // The name is drawn before the frame, so the frame is painted over the text.
  DrawChartLabel(dc, rcView, ToQString(node.m_strName), m_font, RGB(0, 0, 0));
  dc.save();
  if (bCurrent) {
    // Only the current node gets the 2-wide red pen; other boxes use the painter's pen as it
    // stands.
    dc.setPen(MakePen(m_crCurrent, 2));
  }
  DrawCornerFrame(dc, rcView);
  dc.restore();
}

void CNodeChart::DrawEdgeLabel(QPainter& dc, CPoint upper, CPoint lower,
                               const std::string& strLabel) {
  upper.x = ToView(upper.x);
  lower.x = ToView(lower.x);
  DrawLine(dc, upper, lower);
  dc.save();
  dc.setFont(m_font);
  dc.setPen(ToQColor(m_crLabel));
  // The label band is 100 wide and centred on the lower end, one box high and ending there: a
  // lower end at (183, 112) gives 133 to 233 by 84 to 112.
  DrawTextInRect(
      dc, CRect(lower.x - 50, lower.y - m_nBoxHeight, lower.x + 50, lower.y), ToQString(strLabel),
      TextFormat::Center | TextFormat::Bottom | TextFormat::SingleLine | TextFormat::EndEllipsis);
  dc.restore();
}

}  // namespace dendrix
