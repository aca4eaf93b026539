#pragma once

#include <QImage>
#include <QWidget>

#include "core/platform/colorref.h"
#include "core/platform/rect.h"

class QPainter;
class QScrollBar;

// What a scroll bar asks of its window.
enum class ScrollCode {
  LineUp,
  LineDown,
  PageUp,
  PageDown,
  ThumbPosition,  // the thumb was let go
  ThumbTrack,     // the thumb is being dragged
  Top,
  Bottom,
  EndScroll,
  LineLeft = LineUp,
  LineRight = LineDown,
  PageLeft = PageUp,
  PageRight = PageDown,
  Left = Top,
  Right = Bottom,
};

// A scroll bar's state as the charts set it: the range nMin to nMax (the
// content size), the page (the view size) and the position.
struct ScrollInfo {
  int nMin = 0;
  int nMax = 0;
  int nPage = 0;
  int nPos = 0;

  bool operator==(const ScrollInfo&) const = default;
};

// The step a chart scrolls by for a request: -1 or +1 pixel for a line, minus
// or plus the page for a page, the thumb position less the scroll position
// while the thumb is dragged, and 0 for every other request. The step is then
// cut so the new position lies within 0 and nContent - nPage; content
// narrower than the page scrolls back to 0, never below it.
int NextScrollStep(ScrollCode code, int nThumbPos, int nPos, int nContent, int nPage);

// Base of the chart windows: a child window that paints its client area
// through an off-screen image (background first, then OnDraw) and carries
// optional scroll bars. A repaint renders only the part of the client area
// that needs it: OnDraw finds that part as the painter's clip rectangle and
// may leave out what lies outside it. The scroll bars only report requests: each one goes
// to OnHScroll or OnVScroll, and the bar then shows the position the chart
// set with SetScrollPos or SetScrollInfo.
class ChartWindow : public QWidget {
  Q_OBJECT

 public:
  explicit ChartWindow(QWidget* pParent = nullptr);

  // The area the chart draws in: the window less its border and scroll bars.
  CRect GetClientRect() const;
  // Paints the client area into an image, as a repaint of the whole window does.
  QImage Render();
  // Paints the part of the client area into an image of its size.
  QImage Render(const CRect& rcArea);
  bool HasScrollBar(Qt::Orientation orientation) const;
  // What the chart last set on the scroll bar of that direction.
  const ScrollInfo& GetScrollInfo(Qt::Orientation orientation) const;
  // Sends the window a scroll request, as its scroll bar does.
  void Scroll(Qt::Orientation orientation, ScrollCode code, int nThumbPos = 0);

 protected:
  // Makes the window a visible child of pParent at the rectangle (parent
  // coordinates) with the control id and the scroll bars asked for. A window
  // made before is moved and given its bars anew.
  void CreateChart(const CRect& rect, QWidget* pParent, int nID, bool bHorzBar, bool bVertBar);
  void ShowScrollBar(Qt::Orientation orientation, bool bShow);
  // A one-pixel black border around the window; the client area and the
  // scroll bars lie inside it.
  void SetBorder(bool bBorder);
  // A point of the window, as mouse events give it, in client coordinates.
  CPoint ToClient(const QPoint& point) const;
  // Sets range, page and position at once and redraws the bar. A bar with
  // nothing to scroll stays in place, disabled.
  void SetScrollInfo(Qt::Orientation orientation, const ScrollInfo& info);
  void SetScrollPos(Qt::Orientation orientation, int nPos);
  // The contents moved by (dx, dy): the pixels move with them and only the
  // strip they uncover is painted anew.
  void ScrollWindow(int dx, int dy);
  // Answers a horizontal scroll request on content nContent wide seen nPage
  // wide from nPos: moves nPos by NextScrollStep's step, shows it on the bar
  // and scrolls the contents. A step of 0 changes nothing.
  void ScrollHorizontally(ScrollCode code, int nThumbPos, int& nPos, int nContent, int nPage);
  // The same for a vertical request on content nContent high seen nPage high.
  void ScrollVertically(ScrollCode code, int nThumbPos, int& nPos, int nContent, int nPage);

  // Fills the client area before OnDraw; also the painter's text background.
  virtual COLORREF GetBackgroundColor() const;
  // Draws the chart. The painter starts with a one-pixel black pen, a white
  // brush, the window's font, an opaque text background and a clip rectangle
  // around the part being painted, in client coordinates.
  virtual void OnDraw(QPainter& painter, const CRect& rcClient) = 0;
  // Scroll requests; both do nothing unless a chart overrides them.
  virtual void OnHScroll(ScrollCode code, int nThumbPos);
  virtual void OnVScroll(ScrollCode code, int nThumbPos);

  void paintEvent(QPaintEvent* pEvent) override;
  void resizeEvent(QResizeEvent* pEvent) override;

 private:
  struct Bar {
    QScrollBar* pScrollBar = nullptr;
    ScrollInfo info;
  };

  // Moves the position by the step and the contents with it.
  void ScrollAlong(Qt::Orientation orientation, int nStep, int& nPos);
  // The client area in window coordinates.
  QRect ClientArea() const;
  Bar& BarOf(Qt::Orientation orientation);
  const Bar& BarOf(Qt::Orientation orientation) const;
  void OnBarAction(Qt::Orientation orientation, int nAction);
  void ShowPosition(Qt::Orientation orientation);
  int ScrollBarExtent() const;
  void PlaceScrollBars();

  Bar m_horz;
  Bar m_vert;
  int m_nBorder = 0;
};
