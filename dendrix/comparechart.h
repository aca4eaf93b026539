#pragma once

#include <QFont>

#include "core/platform/colorref.h"
#include "gui/platform/chartwindow.h"

namespace dendrix {

// One of a node's numbers beside the same number for the whole tree: a
// "Total" bar of full height, a node bar scaled to it, each with its value
// above it, and a legend that names them. Items mode compares the cases,
// errors mode the misclassified cases.
class CCompareChart : public ChartWindow {
  Q_OBJECT

 public:
  enum Mode { kErrors = 0, kItems = 1 };

  CCompareChart();

  // The tree's value, the node's value and the mode; before or after Create.
  void SetData(float fTotal, float fValue, int nMode);
  // Makes the window a visible child of pParent at the rectangle.
  bool Create(const CRect& rect, QWidget* pParent, int nID);

  int GetMode() const { return m_nMode; }
  float GetTotal() const { return m_fTotal; }
  float GetValue() const { return m_fValue; }

 protected:
  void OnDraw(QPainter& dc, const CRect& rcClient) override;

 private:
  void DrawLegend(QPainter& dc);

  bool m_bHasData = false;
  int m_nMode = kItems;
  float m_fTotal = 0;
  float m_fValue = 0;
  COLORREF m_crTotal = RGB(0, 150, 0);
  COLORREF m_crNode = RGB(150, 0, 0);
  int m_nBarWidth = 20;
  int m_nFullHeight = 175;
  int m_nBarGap = 15;
  int m_nBarLeft = 90;
  int m_nSwatchWidth = 10;
  int m_nRowHeight = 15;
  int m_nTextWidth = 60;
  int m_nRowGap = 7;
  int m_nMargin = 5;
  int m_nLegendWidth = m_nSwatchWidth + m_nTextWidth + 2 * m_nMargin;
  int m_nLegendTop = 30;
  int m_nLegendHeight = 2 * m_nRowHeight + 3 * m_nRowGap;
  QFont m_font;
};

}  // namespace dendrix
