#pragma once

#include <QFont>
#include <QString>

#include "core/platform/colorref.h"
#include "core/platform/rect.h"
#include "gui/platform/chartwindow.h"

class QMouseEvent;

// A bordered child window that draws one shaded bar per value in a row,
// each 35 pixels from the next and as high as the value's share of the sum
// of all values, with the value printed above its bar (unless the window is
// made without value labels) and a caption in a 10-pixel strip below. A row
// wider than the window scrolls horizontally. Pointing at a caption tells
// the parent (GraphLabelHover). The window only reads the caller's arrays,
// which must outlive it.
//
// Use: SetViewWidth, SetData, then Create. SetData again and a repaint show
// other values; the row's width only ever grows.
class CDrawGraph : public ChartWindow {
  Q_OBJECT

 public:
  enum class ValueLabels { Shown, Hidden };

  explicit CDrawGraph(ValueLabels labels = ValueLabels::Shown);

  // The width of the area the owner gives the window: the page of the
  // scroll bar, and the row's width until it needs more.
  void SetViewWidth(int nWidth);
  // Keeps the arrays (nothing is copied) and adds up the values.
  void SetData(int nCount, const double* pdValues, const char* const* ppszCaptions);
  // Makes the window a visible child of pParent at the rectangle, with a
  // horizontal scroll bar when the row is wider than the view.
  bool Create(const CRect& rect, QWidget* pParent, int nID);
  // An x of the row in window coordinates.
  int ToClientX(int x) const { return x - m_nScrollPos; }
  // Sets the scroll bar's range, page and position at once.
  void UpdateScrollInfo();

  int GetContentWidth() const { return m_nContentWidth; }
  int GetScrollPos() const { return m_nScrollPos; }
  // The last caption and the last bar column the pointer was over.
  int GetHoveredCaption() const { return m_nHoveredCaption; }
  int GetHoveredBar() const { return m_nHoveredBar; }
  // Colour of bar i, of its value and of its caption: a table of eight.
  static COLORREF GetBarColor(int i);

 signals:
  // The pointer is over the caption GetHoveredCaption.
  void GraphLabelHover();

 protected:
  void OnDraw(QPainter& painter, const CRect& rcClient) override;
  void OnHScroll(ScrollCode code, int nThumbPos) override;
  void mouseMoveEvent(QMouseEvent* pEvent) override;

 private:
  void DrawBars(QPainter& dc, const CRect& rcClient);
  // The column whose value and caption span holds x; -1 for none.
  int ColumnAt(int x) const;

  ValueLabels m_labels;
  QFont m_valueFont;    // of the values above the bars
  QFont m_captionFont;  // of the captions below them
  int m_nQuarterHeight = 0;
  int m_nClientHeight = 0;
  int m_nHoveredCaption = 0;
  int m_nHoveredBar = 0;
  int m_nCount = 0;
  int m_nContentWidth = 0;
  int m_nScrollPos = 0;
  int m_nViewWidth = 0;
  double m_dTotal = 0.0;
  const double* m_pdValues = nullptr;
  const char* const* m_ppszCaptions = nullptr;
};
