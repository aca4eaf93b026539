#pragma once

#include "core/platform/point.h"
#include "core/platform/size.h"
#include "gui/platform/chartwindow.h"

class QMouseEvent;

namespace likelor {

// A window that scrolls content larger than itself in both directions: the
// scroll position is the content point shown at its top-left corner. Line
// steps move one pixel, page steps a view size. A left-button drag scrolls
// three pixels a pixel of mouse movement, unless a chart turns it off.
class CScrollChart : public ChartWindow {
  Q_OBJECT

 public:
  CScrollChart();

  // Makes the window a child of pParent at the rectangle, with a scroll bar
  // in each direction in which the content is larger than the view.
  void Create(const CRect& rect, QWidget* pParent, int nID);
  // View, content and page all become the size; the position goes to (0, 0).
  virtual void SetViewSize(int nWidth, int nHeight);
  // The content size; the scroll position stays where it is.
  void SetTotalSize(CSize size);
  // Scrolls to the content point, whatever lies there, and repaints at once.
  void ScrollTo(CPoint point);

  CPoint GetScrollPosition() const { return m_ptScroll; }
  CSize GetTotalSize() const { return m_sizeTotal; }
  CSize GetViewSize() const { return m_sizeView; }
  int ToViewX(int x) const { return x - m_ptScroll.x; }
  int ToViewY(int y) const { return y - m_ptScroll.y; }

 protected:
  void OnDraw(QPainter& painter, const CRect& rcClient) override;
  void OnHScroll(ScrollCode code, int nThumbPos) override;
  void OnVScroll(ScrollCode code, int nThumbPos) override;
  void mouseMoveEvent(QMouseEvent* pEvent) override;

 private:
  void UpdateScrollInfo(Qt::Orientation orientation);

  CSize m_sizeView;
  CSize m_sizeTotal;
  CPoint m_ptScroll;
  CSize m_sizePage;
  bool m_bDragging = false;
  CPoint m_ptLast;
};

}  // namespace likelor
