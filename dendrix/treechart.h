#pragma once

#include <QFont>
#include <QString>
#include <optional>
#include <vector>

#include "core/platform/colorref.h"
#include "core/platform/point.h"
#include "core/platform/rect.h"
#include "core/platform/size.h"
#include "dendrix/sheetlist.h"
#include "gui/platform/chartwindow.h"
#include "gui/widgets/titletip.h"

class CTContour;
class CTNode;

namespace dendrix {

// The gain of the attribute a test node tests, its last gain entry; none for
// a leaf or a node that holds no such entry.
std::optional<float> TestedGain(const CTNode& node);

// The drawing of one decision tree in the visualizer's dialog. It lays out
// nothing itself: each node's position and row come with the tree and are
// only scaled to pixels, in one of two modes: Mini draws every node as a
// small square filled in its colour, Detail as a 75 x 20 box outlined in its
// colour that shows up to four texts (name, gain, items, errors), and labels
// the branches. Leaves take the leaf colour, or with a class chosen the
// colour of that class's share of their cases.
//
// The window scrolls both ways, draws the node under the mouse in the hover
// colour, posts OnNodeHover to its parent on every mouse move (the parent
// then reads m_bHover and m_pHoverNode), and opens a "Node Details" sheet for
// a clicked node. It only reads the tree, which must outlive it and the
// sheets it keeps.
class CTreeChart : public ChartWindow {
  Q_OBJECT

 public:
  enum Mode { kMini = 0, kDetail = 1 };
  // Colours of a leaf's share of the chosen class, from the largest share
  // (more than three quarters) to the smallest (a quarter or less).
  static constexpr COLORREF kShareScale[4] = {RGB(255, 0, 0), RGB(255, 0, 255), RGB(255, 150, 255),
                                              RGB(255, 220, 255)};

  CTreeChart();

  // Lays the tree out for a window nWidth x nHeight in the mode (any mode but
  // kDetail is Mini) and scrolls back to the start. Runs before Create.
  void Init(int nWidth, int nHeight, CTContour* pContour, int nMode);
  // Makes the window a visible child of pParent at the rectangle, with a
  // scroll bar in each direction the drawing does not fit; a window made
  // before is placed and given its bars anew.
  bool Create(const CRect& rect, QWidget* pParent, int nID);
  // Paints everything anew. With nodes and paths both, a drawing wider than
  // the window first scrolls its root box to the middle of the window.
  void Refresh(bool bNodes, bool bPaths);
  // Colours the leaves by their share of the class; below 0 by type.
  void SetSelectedClass(int nClass);
  // The options; each takes effect at the next paint.
  void SetShowName(int bShow) { m_bShowName = bShow; }
  void SetShowGain(int bShow) { m_bShowGain = bShow; }
  void SetShowItems(int bShow) { m_bShowItems = bShow; }
  void SetShowErrors(int bShow) { m_bShowErrors = bShow; }
  void SetShowLeafNo(int bShow) { m_bShowLeafNo = bShow; }
  void SetShowPathName(int bShow) { m_bShowPathName = bShow; }
  void SetShowMainPath(int bShow) { m_bShowMainPath = bShow; }
  void SetShowAllPaths(int bShow) { m_bShowAllPaths = bShow; }

  // The largest node index whose box holds the point (drawing coordinates,
  // right and bottom edges outside), or -1.
  int HitTest(CPoint point) const;
  // A node's box in drawing coordinates, and where the window shows it.
  const CRect& GetNodeRect(int nNode) const;
  CRect GetNodeViewRect(int nNode) const { return ToView(GetNodeRect(nNode)); }
  // The drawing point shown at the window's top-left corner.
  CPoint GetScrollPosition() const { return {m_nScrollX, m_nScrollY}; }
  CSize GetContentSize() const { return {m_nContentWidth, m_nContentHeight}; }
  // The number a leaf shows under its box (leaves count from 0 in node
  // order); -1 for a test node.
  int GetLeafNumber(int nNode) const;
  // The Node Details sheets opened from this window.
  CSheetList& GetDetailSheets() { return m_detailSheets; }

