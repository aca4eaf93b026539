#pragma once

#include <QBrush>
#include <QFont>
#include <QPen>
#include <vector>

#include "core/platform/colorref.h"

namespace tallyra {

// What the histogram draws with: layout sizes, the default number of
// intervals, fonts, pens, the background brush and 100 class colours (those
// of the charts' class palette; classes past them continue it), with a
// class brush and pen made on demand.
class CHistInfo {
 public:
  static constexpr int kClassColors = 100;

  CHistInfo();

  COLORREF GetClassColor(int nClass) const;
  // Each replaces what it made last and returns the new one, valid until
  // its next call.
  const QBrush& GetClassBrush(int nClass);
  // A 2-pixel pen.
  const QPen& GetClassPen(int nClass);

  int m_nDefaultIntervals = 10;
  int m_nLeftMargin = 50;    // the y axis from the frame's left edge
  int m_nBottomMargin = 30;  // the x axis from the frame's bottom edge
  int m_nYLabelGap = 5;      // a y label's right edge from the axis
  int m_nXLabelGap = 5;      // an x label's top from the axis
  int m_nPlotOffset = 10;    // bin 0 from the y axis
  std::vector<COLORREF> m_arrColor;
  QPen m_penAxis;
  QPen m_penGrid;
  QPen m_penTick;
  QBrush m_brBackground;
  QFont m_fontLabel;
  QFont m_fontTitle;
  int m_nLabelFontHeight = 12;
  int m_nTitleFontHeight = 14;

 private:
  QBrush m_brClass;
  QPen m_penClass;
};

}  // namespace tallyra
