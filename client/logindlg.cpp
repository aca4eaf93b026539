/*
 * Builds the server-connection dialog and keeps the remote controls enabled only while the
 * other-machine radio is chosen. A radio click first reads the controls with UpdateData(true), so
 * m_nMode is current before EnableRemoteControls reads it. Find Server runs a search over the host
 * source and logs each line through the owner. It lists the addresses that answered and copies the
 * first into the address field; choosing another entry copies that one the same way.
 * GetServerAddress ignores the typed address in mode 0.
 */
#include "client/logindlg.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "client/dialogbuttons.h"
#include "client/dialoglabel.h"
#include "client/velkordlg.h"
#include "gui/platform/dataexchange.h"
#include "gui/platform/dialogunits.h"
#include "gui/platform/listbox.h"
#include "gui/platform/waitcursor.h"

namespace velkor {

namespace {

// kLocalAddress is what mode 0 returns as the address. kNotFound becomes the list's only entry,
// with the list disabled, when a search finds nothing.
constexpr char kLocalAddress[] = "127.0.0.1";
constexpr char kNotFound[] = "<Server not found>";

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
  m_staticServerIP = AddLabel(this, 1099, 16, 54, 78, "Server IP:");
  m_editServerAddress = AddControl<QLineEdit>(this, 1043, 96, 52, 130, 12);
  m_staticAvailable = AddLabel(this, 1100, 16, 72, 78, "Available Server:");
  m_listServer = AddControl<CListBox>(this, 1020, 96, 70, 130, 52);
  m_listServer->setSortingEnabled(true);
  m_btnFindServer =
      AddControl<QPushButton>(this, 1014, 96, 126, 60, 14, QStringLiteral("Find Server"));
  // The button is not auto-default, so it does not become the default button when it takes focus.
  m_btnFindServer->setAutoDefault(false);
  connect(m_btnFindServer, &QPushButton::clicked, this, &CLoginDlg::OnFindServer);
  connect(m_listServer, &QListWidget::itemSelectionChanged, this,
          &CLoginDlg::OnSelchangeServerList);
  m_staticLogin = AddLabel(this, 1101, 16, 150, 78, "Login:");
  m_editLogin = AddControl<QLineEdit>(this, 1041, 96, 148, 130, 12);
  m_staticPassword = AddLabel(this, 1102, 16, 168, 78, "Password:");
  m_editPassword = AddControl<QLineEdit>(this, 1042, 96, 166, 130, 12);
  m_editPassword->setEchoMode(QLineEdit::Password);
  AddOkButton(this, 124, 192, 55, 14, "Connect");
  AddCancelButton(this, 185, 192, 55, 14);
  // Here m_nMode is still 0, so the remote controls start disabled; OnInitDialog applies the rule
  // again after the base set-up.
  EnableRemoteControls();
}

std::string CLoginDlg::GetServerAddress() const {
  // In mode 0 the typed address is kept in the field and the member, but it is not returned.
  return m_nMode == 0 ? kLocalAddress : m_strServerAddress;
}

void CLoginDlg::DoDataExchange(DataExchange& dx) {
  ExchangeText(dx, 1043, m_strServerAddress);
  ExchangeText(dx, 1041, m_strLogin);
  ExchangeText(dx, 1042, m_strPassword);
  // The radio index is the mode: 1093 gives 0 and 1060 gives 1.
  ExchangeRadio(dx, {1093, 1060}, m_nMode);
}

bool CLoginDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  EnableRemoteControls();
  return true;
}

void CLoginDlg::OnLocalServer() {
  // Both radio handlers are the same, because the exchange, not the handler, decides the mode.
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

void CLoginDlg::OnFindServer() {
  FindServers();
}

void CLoginDlg::FindServers() {
  const CWaitCursor wait;
  // What was typed stays: the fields are read before the address is emptied.
  UpdateData(true);
  // The list is re-enabled in case an earlier empty search disabled it. Clearing its entries and
  // the address means repeated searches do not pile up.
  m_listServer->setEnabled(true);
  m_listServer->ResetContent();
  m_strServerAddress.clear();
  UpdateData(false);

  // Run passes each log line to the lambda and returns the addresses that answered; without an
  // owner the lines are dropped.
  const CServerSearch search(m_hostSource);
  const std::vector<std::string> found = search.Run([this](const std::string& strLine) {
    if (m_pOwner != nullptr) {
      m_pOwner->AppendLog(strLine);
    }
  });
  // The blocker lasts to the end of the function, so neither filling nor SetCurSel(0) triggers
  // OnSelchangeServerList; the first entry is copied explicitly instead.
  const QSignalBlocker blocker(m_listServer);
  for (const std::string& strAddress : found) {
    m_listServer->AddString(strAddress);
  }
  if (m_listServer->GetCount() > 0) {
    // The list keeps its entries in text order.
    m_listServer->SetCurSel(0);
    m_nSelectedServer = 0;
    CopySelectedServer();
  } else {
    // The placeholder is added after the count check, so it is never selected or copied into the
    // address.
    m_listServer->AddString(kNotFound);
    m_listServer->setEnabled(false);
  }
}

void CLoginDlg::OnSelchangeServerList() {
  // -1 means nothing is selected and is skipped.
  m_nSelectedServer = m_listServer->GetCurSel();
  if (m_nSelectedServer != -1) {
    CopySelectedServer();
  }
}

void CLoginDlg::CopySelectedServer() {
  // The fields are read first, so a login and password typed since the last exchange survive the
  // UpdateData(false) that shows the copied address.
  UpdateData(true);
  m_strServerAddress = m_listServer->GetText(m_nSelectedServer);
  UpdateData(false);
}

}  // namespace velkor
