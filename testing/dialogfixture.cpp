/*
 * Helpers for the window tests, and the DialogFixture that drives the main dialog. Members are
 * built in order: the scripted peer, the port override aimed at it, the message-box and
 * file-dialog scripts, then the folder. The constructor body then copies the weather sample into
 * that folder and shows the dialog, so all of these outlive the dialog. Connecting goes through
 * the connection dialog under a modal script, and waits spin the event loop through WaitUntil for
 * up to five seconds.
 */
#include "testing/dialogfixture.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest/QTest>

#include "client/client.h"
#include "client/logindlg.h"
#include "client/minedata.h"
#include "gui/platform/controls.h"
#include "gui/platform/listbox.h"
#include "testing/modalscript.h"

namespace testing_support {

bool WaitUntil(const std::function<bool()>& condition) {
  return QTest::qWaitFor(condition, 5000);
}

void ProcessEvents() {
  QCoreApplication::processEvents();
  // processEvents does not carry out deleteLater requests, so they are sent explicitly; otherwise
  // closed widgets would linger into the next check.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The port in force is saved first, so the destructor restores whatever was there, even another
// override.
PortOverride::PortOverride(uint16_t nPort) : m_nPrevious(velkor::CClient::GetServerPort()) {
  velkor::CClient::SetServerPortForTesting(nPort);
}

PortOverride::~PortOverride() {
  velkor::CClient::SetServerPortForTesting(m_nPrevious);
}

uint16_t DeadPort() {
  const ScriptedPeer gone;
  return gone.GetPort();
}

std::vector<std::string> ListBoxEntries(const QWidget* pScope, int nID) {
  const auto* pList = FindControl<CListBox>(pScope, nID);
  std::vector<std::string> entries;
  for (int i = 0; i < pList->GetCount(); ++i) {
    entries.push_back(pList->GetText(i));
  }
  return entries;
}

DialogFixture::DialogFixture() {
  for (const char* pszExtension : {".names", ".data"}) {
    QFile::copy(QStringLiteral(VELKOR_TEST_DATA "/weather") + pszExtension,
                QString::fromStdString(WeatherPath(pszExtension)));
  }
  // The data file is copied again as the test file, so the same cases serve for testing.
  QFile::copy(QStringLiteral(VELKOR_TEST_DATA "/weather.data"),
              QString::fromStdString(WeatherPath(".test")));
  m_pDlg = std::make_unique<velkor::CVelkorDlg>();
  m_pDlg->show();
  ProcessEvents();
}

DialogFixture::~DialogFixture() {
  // The dialog goes first, while the peer and scripts it may still use are alive, and its deferred
  // deletions run before they go.
  m_pDlg.reset();
  ProcessEvents();
}

std::string DialogFixture::WeatherPath(const char* pszExtension) const {
  return FolderPath(std::string("weather") + pszExtension);
}

std::string DialogFixture::FolderPath(const std::string& strName) const {
  return m_folder.filePath(QString::fromStdString(strName)).toStdString();
}

void DialogFixture::LoadWeather() {
  ASSERT_TRUE(m_pDlg->ReadData(WeatherPath(".names"), WeatherPath(".data"), WeatherPath(".test")));
  m_pDlg->Refresh(true);
  ProcessEvents();
}

void DialogFixture::ConnectLocally() {
  const int nConnections = m_peer.GetConnectionCount();
  {
    // Accepts the connection dialog as it stands; the scope ends before waiting, so later dialogs
    // fall back to the outer scripts.
    const ModalScriptScope user([](QDialog& dialog) { dialog.accept(); });
    m_pDlg->OnConnect();
  }
  // Connecting goes on in the background until it succeeds or fails.
  ASSERT_TRUE(WaitUntil([this] {
    const velkor::CClient* pClient = m_pDlg->GetClient();
    return pClient == nullptr || !pClient->HasSocket() || pClient->IsReady();
  }));
  // What the test sends next goes to the new connection.
  if (m_pDlg->GetClient() != nullptr && m_pDlg->GetClient()->IsReady()) {
    // Counted from before connecting, so only a connection made by this call ends the wait.
    ASSERT_TRUE(WaitUntil([&] { return m_peer.GetConnectionCount() > nConnections; }));
  }
}

void DialogFixture::ConnectWithLogin(const std::string& strLogin, const std::string& strPassword) {
  // Fills the dialog by control id and accepts it; the scope ends on return, so nothing waits for
  // the connection.
  const ModalScriptScope user([&](QDialog& dialog) {
    FindControl<QRadioButton>(&dialog, 1060)->click();
    FindControl<QLineEdit>(&dialog, 1043)->setText(QStringLiteral("127.0.0.1"));
    FindControl<QLineEdit>(&dialog, 1041)->setText(QString::fromStdString(strLogin));
    FindControl<QLineEdit>(&dialog, 1042)->setText(QString::fromStdString(strPassword));
    dialog.accept();
  });
  m_pDlg->OnConnect();
}

bool DialogFixture::WaitForMessages(size_t nCount) {
  return WaitUntil([this, nCount] { return m_peer.GetMessageCount() >= nCount; });
}

std::vector<std::string> DialogFixture::LogLines() const {
  const std::string& strLog = m_pDlg->GetMineData()->GetLog();
  std::vector<std::string> lines;
  size_t nStart = 0;
  // Only lines ended by CR LF are kept: "a\r\nb" gives just "a".
  for (size_t nEnd; (nEnd = strLog.find("\r\n", nStart)) != std::string::npos; nStart = nEnd + 2) {
    std::string strLine = strLog.substr(nStart, nEnd - nStart);
    // "hh:mm:ss: " in front of every line but the empty one after the date.
    if (strLine.size() >= 10 && strLine[2] == ':' && strLine[5] == ':' && strLine[8] == ':') {
      strLine.erase(0, 10);
    }
    lines.push_back(strLine);
  }
  return lines;
}

QWidget* DialogFixture::Control(int nID) const {
  return FindControl(m_pDlg.get(), nID);
}

std::string DialogFixture::ControlText(int nID) const {
  return GetControlText(Control(nID));
}

std::vector<std::string> DialogFixture::ListEntries(int nID) const {
  return ListBoxEntries(m_pDlg.get(), nID);
}

QAction* DialogFixture::Command(int nID) const {
  // Actions are found by object name, the id written in decimal.
  return m_pDlg->findChild<QAction*>(QString::number(nID));
}

}  // namespace testing_support
