#pragma once

#include <QFont>
#include <QString>
#include <string>

#include "core/platform/colorref.h"
#include "core/platform/rect.h"
#include "gui/platform/chartwindow.h"

// The sizes and colours that set one class chart apart from another; the
// defaults are those of the client's chart.
struct ClassChartLayout {
  int nBarWidth = 20;
  int nGap = 25;          // between bars, and before the first
  int nFullHeight = 175;  // height of the "Total" bar, the scale of all bars
  COLORREF crTotal = RGB(0, 150, 0);
  COLORREF crBack = RGB(255, 255, 255);
  int nLabelHeight = 10;  // the value band above a bar and the caption band below, at least
  int nFontHeight = 12;
};

// A row of shaded bars: a "Total" bar of full height, then one bar per class
// whose height is its share of the total, each with its value ("%.2f") above
// and its caption below. A chart wider than its window scrolls horizontally.
// The chart only reads the caller's arrays, which must outlive it.
//
// Use: SetData, then Create (which decides on the scroll bar). To show other
// data, call both again. A variant with other sizes or captions derives from
// it with its own layout and GetCaption.
class CClassChart : public ChartWindow {
  Q_OBJECT

 public:
  CClassChart();

  // Keeps the arrays (nothing is copied) and lays the chart out for a window
  // nViewWidth wide; scrolls back to the start. Neither repaints nor touches
  // the scroll bar.
  void SetData(int nViewWidth, float fTotal, const float* pfValues, const char* const* ppszCaptions,
               int nCount);
  // Makes the chart a visible child of pParent at the rectangle, with a
  // horizontal scroll bar when the chart is wider than the view.
  bool Create(const CRect& rect, QWidget* pParent, int nID);
  // Forgets the data: the chart paints its background only.
  void Reset();

  int GetContentWidth() const { return m_nContentWidth; }
  // Height of the value band above a bar and of the caption band below the
  // chart: the layout's, or the label font's line height when that is more,
  // so that no value or caption is cut.
  int GetLabelHeight() const { return m_nLabelHeight; }
  int GetScrollPos() const { return m_nScrollPos; }
  // The chart area: the client area above the caption band.
  CRect GetChartArea() const;
  // Where bar nBar (-1 for "Total") stands on the chart area's bottom edge,
  // in window coordinates.
  CRect GetBarRect(int nBar, const CRect& rcArea) const;
  // The band under bar nBar that holds its caption.
  CRect GetCaptionRect(int nBar, const CRect& rcArea) const;
  // Colour of class bar nBar: a fixed table of eight, repeating.
  static COLORREF GetBarColor(int nBar);

 protected:
  explicit CClassChart(const ClassChartLayout& layout);

  // SetData without the captions, for variants that make their own.
  void SetValues(int nViewWidth, float fTotal, const float* pfValues, int nCount);
  // Another font of the values and captions, for variants whose charts set
  // their texts apart; the bands grow to its lines as they do to the default.
  void SetLabelFont(const QFont& font);
  virtual QString GetCaption(int nBar) const;

  COLORREF GetBackgroundColor() const override;
  void OnDraw(QPainter& painter, const CRect& rcClient) override;
  void OnHScroll(ScrollCode code, int nThumbPos) override;

 private:
  int ToView(int x) const;
  void UpdateScrollBar();
  void DrawChart(QPainter& dc, const CRect& rcArea);
  void DrawBar(QPainter& dc, const CRect& rcBar, float fValue, COLORREF color);

  ClassChartLayout m_layout;
  QFont m_labelFont;  // of every value and caption
  int m_nLabelHeight;
  int m_nViewWidth = 0;
  int m_nContentWidth = 0;
  int m_nScrollPos = 0;
  float m_fTotal = 0;
  const float* m_pfValues = nullptr;
  const char* const* m_ppszCaptions = nullptr;
  int m_nCount = 0;
  bool m_bHasData = false;
};
