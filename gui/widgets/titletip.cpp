/*
 * Shows a cell's full text in a borderless tooltip-style window when the text is too wide for the
 * cell. Show measures the padded text and places its rectangle over the cell in screen
 * coordinates, keeping it inside the screen margin and, as far as possible, no further left than
 * the parent. It then shows the tip and grabs the mouse. While it shows, event and mouseMoveEvent
 * route input away: a button press, or a move that leaves the hover rectangle, hides the tip and
 * reposts the event to the window under the pointer. A key hides it and is reposted to the parent.
 * Show fills m_rcHover, m_rcTitle and m_strTitle, and paintEvent and mouseMoveEvent read them
 * later.
 */
#include "gui/widgets/titletip.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <cstdlib>

#include "gui/platform/drawtools.h"
#include "gui/platform/qtgeometry.h"

namespace {

// The screen less a margin of 8 pixels at its right and bottom edges.
constexpr int kScreenMargin = 8;
// The text is painted in this font, whatever font measured it.
constexpr char kPaintFace[] = "Tahoma";
constexpr int kPaintFontHeight = 12;
constexpr int kPaintFontWeight = 500;

// A press is not listed here because event already passes presses on before this is asked.
bool IsMouseInput(QEvent::Type type) {
  return type == QEvent::MouseMove || type == QEvent::MouseButtonRelease ||
         type == QEvent::MouseButtonDblClick || type == QEvent::Wheel;
}

}  // namespace

// A tool-tip window that shows without being activated and never takes focus, so the parent keeps
// the keyboard. Mouse tracking makes moves without a button reach mouseMoveEvent.
CTitleTip::CTitleTip() : QWidget(nullptr, Qt::ToolTip) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFocusPolicy(Qt::NoFocus);
  setMouseTracking(true);
}

// Only stores the parent and hides the tip; with a null parent it returns false and every later
// Show returns at once.
bool CTitleTip::Create(QWidget* pParent) {
  m_pParentWnd = pParent;
  hide();
  return pParent != nullptr;
}

void CTitleTip::Show(const CRect& rcCell, const QString& text, int nOffset, int nMaxChars,
                     const CRect* pHover, const QFont* pFont) {
  if (m_pParentWnd == nullptr || rcCell.IsRectEmpty() || isVisible()) {
    return;
  }
  const QPoint origin = m_pParentWnd->mapToGlobal(QPoint(0, 0));
  // The hover area is grown by one pixel right and bottom and moved to screen coordinates. Cell
  // 10,20,60,36 becomes 10,20,61,37 plus the parent's screen origin.
  m_rcHover = pHover != nullptr ? *pHover : rcCell;
  m_rcHover.right += 1;
  m_rcHover.bottom += 1;
  m_rcHover.OffsetRect(origin.x(), origin.y());
  // This is checked after the hover rectangle is set, so an early return here still leaves the new
  // hover rectangle stored.
  if (QApplication::focusWidget() == nullptr) {
    return;
  }

  // The text is padded with a space on each side before it is measured and drawn.
  m_strTitle = u' ' + text + u' ';
  const QFontMetrics metrics(pFont != nullptr ? *pFont : m_pParentWnd->font());
  CRect rcCellScreen = rcCell;
  rcCellScreen.OffsetRect(origin.x(), origin.y());
  CRect rcTitle = rcCellScreen;
  // The text starts nOffset - 1 right of the cell and 2 below it. Its right edge is the padded
  // width plus nOffset past that start: with offset 2 the left edge is cell.left + 1 and the width
  // is text + 2.
  rcTitle.left += nOffset - 1;
  rcTitle.top += 2;
  rcTitle.right = rcTitle.left + metrics.horizontalAdvance(m_strTitle) + nOffset;
  rcTitle.bottom = rcTitle.top + metrics.height();
  if (rcTitle.right <= rcCellScreen.right - nOffset) {
    return;  // the text fits
  }
  if (nMaxChars > 0) {
    // The average character width times nMaxChars; the tip is narrowed to this only when it is
    // less than the measured width.
    const int nMaxWidth = std::abs(metrics.averageCharWidth()) * nMaxChars;
    if (nMaxWidth < rcTitle.Width()) {
      rcTitle.right = rcTitle.left + nMaxWidth;
    }
  }

  // Keep the tip on the screen, and as far as it goes over the parent.
  const QScreen* pScreen = m_pParentWnd->screen();
  // Without a screen, an 800 x 600 screen is assumed.
  const QRect screen = pScreen != nullptr ? pScreen->geometry() : QRect(0, 0, 800, 600);
  const int nRightLimit = screen.x() + screen.width() - kScreenMargin;
  const int nBottomLimit = screen.y() + screen.height() - kScreenMargin;
  if (rcTitle.right > nRightLimit) {
    // The tip moves left by its overflow past the right limit, but no further than the parent's
    // left edge. Whatever still overflows is cut off.
    rcTitle.OffsetRect(-std::min(rcTitle.right - nRightLimit, rcTitle.left - origin.x()), 0);
    rcTitle.right = std::min(rcTitle.right, nRightLimit);
  }
  if (rcTitle.left < origin.x()) {
    // If it starts left of the parent, it moves right as far as the right limit allows, and
    // anything still left of the parent is cut off.
    rcTitle.OffsetRect(std::min(origin.x() - rcTitle.left, nRightLimit - rcTitle.right), 0);
    rcTitle.left = std::max(rcTitle.left, origin.x());
  }
  // The height is that of the text wrapped to the final width, capped so the tip ends at the
  // bottom limit.
  const QRect wrapped = metrics.boundingRect(QRect(0, 0, rcTitle.Width(), nBottomLimit),
                                             Qt::TextWordWrap, m_strTitle);
  rcTitle.bottom = rcTitle.top + std::min(wrapped.height(), nBottomLimit - rcTitle.top);
  m_rcTitle = rcTitle;

  // The window reaches 3 pixels further left and 1 pixel higher than the text rectangle, leaving
  // room for the border.
  setGeometry(rcTitle.left - 3, rcTitle.top - 1, rcTitle.Width() + 3, rcTitle.Height());
  show();
  raise();
  // The grab sends moves outside the tip here, so leaving the hover area can be seen.
  grabMouse();
}

