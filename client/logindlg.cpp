#include "client/logindlg.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "client/dialogbuttons.h"
#include "client/velkordlg.h"
#include "gui/platform/dataexchange.h"
#include "gui/platform/dialogunits.h"
#include "gui/platform/listbox.h"

namespace velkor {

namespace {

constexpr char kLocalAddress[] = "127.0.0.1";

QLabel* AddLabel(QWidget* pParent, int nID, int x, int y, int cx, const char* pszText) {
  return AddControl<QLabel>(pParent, nID, x, y, cx, 8, QString::fromUtf8(pszText));
}

}  // namespace

CLoginDlg::CLoginDlg(CVelkorDlg* pOwner) : CDialog(pOwner), m_pOwner(pOwner) {
  setWindowTitle(QStringLiteral("Server Connection"));
  setFixedSize(DialogSizeToPixels(250, 214));
  AddLabel(this, 0, 10, 8, 230, "Connect to Velkoran Server");
  auto* pLine = AddControl<QFrame>(this, 0, 10, 19, 230, 2);
  pLine->setFrameStyle(QFrame::HLine | QFrame::Sunken);
  auto* pLocal = AddControl<QRadioButton>(this, 1093, 16, 26, 220, 10,
                                          QStringLiteral("The server is run on this machine"));
  auto* pRemote = AddControl<QRadioButton>(this, 1060, 16, 38, 220, 10,
                                           QStringLiteral("The server is in another machine"));
  connect(pLocal, &QRadioButton::clicked, this, &CLoginDlg::OnLocalServer);
  connect(pRemote, &QRadioButton::clicked, this, &CLoginDlg::OnRemoteServer);
  m_staticServerIP = AddLabel(this, 1099, 30, 54, 62, "Server IP:");
  m_editServerAddress = AddControl<QLineEdit>(this, 1043, 96, 52, 130, 12);
  m_staticAvailable = AddLabel(this, 1100, 30, 72, 62, "Available Server:");
  m_listServer = AddControl<CListBox>(this, 1020, 96, 70, 130, 52);
  m_listServer->setSortingEnabled(true);
  m_btnFindServer =
      AddControl<QPushButton>(this, 1014, 96, 126, 60, 14, QStringLiteral("Find Server"));
  m_btnFindServer->setAutoDefault(false);
  m_staticLogin = AddLabel(this, 1101, 30, 150, 62, "Login:");
  m_editLogin = AddControl<QLineEdit>(this, 1041, 96, 148, 130, 12);
  m_staticPassword = AddLabel(this, 1102, 30, 168, 62, "Password:");
  m_editPassword = AddControl<QLineEdit>(this, 1042, 96, 166, 130, 12);
  m_editPassword->setEchoMode(QLineEdit::Password);
  AddOkButton(this, 124, 192, 55, 14, "Connect");
  AddCancelButton(this, 185, 192, 55, 14);
  EnableRemoteControls();
}

std::string CLoginDlg::GetServerAddress() const {
  return m_nMode == 0 ? kLocalAddress : m_strServerAddress;
}

void CLoginDlg::DoDataExchange(DataExchange& dx) {
  ExchangeText(dx, 1043, m_strServerAddress);
  ExchangeText(dx, 1041, m_strLogin);
  ExchangeText(dx, 1042, m_strPassword);
  ExchangeRadio(dx, {1093, 1060}, m_nMode);
}

bool CLoginDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  EnableRemoteControls();
  return true;
}

void CLoginDlg::OnLocalServer() {
  UpdateData(true);
  EnableRemoteControls();
}

void CLoginDlg::OnRemoteServer() {
  UpdateData(true);
  EnableRemoteControls();
}

void CLoginDlg::EnableRemoteControls() {
  const bool bRemote = m_nMode == 1;
  for (QWidget* pControl :
       {static_cast<QWidget*>(m_staticServerIP), static_cast<QWidget*>(m_editServerAddress),
        static_cast<QWidget*>(m_staticAvailable), static_cast<QWidget*>(m_listServer),
        static_cast<QWidget*>(m_btnFindServer), static_cast<QWidget*>(m_staticLogin),
        static_cast<QWidget*>(m_editLogin), static_cast<QWidget*>(m_staticPassword),
        static_cast<QWidget*>(m_editPassword)}) {
    pControl->setEnabled(bRemote);
  }
}

}  // namespace velkor
