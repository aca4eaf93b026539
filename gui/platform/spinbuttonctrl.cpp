#include "gui/platform/spinbuttonctrl.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>

#include "core/platform/numbers.h"
#include "gui/platform/qttext.h"

CSpinButtonCtrl::CSpinButtonCtrl(QWidget* pParent)
    : QWidget(pParent), m_btnUp(new QToolButton(this)), m_btnDown(new QToolButton(this)) {
  for (QToolButton* pButton : {m_btnUp, m_btnDown}) {
    pButton->setAutoRepeat(true);
    pButton->setFocusPolicy(Qt::NoFocus);
  }
  m_btnUp->setArrowType(Qt::UpArrow);
  m_btnDown->setArrowType(Qt::DownArrow);
  connect(m_btnUp, &QToolButton::clicked, this, [this] { Step(1); });
  connect(m_btnDown, &QToolButton::clicked, this, [this] { Step(-1); });
}

void CSpinButtonCtrl::SetBuddy(QLineEdit* pBuddy) {
  if (m_pBuddy != nullptr) {
    m_pBuddy->removeEventFilter(this);
  }
  m_pBuddy = pBuddy;
  if (m_pBuddy != nullptr) {
    m_pBuddy->installEventFilter(this);
  }
}

void CSpinButtonCtrl::SetRange(int nLower, int nUpper) {
  m_nLower = std::min(nLower, nUpper);
  m_nUpper = std::max(nLower, nUpper);
}

void CSpinButtonCtrl::SetPos(int nPos) {
  m_nPos = std::clamp(nPos, m_nLower, m_nUpper);
  if (m_pBuddy != nullptr) {
    const QString text = ToQString(FormatInt(m_nPos));
    if (m_pBuddy->text() != text) {
      m_pBuddy->setText(text);
    }
  }
}

void CSpinButtonCtrl::Step(int nDelta) {
  int nShown = m_nPos;
  if (m_pBuddy != nullptr && ParseInt(FromQString(m_pBuddy->text().trimmed()), nShown)) {
    nShown = std::clamp(nShown, m_nLower, m_nUpper);
  }
  SetPos(nShown + nDelta);
}

bool CSpinButtonCtrl::eventFilter(QObject* pWatched, QEvent* pEvent) {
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
  const int nHalf = height() / 2;
  m_btnUp->setGeometry(0, 0, width(), nHalf);
  m_btnDown->setGeometry(0, nHalf, width(), height() - nHalf);
}
