/*
 * Builds the modal Text Result dialog: a read-only, unwrapped edit with a Close menu action that
 * ends the dialog with 0. SetText stores the text with a CR before each LF, and DoDataExchange
 * moves it into the edit by id.
 */
#include "dendrix/textdlg.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>

#include "gui/platform/dataexchange.h"
#include "gui/platform/dialogunits.h"

namespace dendrix {

namespace {

constexpr int kEditID = 5073;
constexpr int kCloseID = 559;

}  // namespace

CTextDlg::CTextDlg(QWidget* pParent) : CDialog(pParent) {
  setWindowTitle(QStringLiteral("Text Result"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  auto* pEdit = AddControl<QPlainTextEdit>(this, kEditID, 7, 7, 353, 300);
  pEdit->setReadOnly(true);
  pEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
  pEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  pEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

  auto* pMenuBar = new QMenuBar(this);
  QAction* pClose = pMenuBar->addAction(QStringLiteral("Close"));
  // The object name is the close id as text, so the action can be found with findChild.
  pClose->setObjectName(QString::number(kCloseID));
  connect(pClose, &QAction::triggered, this, [this] { EndDialog(0); });
  FitBelowMenuBar(this, pMenuBar, 367, 314);
}

void CTextDlg::SetText(std::string strText) {
  m_strEdit.clear();
  // Reserves an extra sixteenth of the length for the inserted carriage returns.
  m_strEdit.reserve(strText.size() + strText.size() / 16);
  for (const char c : strText) {
    if (c == '\n') {
      m_strEdit += '\r';
    }
    m_strEdit += c;
  }
}

void CTextDlg::DoDataExchange(DataExchange& dx) {
  ExchangeText(dx, kEditID, m_strEdit);
}

}  // namespace dendrix
