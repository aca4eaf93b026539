/*
 * Draws a decision tree in a scrollable chart window at one of two scales: Detail, with text
 * inside framed boxes, or Mini, with small filled boxes. Init must run first. It takes the
 * contour, computes the content size, one box rectangle per node in content coordinates (centred
 * when the tree fits the page) and a number for each leaf in node order. Create then adds scroll
 * bars only in directions that overflow. Painting maps the rectangles to the view with the scroll
 * offsets and draws only boxes and edges that meet the clip. Hover repaints just the old and new
 * boxes, and a left click opens Node Details for the box under the cursor.
 */
#include "dendrix/treechart.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <array>
#include <optional>

#include "core/models/tcontour.h"
#include "core/models/tedge.h"
#include "core/models/tnode.h"
#include "core/platform/numbers.h"
#include "dendrix/chartstyle.h"
#include "dendrix/nodedetails.h"
#include "gui/platform/calls.h"
#include "gui/platform/drawing.h"
#include "gui/platform/drawtools.h"
#include "gui/platform/pixelmath.h"
#include "gui/platform/qtgeometry.h"
#include "gui/platform/qttext.h"

namespace dendrix {

namespace {

// Sizes in pixels by mode: unit of node position, row pitch, box.
struct Scale {
  int nUnitX;
  int nLevelHeight;
  int nBoxWidth;
  int nBoxHeight;
};
// Detail boxes are 75 by 20 pixels on a 50-pixel row pitch; Mini boxes are 8 by 8 on a 20-pixel
// pitch.
constexpr Scale kDetailScale = {80, 50, 75, 20};
constexpr Scale kMiniScale = {15, 20, 8, 8};

// The band in which a branch label stands above its child's box.
constexpr int kLabelBand = 10;

constexpr TextFormat kCellFormat =
    TextFormat::Center | TextFormat::VCenter | TextFormat::SingleLine | TextFormat::EndEllipsis;

// A strict overlap test: rectangles that only share an edge do not meet, in keeping with exclusive
// right and bottom edges.
bool Meets(const CRect& a, const CRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Prefix followed by the value to two decimals; "G" and 0.1234 give "G0.12".
QString Fixed2(const char* pszPrefix, float fValue) {
  return QString::fromLatin1(pszPrefix) + QString::fromStdString(FormatFixed(fValue, 2));
}

}  // namespace

// There is no gain for a leaf, or when m_nLastGain falls outside m_pfGain.
std::optional<float> TestedGain(const CTNode& node) {
  if (node.m_nType == CTNode::kLeaf || node.m_nLastGain < 0 ||
      static_cast<size_t>(node.m_nLastGain) >= node.m_pfGain.size()) {
    return std::nullopt;
  }
  return node.m_pfGain[static_cast<size_t>(node.m_nLastGain)];
}

CTreeChart::CTreeChart() : m_font(MakeChartFont()), m_detailSheets(kNodeDetailsPageKinds) {
  // Mouse tracking lets moves without a pressed button reach mouseMoveEvent, which drives hover.
  setMouseTracking(true);
  m_wndTitleTip.Create(this);
}

void CTreeChart::Init(int nWidth, int nHeight, CTContour* pContour, int nMode) {
  m_nMode = nMode;
  m_nPageWidth = nWidth;
  m_nPageHeight = nHeight;
  m_nScrollX = m_nScrollY = 0;
  m_pContour = pContour;

  m_fMinX = pContour->m_fMinX;
  const Scale& scale = nMode == kDetail ? kDetailScale : kMiniScale;
  m_nUnitX = scale.nUnitX;
  m_nLevelHeight = scale.nLevelHeight;
  m_nBoxWidth = scale.nBoxWidth;
  m_nBoxHeight = scale.nBoxHeight;
  // The tree spans its position range in units, plus one box and 20 pixels of margin: a range of 3
  // in Detail gives 3 * 80 + 75 + 20 = 335.
  m_nTreeWidth = TruncateToPixels((pContour->m_fMaxX - m_fMinX) * m_nUnitX + m_nBoxWidth + 20.0);
  const int nNeededHeight = TruncateToPixels(
      static_cast<double>(pContour->m_nDepth) * m_nLevelHeight + 2 * m_nBoxHeight + 20);
  // Content is never smaller than the page, so a direction scrolls only when the tree overflows
  // it.
  m_nContentWidth = std::max(m_nTreeWidth, nWidth);
  m_nContentHeight = std::max(nNeededHeight, nHeight);

  // Must follow the content width above, since GetCentringShift compares it with the page.
  const int nShift = GetCentringShift();
  const int nNodes = pContour->GetNodeCount();
  m_arRects.clear();
  m_arRects.reserve(static_cast<size_t>(nNodes));
  m_leafNumbers.assign(static_cast<size_t>(nNodes), -1);
  int nLeaves = 0;
  for (int i = 0; i < nNodes; ++i) {
    const CTNode* pNode = GetNode(i);
    // Left edge = (position - min) * unit + 4, plus the shift. In Detail with a 500-wide page and
    // a 335-wide tree, the shift is (500 - 335) / 2 = 82, so a node at the minimum starts at 86.
    const int nLeft = TruncateToPixels((pNode->m_fRelPos - m_fMinX) * m_nUnitX + 4.0) + nShift;
    const int nTop = TruncateToPixels(static_cast<double>(pNode->m_nLevel) * m_nLevelHeight);
    m_arRects.emplace_back(nLeft, nTop, nLeft + m_nBoxWidth, nTop + m_nBoxHeight);
    if (pNode->m_nType == CTNode::kLeaf) {
      // Leaves are numbered 0, 1, 2 in node-index order; every other node keeps -1.
      m_leafNumbers[static_cast<size_t>(i)] = nLeaves++;
    }
  }
  // Hover state is reset so no highlight refers to a node of an earlier tree.
  m_bHighlighted = false;
  m_nLastHover = 0;
  m_bInitialized = true;
}

bool CTreeChart::Create(const CRect& rect, QWidget* pParent, int nID) {
  const bool bHorz = m_nContentWidth > m_nPageWidth;
  const bool bVert = m_nContentHeight > m_nPageHeight;
  CreateChart(rect, pParent, nID, bHorz, bVert);
  if (bHorz) {
    UpdateHScrollBar();
  }
  if (bVert) {
    UpdateVScrollBar();
  }
  return true;
}

void CTreeChart::Refresh(bool bNodes, bool bPaths) {
  // Only a full refresh of an overflowing tree recentres, scrolling node 0's box to mid-page. A
  // box left of 300 on a 500 page with 75-wide boxes gives 300 - 212 = 88.
  if (bNodes && bPaths && m_nContentWidth > m_nPageWidth && !m_arRects.empty()) {
    m_nScrollX = m_arRects[0].left - (m_nPageWidth - m_nBoxWidth) / 2;
    UpdateHScrollBar();
  }
  InvalidateAll();
}

void CTreeChart::SetSelectedClass(int nClass) {
  if (nClass != m_nSelectedClass) {
    m_nSelectedClass = nClass;
    InvalidateAll();
  }
}

int CTreeChart::HitTest(CPoint point) const {
  // The search runs from the last node back, so where boxes overlap, the one painted last, which
  // lies on top, wins.
  for (int i = static_cast<int>(m_arRects.size()) - 1; i >= 0; --i) {
    if (m_arRects[static_cast<size_t>(i)].PtInRect(point)) {
      return i;
    }
  }
  return -1;
}

const CRect& CTreeChart::GetNodeRect(int nNode) const {
  return m_arRects.at(static_cast<size_t>(nNode));
}

int CTreeChart::GetLeafNumber(int nNode) const {
  return m_leafNumbers.at(static_cast<size_t>(nNode));
}

CRect CTreeChart::ToView(const CRect& rect) const {
  return CRect(ToViewX(rect.left), ToViewY(rect.top), ToViewX(rect.right), ToViewY(rect.bottom));
}

CTNode* CTreeChart::GetNode(int nNode) const {
  return m_pContour->GetNode(nNode);
}

int CTreeChart::GetCentringShift() const {
  // Content width is the larger of tree and page, so the shift applies only when the tree fits; it
  // is zero otherwise.
  return m_nContentWidth <= m_nPageWidth ? (m_nPageWidth - m_nTreeWidth) / 2 : 0;
}

void CTreeChart::UpdateHScrollBar() {
  SetScrollInfo(Qt::Horizontal, {0, m_nContentWidth, m_nPageWidth, m_nScrollX});
}

void CTreeChart::UpdateVScrollBar() {
  SetScrollInfo(Qt::Vertical, {0, m_nContentHeight, m_nPageHeight, m_nScrollY});
}

void CTreeChart::InvalidateAll() {
  m_bHighlighted = false;
  update();
}

void CTreeChart::InvalidateNode(int nNode) {
  // A Detail box's outline covers its right and bottom edges too.
  CRect rect = ToView(GetNodeRect(nNode));
  // Widened by a pixel on each far side to take in the outline, as the comment above says.
  rect.right += 1;
  rect.bottom += 1;
  update(ToQRect(rect));
}

void CTreeChart::OnHScroll(ScrollCode code, int nThumbPos) {
  ScrollHorizontally(code, nThumbPos, m_nScrollX, m_nContentWidth, m_nPageWidth);
}

void CTreeChart::OnVScroll(ScrollCode code, int nThumbPos) {
  ScrollVertically(code, nThumbPos, m_nScrollY, m_nContentHeight, m_nPageHeight);
}

void CTreeChart::mouseMoveEvent(QMouseEvent* pEvent) {
  if (!m_bInitialized) {
    return;
  }
  const CPoint point = FromQPoint(pEvent->position().toPoint());
  // The view point is turned into content coordinates by adding the scroll offsets before the hit
  // test.
  const int nNode = HitTest(CPoint(point.x + m_nScrollX, point.y + m_nScrollY));
  if (nNode >= 0) {
    // The box under the mouse is already highlighted, so nothing needs repainting.
    const bool bShown = m_bHighlighted && m_nLastHover == nNode;
    // Moving to another box repaints the old one to drop its highlight.
    if (m_bHighlighted && !bShown) {
      InvalidateNode(m_nLastHover);
    }
    m_pHoverNode = GetNode(nNode);
    m_nLastHover = nNode;
    if (!bShown) {
      InvalidateNode(nNode);
    }
    setCursor(Qt::PointingHandCursor);
    m_bHover = true;
    m_bHighlighted = true;
  } else {
    m_bHover = false;
    unsetCursor();
  }
  // The parent is notified on every move, whether a box was hit or not.
  PostCall(parentWidget(), "OnNodeHover");
  // Leaving all boxes clears the highlight by repainting the last hovered box.
  if (!m_bHover && m_bHighlighted) {
    InvalidateNode(m_nLastHover);
    m_bHighlighted = false;
  }
}

void CTreeChart::mousePressEvent(QMouseEvent* pEvent) {
  // Any button other than the left goes to the base class unchanged.
  if (pEvent->button() != Qt::LeftButton) {
    ChartWindow::mousePressEvent(pEvent);
    return;
  }
  if (!m_bInitialized) {
    return;
  }
  const CPoint point = FromQPoint(pEvent->position().toPoint());
  const int nNode = HitTest(CPoint(point.x + m_nScrollX, point.y + m_nScrollY));
  if (nNode < 0) {
    return;
  }
  m_pHoverNode = GetNode(nNode);
  // Opens a sheet kept in this chart's own m_detailSheets, for the clicked node's index in the
  // contour.
  ShowNodeDetails(m_pContour, nNode, m_detailSheets, window());
}

void CTreeChart::OnDraw(QPainter& dc, const CRect&) {
  if (!m_bInitialized) {
    return;
  }
  const CRect rcPaint = FromQRect(dc.clipBoundingRect().toAlignedRect());
  dc.setFont(m_font);
  DrawAllNodes(dc, rcPaint);
  // Edges are drawn after nodes, so they lie on top of the boxes.
  DrawEdges(dc, rcPaint);
}

void CTreeChart::DrawAllNodes(QPainter& dc, const CRect& rcPaint) {
  // What a node may paint: its box with the outline's right and bottom
  // edges, and the leaf number under it, twice as wide and a line high.
  const int nLineHeight = std::max(m_nBoxHeight, dc.fontMetrics().height());
  for (int i = 0; i < static_cast<int>(m_arRects.size()); ++i) {
    const CRect rcBox = ToView(m_arRects[static_cast<size_t>(i)]);
    // Half a box more on each side, plus a line below, so a leaf number is repainted when only its
    // band meets the clip.
    const CRect rcCovered(rcBox.left - m_nBoxWidth / 2, rcBox.top,
                          rcBox.right + m_nBoxWidth / 2 + 1, rcBox.bottom + nLineHeight + 1);
    if (Meets(rcCovered, rcPaint)) {
      DrawNode(dc, i, m_bHighlighted && i == m_nLastHover);
    }
  }
}

void CTreeChart::DrawNode(QPainter& dc, int nNode, bool bHover) {
  const CTNode& node = *GetNode(nNode);
  const CRect rcBox = ToView(GetNodeRect(nNode));
  // The hover colour replaces the node's own colour for the outline or fill.
  const COLORREF color = bHover ? m_crHover : GetNodeColor(node);
  if (m_nMode == kDetail) {
    DrawNodeText(dc, node, rcBox);
    dc.setPen(MakePen(color));
    DrawCornerFrame(dc, rcBox);
  } else {
    dc.setPen(MakePen(RGB(0, 0, 0)));
    dc.setBrush(MakeBrush(color));
    DrawRectangle(dc, rcBox);
  }
  // The number lies outside the box, so a hover redraw of the box leaves it
  // as it is.
  if (m_bShowLeafNo != 0 && node.m_nType == CTNode::kLeaf) {
    DrawLeafNumber(dc, nNode, rcBox);
  }
  // Pen and brush go back to a black pen and a white brush for whatever is drawn next.
  dc.setPen(MakePen(RGB(0, 0, 0)));
  dc.setBrush(Qt::white);
}

COLORREF CTreeChart::GetNodeColor(const CTNode& node) const {
  switch (node.m_nType) {
    case CTNode::kLeaf:
      // With a class selected, leaves are coloured by that class's share of their items instead of
      // the plain leaf colour.
      return m_nSelectedClass >= 0 ? GetClassShareColor(node) : m_crLeaf;
    case 1:
      return m_crDiscrete;
    case 2:
      return m_crThreshold;
    default:
      return RGB(255, 255, 255);
  }
}

COLORREF CTreeChart::GetClassShareColor(const CTNode& node) const {
  const auto nClass = static_cast<size_t>(m_nSelectedClass);
  // A class index beyond the node's distribution gets the lowest band, the same as a share of a
  // quarter or less.
  if (nClass >= node.m_pfClassDist.size()) {
    return kShareScale[3];
  }
  const float fItems = node.m_fItems;
  const float fCases = node.m_pfClassDist[nClass];
  // Shares over 3/4, over 1/2 and over 1/4 get bands 0, 1 and 2, and the rest band 3. With 10
  // items and 6 of the class, 6 > 7.5 fails and 6 > 5 holds, giving kShareScale[1].
  if (fCases > fItems * 3 / 4) {
    return kShareScale[0];
  }
  if (fCases > fItems * 1 / 2) {
    return kShareScale[1];
  }
  if (fCases > fItems * 1 / 4) {
    return kShareScale[2];
  }
  return kShareScale[3];
}

void CTreeChart::DrawNodeText(QPainter& dc, const CTNode& node, const CRect& rcBox) {
  // The shown flags are added as integers to count the texts; any count outside 1 to 4 draws no
  // text.
  const int nTexts = m_bShowName + m_bShowGain + m_bShowItems + m_bShowErrors;
  const int l = rcBox.left;
  const int t = rcBox.top;
  const int r = rcBox.right;
  const int b = rcBox.bottom;
  const int cx = rcBox.Width() / 2;
  const int cy = rcBox.Height() / 2;
  std::array<CRect, 4> cells;
  switch (nTexts) {
    case 1:
      cells[0] = rcBox;
      break;
    case 2:
      // Two texts split the box into top and bottom halves, three put one on top and two below,
      // and four use quadrants; a 75-wide box splits at 37.
      cells = {CRect(l, t, r, t + cy), CRect(l, t + cy, r, b)};
      break;
    case 3:
      cells = {CRect(l, t, r, t + cy), CRect(l, t + cy, l + cx, b), CRect(l + cx, t + cy, r, b)};
      break;
    case 4:
      cells = {CRect(l, t, l + cx, t + cy), CRect(l + cx, t, r, t + cy),
               CRect(l, t + cy, l + cx, b), CRect(l + cx, t + cy, r, b)};
      break;
    default:
      return;
  }
  for (int nCell = 0; nCell < nTexts; ++nCell) {
    COLORREF color = RGB(0, 0, 0);
    const QString text = GetCellText(node, nCell, color);
    dc.setPen(ToQColor(color));
    DrawTextInRect(dc, cells[static_cast<size_t>(nCell)], text, kCellFormat);
  }
}

QString CTreeChart::GetCellText(const CTNode& node, int nCell, COLORREF& color) const {
  // nOption counts every flag, but nCell counts down only on shown ones. With the name hidden and
  // gain and items shown, cell 1 maps to option 2, items.
  int nOption = -1;
  for (const int bShow : {m_bShowName, m_bShowGain, m_bShowItems, m_bShowErrors}) {
    ++nOption;
    if (bShow != 0 && nCell-- == 0) {
      break;
    }
  }
  switch (nOption) {
    case 0:
      return ToQString(node.m_strName);
    case 1: {
      color = m_crGainText;
      const std::optional<float> gain = TestedGain(node);
      // A node with no tested gain shows a single space.
      return gain ? Fixed2("G", *gain) : QStringLiteral(" ");
    }
    case 2:
      color = m_crItemsText;
      return Fixed2("I", node.m_fItems);
    default:
      color = m_crErrorsText;
      return Fixed2("E", node.m_fErrors);
  }
}

void CTreeChart::DrawLeafNumber(QPainter& dc, int nNode, const CRect& rcBox) {
  const int w = rcBox.Width();
  const int h = rcBox.Height();
  // The number band lies under the box, widened by half a box on each side and one box high.
  const CRect rcNumber(rcBox.left - w / 2, rcBox.bottom, rcBox.right + w / 2, rcBox.bottom + h);
  dc.setPen(Qt::black);
  // A line of text may be higher than a Mini box; it is not cut at the band.
  DrawTextInRect(
      dc, rcNumber, QString::number(GetLeafNumber(nNode)),
      TextFormat::Center | TextFormat::SingleLine | TextFormat::EndEllipsis | TextFormat::NoClip);
}

void CTreeChart::DrawEdges(QPainter& dc, const CRect& rcPaint) {
  const int nShift = GetCentringShift();
  const auto toX = [&](float fX) {
    // The same mapping as a box's left edge plus half a box, so each edge end meets a box's
    // horizontal centre.
    return ToViewX(TruncateToPixels((fX - m_fMinX) * m_nUnitX + m_nBoxWidth / 2 + 4.0) + nShift);
  };
  const auto toY = [&](double dRow, int nOffset) {
    return ToViewY(TruncateToPixels(dRow * m_nLevelHeight + nOffset));
  };
  const bool bLabels = m_bShowPathName != 0 && m_nMode == kDetail;
  for (int i = 0; i < m_pContour->GetEdgeCount(); ++i) {
    const CTEdge& edge = *m_pContour->GetEdge(i);
    const int x1 = toX(edge.m_fParentX);
    // An edge runs from the bottom of the parent row's box to the top of the child's row.
    const int y1 = toY(static_cast<double>(edge.m_nLevel) - 1, m_nBoxHeight);
    const int x2 = toX(edge.m_fChildX);
    const int y2 = toY(edge.m_nLevel, 0);
    // What the edge may paint: the line with a 2-pixel pen, and the label band.
    CRect rcCovered(std::min(x1, x2) - 2, std::min(y1, y2) - 2, std::max(x1, x2) + 3,
                    std::max(y1, y2) + 3);
    if (bLabels) {
      rcCovered.UnionRect(rcCovered,
                          CRect(x2 - m_nBoxWidth / 2, y2 - kLabelBand, x2 + m_nBoxWidth / 2, y2));
    }
    if (!Meets(rcCovered, rcPaint)) {
      continue;
    }
    int nWidth = 0;
    COLORREF color = m_crEdge;
    // The main path gets a 2-pixel pen in the path colour; showing all paths recolours every
    // marked edge but keeps its width.
    if (m_bShowMainPath != 0 && edge.m_nMark == CTEdge::kMainPath) {
      nWidth = 2;
      color = m_crPath;
    }
    if (m_bShowAllPaths != 0 && edge.m_nMark != CTEdge::kOrdinary) {
      color = m_crPath;
    }
    dc.setPen(MakePen(color, nWidth));
    DrawLine(dc, CPoint(x1, y1), CPoint(x2, y2));
    if (bLabels) {
      dc.setPen(ToQColor(m_crEdgeLabel));
      // The label sits centred in the band just above the child's box, aligned to the band's
      // bottom.
      DrawTextInRect(dc, CRect(x2 - m_nBoxWidth / 2, y2 - kLabelBand, x2 + m_nBoxWidth / 2, y2),
                     ToQString(edge.m_strLabel),
                     TextFormat::Center | TextFormat::Bottom | TextFormat::SingleLine |
                         TextFormat::EndEllipsis);
    }
  }
  dc.setPen(MakePen(RGB(0, 0, 0)));
}

}  // namespace dendrix
