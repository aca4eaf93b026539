/*
 * A chart window that keeps its own view, content and page sizes and a scroll position, and keeps
 * both scroll bars in step with them. SetViewSize resets the sizes and the position. SetTotalSize,
 * ScrollTo and Create push each change to the bars through UpdateScrollInfo. Bar events go to the
 * scroll helpers with the matching position and sizes, and a left-button drag with no modifiers
 * scrolls by three times the mouse movement. OnDraw paints nothing here.
 */
#include "likelor/scrollchart.h"

#include <QMouseEvent>

namespace likelor {

namespace {

constexpr int kDragFactor = 3;

}  // namespace

CScrollChart::CScrollChart() {
  // Moves with no button pressed also arrive, and they end a drag.
  setMouseTracking(true);
}

void CScrollChart::Create(const CRect& rect, QWidget* pParent, int nID) {
  // The bars are chosen from the sizes at this moment. After SetViewSize alone, view and content
  // are equal, so no bar appears.
  const bool bHorz = m_sizeView.cx < m_sizeTotal.cx;
  const bool bVert = m_sizeView.cy < m_sizeTotal.cy;
  CreateChart(rect, pParent, nID, bHorz, bVert);
  UpdateScrollInfo(Qt::Horizontal);
  UpdateScrollInfo(Qt::Vertical);
}

void CScrollChart::SetViewSize(int nWidth, int nHeight) {
  // The page equals the view, so a page step scrolls one full view.
  m_sizeView = m_sizeTotal = m_sizePage = CSize(nWidth, nHeight);
  m_ptScroll = CPoint(0, 0);
}

void CScrollChart::SetTotalSize(CSize size) {
  m_sizeTotal = size;
  UpdateScrollInfo(Qt::Horizontal);
  UpdateScrollInfo(Qt::Vertical);
}

void CScrollChart::ScrollTo(CPoint point) {
  m_ptScroll = point;
  UpdateScrollInfo(Qt::Horizontal);
  UpdateScrollInfo(Qt::Vertical);
  repaint();
}

// Shows or hides a bar only when its state must change, then sets its range from 0 to the content
// size, its page size and its position.
void CScrollChart::UpdateScrollInfo(Qt::Orientation orientation) {
  const bool bHorz = orientation == Qt::Horizontal;
  const int nTotal = bHorz ? m_sizeTotal.cx : m_sizeTotal.cy;
  const int nPage = bHorz ? m_sizePage.cx : m_sizePage.cy;
  // A bar shows while there is more content than page in its direction.
  if (HasScrollBar(orientation) != (nTotal > nPage)) {
    ShowScrollBar(orientation, nTotal > nPage);
  }
  SetScrollInfo(orientation, {0, nTotal, nPage, bHorz ? m_ptScroll.x : m_ptScroll.y});
}

void CScrollChart::OnDraw(QPainter&, const CRect&) {}

void CScrollChart::OnHScroll(ScrollCode code, int nThumbPos) {
  ScrollHorizontally(code, nThumbPos, m_ptScroll.x, m_sizeTotal.cx, m_sizePage.cx);
}

void CScrollChart::OnVScroll(ScrollCode code, int nThumbPos) {
  ScrollVertically(code, nThumbPos, m_ptScroll.y, m_sizeTotal.cy, m_sizePage.cy);
}

void CScrollChart::mouseMoveEvent(QMouseEvent* pEvent) {
  // Any other button set or any modifier ends the drag, so the next drag starts fresh instead of
  // jumping from an old point.
  if (pEvent->buttons() != Qt::LeftButton || pEvent->modifiers() != Qt::NoModifier) {
    m_bDragging = false;
    return;
  }
  const CPoint point(pEvent->position().toPoint().x(), pEvent->position().toPoint().y());
  // The first move of a drag only records the point; scrolling starts with the second.
  if (m_bDragging) {
    const CRect rcClient = GetClientRect();
    CPoint ptTo = m_ptScroll;
    if (rcClient.Width() < m_sizeTotal.cx) {
      // Moving the mouse 10 px left gives 10 × 3 = 30 px of scrolling right. An axis is scrolled
      // only where the content is wider or taller than the client area.
      ptTo.x += kDragFactor * (m_ptLast.x - point.x);
    }
    if (rcClient.Height() < m_sizeTotal.cy) {
      ptTo.y += kDragFactor * (m_ptLast.y - point.y);
    }
    ScrollTo(ptTo);
  }
  m_bDragging = true;
  m_ptLast = point;
}

}  // namespace likelor
