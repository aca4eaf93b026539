#pragma once

#include <string>
#include <vector>

#include "core/platform/point.h"
#include "core/platform/rect.h"

class CDrawInfo;
class QPainter;

namespace likelor {

// An information box that the pie chart can show beside a point: a value's
// share of all training cases, or one class's share, in the settings' tip
// font. The chart holds one and paints it with its contents; it starts
// empty, and nothing in the visualizer shows it yet.
class CChartTip {
 public:
  // "Count: " the percentage, " % (" the count ")" in one line, 20 px right of
  // and 30 px below the point, or left of or above it where the box would
  // leave the client area.
  void ShowCount(const CDrawInfo& settings, CPoint point, const CRect& rcClient, double dPercent,
                 int nCount);
  // "Class: " the name, and "Count: " the share (not multiplied by 100), "% ("
  // the count ")" below it; 20 px below the point, or above it where the box
  // would leave the client area, and moved left as far as the right edge
  // asks.
  void ShowClass(const CDrawInfo& settings, CPoint point, const CRect& rcClient,
                 const std::string& strClass, double dShare, int nCount);
  void Hide();

  const CRect& GetBox() const { return m_rcBox; }
  const std::vector<std::string>& GetLines() const { return m_lines; }
  // The box and its lines; nothing while it is empty.
  void Draw(QPainter& dc, const CDrawInfo& settings) const;

 private:
  int WidestLine(const CDrawInfo& settings) const;

  CRect m_rcBox;
  std::vector<std::string> m_lines;
};

}  // namespace likelor
