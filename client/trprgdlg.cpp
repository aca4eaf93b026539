/*
 * Builds the caption-less progress window with one centred label. Its trailing dots are animated
 * by a one-second timer that is started when the dialog initialises and stopped by DestroyWindow.
 */
#include "client/trprgdlg.h"

#include <QLabel>
#include <QTimerEvent>

#include "gui/platform/dialogunits.h"

namespace velkor {

namespace {

constexpr char kText[] = "Please wait while training is in progress";

}  // namespace

CTrPrgDlg::CTrPrgDlg(QWidget* pParent)
    : CDialog(pParent),
      m_wndText(AddControl<QLabel>(this, 1091, 4, 22, 156, 10, QString::fromUtf8(kText))) {
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint);
  setFixedSize(DialogSizeToPixels(164, 57));
  m_wndText->setAlignment(Qt::AlignCenter);
}

void CTrPrgDlg::DestroyWindow() {
  // A timer id of zero means no timer was started, as when the window was never initialised.
  if (m_nTimer != 0) {
    killTimer(m_nTimer);
    m_nTimer = 0;
  }
  hide();
}

bool CTrPrgDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_nTimer = startTimer(1000);
  return true;
}

void CTrPrgDlg::timerEvent(QTimerEvent* pEvent) {
  OnTimer(pEvent->timerId());
}

void CTrPrgDlg::OnTimer(int) {
  // m_nDotState starts at 1 and cycles through 1, 2, 3 and 0, so successive ticks show one, two,
  // three and then no dots.
  m_wndText->setText(QString::fromUtf8(kText) + QString(m_nDotState, u'.'));
  m_nDotState = (m_nDotState + 1) % 4;
}

}  // namespace velkor
