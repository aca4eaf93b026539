#pragma once

#include <QFont>
#include <QString>
#include <cstdint>
#include <span>
#include <string>

#include "core/platform/colorref.h"
#include "core/platform/rect.h"
#include "gui/platform/chartwindow.h"

namespace implicor {

// Transaction counts of a rule as shaded bars against the number of all
// transactions: a "Total" bar 120 pixels high that stands for all of them,
// the bar of the rule's whole itemset, then one bar per further value. Each
// bar has its count ("%.2f") above it and its label below, on one base line.
// A chart wider than its window scrolls horizontally.
//
// Use: SetData, then Create, which decides on the scroll bar. The chart only
// reads the caller's values and labels, which must outlive it.
class CBarChart : public ChartWindow {
  Q_OBJECT

 public:
  // How the bars after the rule's are coloured.
  enum class Kind {
    Support,     // the antecedent's items in reds, the consequent's in blues
    Confidence,  // the antecedent in red, then the consequent in blue
  };
  // Bar numbers: the "Total" bar, the rule's bar; value i has bar i.
  enum { barTotal = -1, barRule = 0 };

  CBarChart();

  // Keeps the values (one label each) and lays the chart out for a window
  // nViewWidth wide; scrolls back to the start. Of a support chart, the last
  // nConsequentCount values are the consequent's items.
  void SetData(Kind kind, int nViewWidth, int32_t nTotal, std::span<const int32_t> values,
               std::span<const std::string> labels, int nConsequentCount);
  // Makes the chart a visible child of pParent at the rectangle, with a
  // horizontal scroll bar when the chart is wider than the view.
  void Create(const CRect& rect, QWidget* pParent, int nID);

  int GetContentWidth() const { return m_nContentWidth; }
  // The height of the bands of values and labels: 10 pixels, or a line of
  // the label font where that is taller.
  int GetLabelHeight() const { return m_nLabelHeight; }
  int GetScrollPos() const { return m_nScrollPos; }
  // The client area less the strip of labels at its bottom; the bars stand
  // on its bottom edge.
  CRect GetDrawingArea() const;
  // Where the bar stands in the drawing area, in window coordinates. Its
  // height is its value's share of 120 pixels, none when the total is 0.
  CRect GetBarRect(int nBar, const CRect& rcArea) const;
  COLORREF GetBarColor(int nBar) const;
  // The strips of the value above the bar and of the label below the area.
  CRect GetValueRect(int nBar, const CRect& rcArea) const;
  CRect GetLabelRect(int nBar, const CRect& rcArea) const;

 protected:
  void OnDraw(QPainter& painter, const CRect& rcClient) override;
  void OnHScroll(ScrollCode code, int nThumbPos) override;

 private:
  int ToViewX(int x) const { return x - m_nScrollPos; }
  int32_t BarValue(int nBar) const;
  void UpdateScrollBar();
  void DrawChart(QPainter& dc, const CRect& rcArea);

  QFont m_labelFont;
  int m_nLabelHeight;
  Kind m_kind = Kind::Support;
  int m_nViewWidth = 0;
  int m_nContentWidth = 0;
  int m_nScrollPos = 0;
  int32_t m_nTotal = 0;
  std::span<const int32_t> m_values;
  std::span<const std::string> m_labels;
  int m_nConsequentCount = 0;
  bool m_bHasData = false;
};

}  // namespace implicor
