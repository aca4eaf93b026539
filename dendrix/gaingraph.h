#pragma once

#include <QFont>

#include "core/platform/colorref.h"
#include "gui/platform/chartwindow.h"

class CStringArray;
class CTNode;

namespace dendrix {

// The gains of a test node's five best candidate attributes, best first, as
// points on a scale from 0 (the bottom edge) to 1, each named by its
// attribute and joined by a dotted line. A candidate without a usable gain
// (-0.001) leaves its place empty; a leaf shows nothing.
class CGainGraph : public ChartWindow {
  Q_OBJECT

 public:
  // The most candidates shown.
  static constexpr int kMaxPoints = 5;

  CGainGraph();

  // The node and the tree's attribute names, which must outlive the graph;
  // before or after Create.
  void SetData(CTNode* pNode, CStringArray* psaAttNames);
  // Makes the window a visible child of pParent at the rectangle.
  bool Create(const CRect& rect, QWidget* pParent, int nID);

  bool HasData() const { return m_bHasData; }

 protected:
  void OnDraw(QPainter& dc, const CRect& rcClient) override;

 private:
  COLORREF m_crAxis = RGB(0, 150, 0);
  COLORREF m_crGrid = RGB(222, 222, 222);
  COLORREF m_crPoint = RGB(222, 0, 0);
  COLORREF m_crLine = RGB(0, 100, 0);
  COLORREF m_crName = RGB(100, 100, 100);
  bool m_bHasData = false;
  CTNode* m_pNode = nullptr;
  CStringArray* m_psaAttNames = nullptr;
  int m_nAxisX = 30;
  int m_nTop = 12;
  int m_nPointSpacing = 60;
  int m_nPointSize = 6;
  int m_nNameHeight = 10;
  int m_nAxisWidth = 5;
  int m_nScaleWidth = 15;
  int m_nScaleHeight = 10;
  COLORREF m_crScale = RGB(100, 100, 100);
  QFont m_font;
};

}  // namespace dendrix
