/*
 * The two auto-repeating arrow buttons and the Up and Down keys in the buddy all call Step. Step
 * first takes the position from the buddy's text when it parses and lies in range, then SetPos
 * clamps the new number and writes it back. SetBuddy installs the event filter that catches those
 * keys.
 */
#include "gui/platform/spinbuttonctrl.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>

#include "core/platform/numbers.h"
#include "gui/platform/qttext.h"

CSpinButtonCtrl::CSpinButtonCtrl(QWidget* pParent)
    : QWidget(pParent), m_pUp(new QToolButton(this)), m_pDown(new QToolButton(this)) {
  m_pUp->setArrowType(Qt::UpArrow);
  m_pDown->setArrowType(Qt::DownArrow);
  for (QToolButton* pButton : {m_pUp, m_pDown}) {
    pButton->setAutoRepeat(true);
    // NoFocus keeps the keyboard focus in the buddy while the arrows are clicked.
    pButton->setFocusPolicy(Qt::NoFocus);
  }
  connect(m_pUp, &QToolButton::clicked, this, [this] { Step(1); });
  connect(m_pDown, &QToolButton::clicked, this, [this] { Step(-1); });
}

void CSpinButtonCtrl::SetBuddy(QLineEdit* pBuddy) {
  if (m_pBuddy != nullptr) {
    // The filter comes off the old buddy so its keys no longer step this control.
    m_pBuddy->removeEventFilter(this);
  }
  m_pBuddy = pBuddy;
  if (m_pBuddy != nullptr) {
    m_pBuddy->installEventFilter(this);
  }
}

void CSpinButtonCtrl::SetRange(int nLower, int nUpper) {
  // Swapped bounds are ordered, and the position is pulled into the new range without rewriting
  // the buddy's text.
  m_nLower = std::min(nLower, nUpper);
  m_nUpper = std::max(nLower, nUpper);
  m_nPos = std::clamp(m_nPos, m_nLower, m_nUpper);
}

void CSpinButtonCtrl::SetPos(int nPos) {
  m_nPos = std::clamp(nPos, m_nLower, m_nUpper);
  if (m_pBuddy != nullptr) {
    m_pBuddy->setText(ToQString(FormatInt(m_nPos)));
  }
}

void CSpinButtonCtrl::Step(int nDelta) {
  int nShown = 0;
  // Unusable text is ignored: with range 1..90 and position 47, the text "500" and a step of -1
  // give 46.
  if (m_pBuddy != nullptr && ParseInt(FromQString(m_pBuddy->text()), nShown) &&
      nShown >= m_nLower && nShown <= m_nUpper) {
    m_nPos = nShown;
  }
  SetPos(m_nPos + nDelta);
}

bool CSpinButtonCtrl::eventFilter(QObject* pWatched, QEvent* pEvent) {
  // Only key presses on the buddy while the control is enabled; the arrow key is consumed so the
  // edit never sees it.
  if (pWatched == m_pBuddy && pEvent->type() == QEvent::KeyPress && isEnabled()) {
    const int nKey = static_cast<QKeyEvent*>(pEvent)->key();
    if (nKey == Qt::Key_Up || nKey == Qt::Key_Down) {
      Step(nKey == Qt::Key_Up ? 1 : -1);
      return true;
    }
  }
  return QWidget::eventFilter(pWatched, pEvent);
}

void CSpinButtonCtrl::resizeEvent(QResizeEvent*) {
  // With an odd height the lower button gets the extra pixel.
  const int nHalf = height() / 2;
  m_pUp->setGeometry(0, 0, width(), nHalf);
  m_pDown->setGeometry(0, nHalf, width(), height() - nHalf);
}
