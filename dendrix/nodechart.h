#pragma once

#include <QFont>
#include <string>

#include "core/platform/colorref.h"
#include "core/platform/point.h"
#include "dendrix/childrowchart.h"

namespace dendrix {

// The node of a Node Details sheet as a box between its parent's box above
// and its children's boxes below, each box showing its node's name, with
// the branch labels on the lines that join them. The node's own box has a
// red frame.
class CNodeChart : public CChildRowChart {
  Q_OBJECT

 public:
  CNodeChart();

  // Keeps the tree and the node for a window nViewWidth wide; runs before
  // Create.
  void SetData(int nViewWidth, CTContour* pContour, CTNode* pNode);

 protected:
  void OnDraw(QPainter& dc, const CRect& rcClient) override;

 private:
  // The box in content coordinates: the name, then the frame.
  void DrawNodeBox(QPainter& dc, const CTNode& node, const CRect& rcBox, bool bCurrent);
  // A line from the upper to the lower end (content coordinates), labelled
  // in the band of a box's height that ends at the lower end.
  void DrawEdgeLabel(QPainter& dc, CPoint upper, CPoint lower, const std::string& strLabel);

  int m_nBoxWidth = 100;
  int m_nBoxHeight = 0;  // set at every paint
  int m_nGap = 5;
  int m_nParentTop = 0;  // set at every paint
  COLORREF m_crCurrent = RGB(255, 0, 0);
  COLORREF m_crLabel = RGB(0, 0, 255);
  QFont m_font;
};

}  // namespace dendrix