  CTNode* m_pHoverNode = nullptr;  // under the mouse or last clicked; not owned
  bool m_bHover = false;           // a node was under the mouse at the last move

 protected:
  void OnDraw(QPainter& dc, const CRect& rcClient) override;
  void OnHScroll(ScrollCode code, int nThumbPos) override;
  void OnVScroll(ScrollCode code, int nThumbPos) override;
  void mouseMoveEvent(QMouseEvent* pEvent) override;
  void mousePressEvent(QMouseEvent* pEvent) override;

 private:
  int ToViewX(int x) const { return x - m_nScrollX; }
  int ToViewY(int y) const { return y - m_nScrollY; }
  CRect ToView(const CRect& rect) const;
  CTNode* GetNode(int nNode) const;
  // The horizontal shift that centres a drawing narrower than the window.
  int GetCentringShift() const;
  void UpdateHScrollBar();
  void UpdateVScrollBar();
  // Marks the whole window for a full paint, which draws no hover colour.
  void InvalidateAll();
  // Marks what the node's box covers for a repaint.
  void InvalidateNode(int nNode);

  void DrawAllNodes(QPainter& dc, const CRect& rcPaint);
  // Draws the node in its colour, or in the hover colour, with its leaf number.
  void DrawNode(QPainter& dc, int nNode, bool bHover);
  void DrawNodeText(QPainter& dc, const CTNode& node, const CRect& rcBox);
  void DrawLeafNumber(QPainter& dc, int nNode, const CRect& rcBox);
  void DrawEdges(QPainter& dc, const CRect& rcPaint);
  COLORREF GetNodeColor(const CTNode& node) const;
  COLORREF GetClassShareColor(const CTNode& node) const;
  // The text and colour of cell nCell of a Detail box.
  QString GetCellText(const CTNode& node, int nCell, COLORREF& color) const;

  // The screen shows node m_nLastHover in the hover colour; a full paint
  // shows no node in it.
  bool m_bHighlighted = false;
  int m_nContentWidth = 0;
  int m_nContentHeight = 0;
  int m_nScrollX = 0;
  int m_nScrollY = 0;
  int m_nPageWidth = 0;  // the window size Init was given
  int m_nPageHeight = 0;
  CTContour* m_pContour = nullptr;
  bool m_bInitialized = false;
  COLORREF m_crLeaf = RGB(255, 0, 0);
  COLORREF m_crDiscrete = RGB(0, 170, 255);
  COLORREF m_crThreshold = RGB(0, 0, 255);
  COLORREF m_crPath = RGB(0, 0, 0);
  COLORREF m_crEdge = RGB(200, 200, 200);
  COLORREF m_crHover = RGB(0, 255, 0);
  int m_nUnitX = 0;
  int m_nLevelHeight = 0;
  int m_nBoxWidth = 0;
  int m_nBoxHeight = 0;
  int m_nTreeWidth = 0;
  float m_fMinX = 0.0f;
  int m_nLastHover = 0;            // the node last found under the mouse
  std::vector<CRect> m_arRects;    // node boxes in node order, drawing coordinates
  std::vector<int> m_leafNumbers;  // by node; -1 for a test node
  CTitleTip m_wndTitleTip;
  int m_nMode = kMini;
  int m_bShowName = 0;
  int m_bShowGain = 0;
  int m_bShowItems = 0;
  int m_bShowErrors = 0;
  int m_bShowLeafNo = 0;
  COLORREF m_crGainText = RGB(50, 150, 50);
  COLORREF m_crItemsText = RGB(50, 50, 150);
  COLORREF m_crErrorsText = RGB(150, 50, 50);
  int m_bShowPathName = 0;
  int m_bShowMainPath = 0;
  int m_bShowAllPaths = 0;
  COLORREF m_crEdgeLabel = RGB(0, 100, 100);
  int m_nSelectedClass = -1;
  QFont m_font;  // of every text
  CSheetList m_detailSheets;
};

}  // namespace dendrix
