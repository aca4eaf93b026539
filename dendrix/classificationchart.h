#pragma once

#include <QFont>

#include "core/platform/colorref.h"
#include "dendrix/childrowchart.h"

namespace dendrix {

// The class distribution of the node of a Node Details sheet and of each of
// its children: a group of bars per node, a "Total" bar for its cases and
// one bar per class, each with its value above it and its caption below.
// The node's group stands on top in a red frame, its children's groups in a
// row below. Every bar is scaled to the node's cases: its "Total" bar is
// always full height.
class CClassificationChart : public CChildRowChart {
  Q_OBJECT

 public:
  CClassificationChart();

  // Keeps the tree and the node for a window nViewWidth wide; runs before
  // Create.
  void SetData(int nViewWidth, CTContour* pContour, CTNode* pNode);

  int GetGroupWidth() const { return m_nGroupWidth; }
  // The height of the bands of bar values and captions: at least 10 pixels,
  // a whole line of their font where that is taller.
  int GetLabelHeight() const { return m_nLabelHeight; }

 protected:
  void OnDraw(QPainter& dc, const CRect& rcClient) override;

 private:
  // The group of the node in the rectangle (content coordinates).
  void DrawGroup(QPainter& dc, const CRect& rcGroup, const CTNode& node, bool bSelected);
  // A bar from nLeft to nRight, nHeight high on the group's bottom edge,
  // with its value above it.
  void DrawBar(QPainter& dc, const CRect& rcGroup, int nLeft, int nRight, int nHeight, float fValue,
               COLORREF color);

  int m_nBarsPerGroup = 1;
  int m_nBarWidth = 20;
  int m_nGroupWidth = 0;
  int m_nGroupHeight = 125;
  int m_nBarGap = 10;
  int m_nGroupGap = 10;
  int m_nFullHeight = 100;
  int m_nCaptionHeight = 20;
  COLORREF m_crCaption = RGB(150, 150, 150);
  COLORREF m_crSelected = RGB(255, 0, 0);
  float m_fTotal = 0;
  QFont m_captionFont;  // group captions, bold
  QFont m_labelFont;    // bar captions and values
  int m_nLabelHeight;   // the bands of bar values and captions
};

}  // namespace dendrix
