/*
 * Provides a QWidget base for charts with an optional one-pixel border and scroll bars that are
 * created when first shown. The client rectangle starts at (0,0) and excludes the border and the
 * bars; ToClient and ClientArea add the border offset. Painting renders the exposed part into one
 * image through Render, which passes the whole client rectangle to OnDraw. Bar actions become
 * ScrollCode requests to OnHScroll or OnVScroll. A chart answers through ScrollHorizontally or
 * ScrollVertically, which store the clamped position and shift the pixels; ShowPosition then
 * copies the stored ScrollInfo back to the bar.
 */
#include "gui/platform/chartwindow.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

#include "gui/platform/controls.h"
#include "gui/platform/drawing.h"
#include "gui/platform/drawtools.h"
#include "gui/platform/qtgeometry.h"

// Returns the clamped change of position, or 0 for any code it does not handle, such as Top,
// Bottom, ThumbPosition or EndScroll. The last position is content minus page, never below 0. For
// example, with content 100, page 30 and position 60, PageDown asks for 30, reaches 90, which is
// past 70, and so gives 10.
int NextScrollStep(ScrollCode code, int nThumbPos, int nPos, int nContent, int nPage) {
  int nStep = 0;
  switch (code) {
    case ScrollCode::LineUp:
      nStep = -1;
      break;
    case ScrollCode::LineDown:
      nStep = 1;
      break;
    case ScrollCode::PageUp:
      nStep = -nPage;
      break;
    case ScrollCode::PageDown:
      nStep = nPage;
      break;
    case ScrollCode::ThumbTrack:
      nStep = nThumbPos - nPos;
      break;
    default:
      return 0;
  }
  const int nNew = nPos + nStep;
  const int nLast = std::max(nContent - nPage, 0);
  if (nNew < 0) {
    nStep = -nPos;
  }
  // This also pulls back a position that is already beyond the last one, as when the content
  // shrank: position 80 with last 70 on LineUp gives -10.
  if (nNew > nLast) {
    nStep = nLast - nPos;
  }
  return nStep;
}