void CTitleTip::Hide() {
  // The mouse is released only when the tip holds the grab, so Hide also works when it never
  // grabbed.
  if (QWidget::mouseGrabber() == this) {
    releaseMouse();
  }
  hide();
}

bool CTitleTip::event(QEvent* pEvent) {
  switch (pEvent->type()) {
    case QEvent::MouseButtonPress:
      PassOn(static_cast<const QMouseEvent&>(*pEvent));
      return true;
    case QEvent::KeyPress: {
      const auto& key = static_cast<const QKeyEvent&>(*pEvent);
      Hide();
      if (m_pParentWnd != nullptr) {
        // Hide runs first, and the copy is posted rather than sent, so the parent handles the key
        // once the tip is hidden and no longer has the grab.
        QCoreApplication::postEvent(
            m_pParentWnd, new QKeyEvent(key.type(), key.key(), key.modifiers(), key.text(),
                                        key.isAutoRepeat(), static_cast<quint16>(key.count())));
      }
      return true;
    }
    default:
      // Any other mouse input while no window of the program has focus only hides the tip.
      if (IsMouseInput(pEvent->type()) && QApplication::focusWidget() == nullptr) {
        Hide();
        return true;
      }
      return QWidget::event(pEvent);
  }
}

void CTitleTip::mouseMoveEvent(QMouseEvent* pEvent) {
  // Moves inside the hover rectangle keep the tip. Any other move hides it and goes to the window
  // underneath.
  if (!m_rcHover.PtInRect(FromQPoint(pEvent->globalPosition().toPoint()))) {
    PassOn(*pEvent);
  }
}

void CTitleTip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::ToolTipBase));
  painter.setPen(Qt::black);
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  painter.setFont(MakeFont(kPaintFace, kPaintFontHeight, kPaintFontWeight));
  painter.setPen(palette().color(QPalette::ToolTipText));
  QRect rcText = ToQRect(m_rcTitle);
  // m_rcTitle is in screen coordinates; taking away the window's position gives painter
  // coordinates.
  rcText.translate(-pos());
  painter.drawText(rcText, Qt::TextWordWrap, m_strTitle);
}

QWidget* CTitleTip::TargetAt(const QPoint& screenPoint) const {
  QWidget* pTarget = QApplication::widgetAt(screenPoint);
  // When the tip itself is under the point, the parent gets the event, so it never goes back to
  // the hidden tip.
  return pTarget == this ? m_pParentWnd.data() : pTarget;
}

// Hiding first releases the grab. The new event carries the point mapped into the target's own
// coordinates, with the same screen point.
void CTitleTip::PassOn(const QMouseEvent& event) {
  Hide();
  const QPoint screenPoint = event.globalPosition().toPoint();
  if (QWidget* pTarget = TargetAt(screenPoint)) {
    QCoreApplication::postEvent(
        pTarget, new QMouseEvent(event.type(), pTarget->mapFromGlobal(screenPoint), screenPoint,
                                 event.button(), event.buttons(), event.modifiers()));
  }
}