ChartWindow::ChartWindow(QWidget* pParent) : QWidget(pParent) {
  // paintEvent paints the client area, the corner between the bars and the border itself, so Qt
  // does not need to clear the widget first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

CRect ChartWindow::GetClientRect() const {
  const int nExtent = ScrollBarExtent();
  const int nWidth = width() - 2 * m_nBorder - (HasScrollBar(Qt::Vertical) ? nExtent : 0);
  const int nHeight = height() - 2 * m_nBorder - (HasScrollBar(Qt::Horizontal) ? nExtent : 0);
  // Clamped at zero, so a widget smaller than its border and bars yields an empty rectangle rather
  // than a negative one.
  return CRect(0, 0, std::max(nWidth, 0), std::max(nHeight, 0));
}

QImage ChartWindow::Render() {
  return Render(GetClientRect());
}

QImage ChartWindow::Render(const CRect& rcArea) {
  const CRect rcClient = GetClientRect();
  QImage image(rcArea.Width(), rcArea.Height(), QImage::Format_RGB32);
  if (image.isNull()) {
    return image;
  }
  const QColor background = ToQColor(GetBackgroundColor());
  image.fill(background);
  QPainter painter(&image);
  // Translating by the area's corner lets OnDraw work in client coordinates while only the area's
  // pixels land in the image.
  painter.translate(-rcArea.left, -rcArea.top);
  painter.setClipRect(ToQRect(rcArea));
  painter.setPen(MakePen(RGB(0, 0, 0)));
  painter.setBrush(Qt::white);
  painter.setFont(font());
  painter.setBackgroundMode(Qt::OpaqueMode);
  painter.setBackground(background);
  // OnDraw always receives the whole client rectangle, so a chart lays out the same way whatever
  // part is being repainted.
  OnDraw(painter, rcClient);
  return image;
}

bool ChartWindow::HasScrollBar(Qt::Orientation orientation) const {
  const QScrollBar* pScrollBar = BarOf(orientation).pScrollBar;
  return pScrollBar != nullptr && !pScrollBar->isHidden();
}

const ScrollInfo& ChartWindow::GetScrollInfo(Qt::Orientation orientation) const {
  return BarOf(orientation).info;
}

void ChartWindow::Scroll(Qt::Orientation orientation, ScrollCode code, int nThumbPos) {
  if (orientation == Qt::Horizontal) {
    OnHScroll(code, nThumbPos);
  } else {
    OnVScroll(code, nThumbPos);
  }
}

void ChartWindow::CreateChart(const CRect& rect, QWidget* pParent, int nID, bool bHorzBar,
                              bool bVertBar) {
  setParent(pParent);
  SetControlId(this, nID);
  setGeometry(ToQRect(rect));
  ShowScrollBar(Qt::Horizontal, bHorzBar);
  ShowScrollBar(Qt::Vertical, bVertBar);
  show();
}

void ChartWindow::SetBorder(bool bBorder) {
  m_nBorder = bBorder ? 1 : 0;
  PlaceScrollBars();
  update();
}

CPoint ChartWindow::ToClient(const QPoint& point) const {
  return CPoint(point.x() - m_nBorder, point.y() - m_nBorder);
}

QRect ChartWindow::ClientArea() const {
  return ToQRect(GetClientRect()).translated(m_nBorder, m_nBorder);
}

void ChartWindow::ShowScrollBar(Qt::Orientation orientation, bool bShow) {
  Bar& bar = BarOf(orientation);
  // The bar is created once and is afterwards only shown or hidden; its stored ScrollInfo stays in
  // place either way.
  if (bShow && bar.pScrollBar == nullptr) {
    bar.pScrollBar = new QScrollBar(orientation, this);
    connect(bar.pScrollBar, &QScrollBar::actionTriggered, this,
            [this, orientation](int nAction) { OnBarAction(orientation, nAction); });
    // On release the bar reports the final thumb position, then the end of scrolling, and then
    // shows whatever position the chart kept.
    connect(bar.pScrollBar, &QScrollBar::sliderReleased, this, [this, orientation] {
      Scroll(orientation, ScrollCode::ThumbPosition,
             BarOf(orientation).pScrollBar->sliderPosition());
      Scroll(orientation, ScrollCode::EndScroll);
      ShowPosition(orientation);
    });
    ShowPosition(orientation);
  }
  if (bar.pScrollBar != nullptr) {
    bar.pScrollBar->setVisible(bShow);
  }
  // Showing or hiding a bar changes the client rectangle, so the bars are placed again and the
  // widget is repainted.
  PlaceScrollBars();
  update();
}

void ChartWindow::SetScrollInfo(Qt::Orientation orientation, const ScrollInfo& info) {
  BarOf(orientation).info = info;
  ShowPosition(orientation);
}

void ChartWindow::SetScrollPos(Qt::Orientation orientation, int nPos) {
  BarOf(orientation).info.nPos = nPos;
  ShowPosition(orientation);
}

void ChartWindow::ScrollWindow(int dx, int dy) {
  if (dx != 0 || dy != 0) {
    // Qt moves the existing pixels inside the client area only and repaints the strip that was
    // uncovered, leaving the border and bars untouched.
    scroll(dx, dy, ClientArea());
  }
}

void ChartWindow::ScrollHorizontally(ScrollCode code, int nThumbPos, int& nPos, int nContent,
                                     int nPage) {
  ScrollAlong(Qt::Horizontal, NextScrollStep(code, nThumbPos, nPos, nContent, nPage), nPos);
}

void ChartWindow::ScrollVertically(ScrollCode code, int nThumbPos, int& nPos, int nContent,
                                   int nPage) {
  ScrollAlong(Qt::Vertical, NextScrollStep(code, nThumbPos, nPos, nContent, nPage), nPos);
}

// The pixels move opposite to the position: moving the position right by 10 shifts the drawing 10
// pixels to the left.
void ChartWindow::ScrollAlong(Qt::Orientation orientation, int nStep, int& nPos) {
  if (nStep != 0) {
    nPos += nStep;
    SetScrollPos(orientation, nPos);
    if (orientation == Qt::Horizontal) {
      ScrollWindow(-nStep, 0);
    } else {
      ScrollWindow(0, -nStep);
    }
  }
}

COLORREF ChartWindow::GetBackgroundColor() const {
  return RGB(255, 255, 255);
}

// A chart that does not override these handlers ignores its bars, and OnBarAction then puts each
// bar back at the stored position.
void ChartWindow::OnHScroll(ScrollCode, int) {}

void ChartWindow::OnVScroll(ScrollCode, int) {}

void ChartWindow::paintEvent(QPaintEvent* pEvent) {
  QPainter painter(this);
  // One image for the whole part to repaint: the chart is drawn once however
  // many pieces that part has.
  const QRect area = (pEvent->region() & ClientArea()).boundingRect();
  if (!area.isEmpty()) {
    // The area is turned back into client coordinates for Render, and the image is drawn at the
    // area's widget position.
    const QImage image = Render(FromQRect(area.translated(-m_nBorder, -m_nBorder)));
    if (!image.isNull()) {
      painter.drawImage(area.topLeft(), image);
    }
  }
  // The corner between two scroll bars belongs to neither.
  if (HasScrollBar(Qt::Horizontal) && HasScrollBar(Qt::Vertical)) {
    const QRect client = ClientArea();
    const int nRight = client.x() + client.width();
    const int nBottom = client.y() + client.height();
    painter.fillRect(nRight, nBottom, width() - m_nBorder - nRight, height() - m_nBorder - nBottom,
                     palette().color(QPalette::Window));
  }
  if (m_nBorder > 0) {
    painter.setPen(MakePen(RGB(0, 0, 0)));
    painter.setBrush(Qt::NoBrush);
    DrawRectangle(painter, CRect(0, 0, width(), height()));
  }
}

void ChartWindow::resizeEvent(QResizeEvent*) {
  PlaceScrollBars();
}

ChartWindow::Bar& ChartWindow::BarOf(Qt::Orientation orientation) {
  return orientation == Qt::Horizontal ? m_horz : m_vert;
}

const ChartWindow::Bar& ChartWindow::BarOf(Qt::Orientation orientation) const {
  return orientation == Qt::Horizontal ? m_horz : m_vert;
}

void ChartWindow::OnBarAction(Qt::Orientation orientation, int nAction) {
  QScrollBar* pScrollBar = BarOf(orientation).pScrollBar;
  // Each Qt action maps to the matching scroll code; SliderMove passes the thumb position, and any
  // other action sends nothing.
  switch (nAction) {
    case QAbstractSlider::SliderSingleStepSub:
      Scroll(orientation, ScrollCode::LineUp);
      break;
    case QAbstractSlider::SliderSingleStepAdd:
      Scroll(orientation, ScrollCode::LineDown);
      break;
    case QAbstractSlider::SliderPageStepSub:
      Scroll(orientation, ScrollCode::PageUp);
      break;
    case QAbstractSlider::SliderPageStepAdd:
      Scroll(orientation, ScrollCode::PageDown);
      break;
    case QAbstractSlider::SliderMove:
      Scroll(orientation, ScrollCode::ThumbTrack, pScrollBar->sliderPosition());
      break;
    case QAbstractSlider::SliderToMinimum:
      Scroll(orientation, ScrollCode::Top);
      break;
    case QAbstractSlider::SliderToMaximum:
      Scroll(orientation, ScrollCode::Bottom);
      break;
    default:
      break;
  }
  // The bar shows what the chart made of the request, not its own guess.
  ShowPosition(orientation);
}

void ChartWindow::ShowPosition(Qt::Orientation orientation) {
  const Bar& bar = BarOf(orientation);
  if (bar.pScrollBar == nullptr) {
    return;
  }
  // Blocking signals keeps these updates from coming back as new scroll actions.
  const QSignalBlocker blocker(bar.pScrollBar);
  // The bar's range ends at the last position, max minus page: 0..70 for max 100 and page 30. When
  // there is nothing to scroll, the bar is disabled.
  const int nLast = std::max(bar.info.nMin, bar.info.nMax - bar.info.nPage);
  bar.pScrollBar->setRange(bar.info.nMin, nLast);
  bar.pScrollBar->setPageStep(std::max(bar.info.nPage, 1));
  bar.pScrollBar->setSingleStep(1);
  bar.pScrollBar->setSliderPosition(std::clamp(bar.info.nPos, bar.info.nMin, nLast));
  bar.pScrollBar->setEnabled(nLast > bar.info.nMin);
}

int ChartWindow::ScrollBarExtent() const {
  return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

void ChartWindow::PlaceScrollBars() {
  const int nExtent = ScrollBarExtent();
  const int b = m_nBorder;
  const CRect rcClient = GetClientRect();
  if (HasScrollBar(Qt::Horizontal)) {
    // The horizontal bar lies directly under the client rectangle and the vertical one to its
    // right, both inside the border.
    m_horz.pScrollBar->setGeometry(b, b + rcClient.bottom, rcClient.Width(), nExtent);
  }
  if (HasScrollBar(Qt::Vertical)) {
    m_vert.pScrollBar->setGeometry(b + rcClient.right, b, nExtent, rcClient.Height());
  }
}
