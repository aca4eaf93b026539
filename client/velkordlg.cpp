/*
 * Runs the workbench's main window: the menu, the connection status, the list of trained results,
 * the log, and a tab sheet with the records and classification pages. It owns the mining session,
 * the session hook and at most one client connection. Results are stored in the session and listed
 * in the same order, so a list row's index is also its result's index. Deleting a result or
 * loading a session frees the session's objects through the session, whose hook keeps the results
 * list in step. m_bModified tracks unsaved changes, and commands that would discard them ask
 * first.
 */
#include "client/velkordlg.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <QWidget>
#include <cstring>
#include <filesystem>
#include <functional>
#include <new>
#include <optional>
#include <utility>

#include "client/classificationpage.h"
#include "client/client.h"
#include "client/datasetpaths.h"
#include "client/dialoglabel.h"
#include "client/logindlg.h"
#include "client/minedata.h"
#include "client/openfiledlg.h"
#include "client/recordspage.h"
#include "client/resultkinds.h"
#include "client/timetext.h"
#include "core/data/data.h"
#include "core/data/textreading.h"
#include "core/models/ardata.h"
#include "core/models/nndata.h"
#include "core/models/tcontour.h"
#include "core/naivebayes/bayesdata.h"
#include "core/platform/archive.h"
#include "core/platform/diskfile.h"
#include "core/platform/fileexception.h"
#include "core/platform/numbers.h"
#include "core/platform/sinks.h"
#include "gui/platform/archivefiles.h"
#include "gui/platform/calls.h"
#include "gui/platform/controls.h"
#include "gui/platform/dataexchange.h"
#include "gui/platform/dialogunits.h"
#include "gui/platform/ellipsislabel.h"
#include "gui/platform/filedialog.h"
#include "gui/platform/listbox.h"
#include "gui/platform/menu.h"
#include "gui/platform/propertysheet.h"
#include "gui/platform/qtgeometry.h"
#include "gui/platform/qttext.h"
#include "gui/platform/waitcursor.h"

namespace velkor {

namespace {

constexpr char kBanner[] = "Velkoran Version 1.0.0\r\n";
constexpr char kSessionFilter[] = "Mining Session Files (*.msf)|*.msf|All Files (*.*)|*.*||";
constexpr char kExitQuestion[] = "Do you want to save this session before exit?";
constexpr char kProceedQuestion[] = "Do you want to save this session before proceed?";

// What the system said about a file, for people: "No such file or directory".
std::string SystemReason(const CFileException& e) {
  // When errno is 0 it names no failure, so a fixed text is used instead.
  return e.m_nErrno != 0 ? std::strerror(e.m_nErrno) : "the file could not be used";
}

// Run as each data file starts to be read; tests make it throw.
std::function<void(const std::string&)> g_readHook;

// Reads one data set from the reader's names file and the data file.
bool ReadDataSet(CTextReading& reader, CData& data, const std::string& strDataPath) {
  // The path is set before the hook runs, so a test hook that throws still leaves it in the
  // reader, where ReadData's out-of-memory message reads it.
  reader.m_strDataPath = strDataPath;
  if (g_readHook) {
    g_readHook(strDataPath);
  }
  return reader.Read(&data);
}

// A list, or a field being typed into (an editor inside a list included).
bool IsEditing(const QWidget* pFocus) {
  // A null focus matches none of these casts and counts as not editing, so keyPressEvent never
  // walks the parents of a null widget.
  return qobject_cast<const QAbstractItemView*>(pFocus) != nullptr ||
         qobject_cast<const QLineEdit*>(pFocus) != nullptr ||
         qobject_cast<const QComboBox*>(pFocus) != nullptr ||
         qobject_cast<const QAbstractSpinBox*>(pFocus) != nullptr ||
         qobject_cast<const QPlainTextEdit*>(pFocus) != nullptr ||
         qobject_cast<const QTextEdit*>(pFocus) != nullptr;
}

}  // namespace

CVelkorDlg::CVelkorDlg(QWidget* pParent)
    : CDialog(pParent),
      m_listSubscription(
          m_sessionHook.Subscribe([this](const CObject* pModel) { RemoveListEntry(pModel); })),
      m_pMineData(std::make_unique<CMineData>()) {
  // The session reports through this hook before models or data go, which is how RemoveListEntry
  // learns of removed results.
  m_pMineData->SetHook(&m_sessionHook);
  setWindowTitle(QStringLiteral("Velkoran"));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  CreateMenu();
  CreateControls();
}

CVelkorDlg::~CVelkorDlg() {
  // Ends the list's subscription first, so RemoveListEntry no longer runs during the teardown
  // below; the pages and sheet go before the session whose data they show.
  m_listSubscription.Reset();
  m_pRecordsPage.reset();
  m_pMinePage.reset();
  m_pSheet.reset();
  m_pMineData.reset();
  if (m_pClient != nullptr) {
    m_pClient->Detach();
    m_pClient->Disconnect();
    m_pClient.reset();
  }
}

void CVelkorDlg::CreateMenu() {
  auto* pMenuBar = new QMenuBar(this);
  // Keeps the bar inside the window, where its height is measured and the controls are placed
  // below it.
  pMenuBar->setNativeMenuBar(false);
  // Each command is recorded in m_commands by its id, which is where EnableGroup finds it.
  const auto add = [this](QMenu* pMenu, int nID, const char* pszText, auto handler) {
    QAction* pAction = AppendMenuItem(pMenu, nID, QString::fromUtf8(pszText));
    connect(pAction, &QAction::triggered, this, handler);
    m_commands[nID] = pAction;
  };
  QMenu* pFile = pMenuBar->addMenu(QStringLiteral("&File"));
  add(pFile, ID_FILE_LOAD_TRAINING_DATA, "Load &Training Data...",
      [this] { OnLoadTrainingData(); });
  pFile->addSeparator();
  add(pFile, ID_FILE_LOAD_SESSION, "Lo&ad Mining Session...", [this] { OnLoadSession(); });
  add(pFile, ID_FILE_SAVE_SESSION, "Sa&ve Mining Session", [this] { OnSaveSession(); });
  pFile->addSeparator();
  add(pFile, ID_FILE_EXIT, "E&xit", [this] { OnFileExit(); });
  QMenu* pConnection = pMenuBar->addMenu(QStringLiteral("&Connection"));
  add(pConnection, ID_CONNECTION_CONNECT, "&Connect...", [this] { OnConnect(); });
  // No help file and no about box belong to the program: both commands rest.
  QMenu* pHelp = pMenuBar->addMenu(QStringLiteral("&Help"));
  add(pHelp, ID_HELP_TOPICS, "&Help Topics", [] {});
  pHelp->addSeparator();
  add(pHelp, ID_HELP_ABOUT, "About Velkoran...", [] {});
  pMenuBar->adjustSize();
}

void CVelkorDlg::CreateControls() {
  // The controls sit below the menu bar, placed in dialog units from there.
  const int nMenuHeight = FitBelowMenuBar(this, findChild<QMenuBar*>(), 511, 348);
  // Moves each control down by the menu bar's height, leaving x alone, and returns the control so
  // the call can be assigned.
  const auto place = [nMenuHeight](auto* pControl) {
    pControl->move(pControl->x(), pControl->y() + nMenuHeight);
    return pControl;
  };

  place(AddControl<QGroupBox>(this, 0, 7, 4, 150, 52, QStringLiteral("Server Connection")));
  place(AddLabel(this, 0, 15, 17, 30, "IP:"));
  // A host name too long for its field ends in an ellipsis.
  place(AddControl<CEllipsisLabel>(this, 1051, 48, 17, 104, 8, QStringLiteral("IP")));
  place(AddLabel(this, 0, 15, 29, 30, "Port:"));
  place(AddLabel(this, 1056, 48, 29, 104, "Port"));
  place(AddLabel(this, 0, 15, 41, 30, "Status:"));
  place(AddLabel(this, 1050, 48, 41, 104, "Disconnect"));

  place(AddLabel(this, 0, 7, 62, 150, "Selected Attributes"));
  m_listSelected = place(AddControl<CListBox>(this, 1057, 7, 72, 150, 100));
  place(AddLabel(this, 0, 7, 180, 150, "Trained Data"));
  m_listTrained = place(AddControl<CListBox>(this, 1058, 7, 190, 150, 92));
  // Selecting a row shows its result on the classification page.
  connect(m_listTrained, &QListWidget::itemSelectionChanged, this,
          &CVelkorDlg::OnSelchangeTrainedData);
  m_wndDeleteHint = place(
      AddControl<QLabel>(this, 1106, 7, 286, 150, 18,
                         QStringLiteral("Select the result to delete then click on the button.")));
  m_wndDeleteHint->setWordWrap(true);
  // The hint and the delete button stay disabled until a result exists; EnableGroup 3 switches
  // them.
  m_wndDeleteHint->setEnabled(false);
  m_btnDelete = place(
      AddControl<QPushButton>(this, 1059, 7, 308, 80, 14, QStringLiteral("Delete the result")));
  m_btnDelete->setEnabled(false);
  connect(m_btnDelete, &QPushButton::clicked, this, &CVelkorDlg::OnDeleteResult);

  m_wndFrame = place(AddControl<QFrame>(this, 1016, 164, 4, 340, 236));
  place(AddLabel(this, 0, 164, 246, 40, "Log:"));
  m_editLog = place(AddControl<QPlainTextEdit>(this, 1049, 164, 256, 340, 85));
  m_editLog->setReadOnly(true);
  m_editLog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void CVelkorDlg::CreateTabSheet() {
  // Called from OnInitDialog, after CreateControls, because the sheet takes the frame's size and
  // position.
  m_pSheet = std::make_unique<CPropertySheet>("");
  m_pRecordsPage = std::make_unique<CRecordsPage>();
  m_pMinePage = std::make_unique<CClassificationPage>(this);
  m_pSheet->AddPage(m_pRecordsPage.get());
  m_pSheet->AddPage(m_pMinePage.get());
  // The pages fill the frame until they bring a size of their own.
  m_pSheet->GetTabControl()->setMinimumSize(m_wndFrame->size());
  m_pSheet->CreateChild(this);
  m_pSheet->move(m_wndFrame->pos());
}

void CVelkorDlg::DoDataExchange(DataExchange& dx) {
  ExchangeText(dx, 1049, m_strLog);
  ExchangeText(dx, 1051, m_strIP);
  ExchangeText(dx, 1056, m_strPort);
  ExchangeText(dx, 1050, m_strStatus);
}

bool CVelkorDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  AppendLog(kBanner);
  AppendLog("Started on " + FormatLongDate(LocalTimeNow()) + "\r\n\r\n");
  CreateTabSheet();
  // A new window starts with an unmodified session, so Save is disabled.
  PostCall(this, "OnSessionClean");
  m_pRecordsPage->UpdateControls(true);
  return true;
}

void CVelkorDlg::AppendLog(const std::string& strText) {
  // Each line gets a time prefix, for example "14:05:09: Reading data...\r\n". The session keeps
  // the raw text with \r\n, while the edit gets the display form and is then scrolled to its new
  // end.
  const std::string strLine = FormatLogTime(LocalTimeNow()) + strText;
  m_strLog += strLine;
  m_pMineData->SetLog(m_strLog);
  QTextCursor cursor(m_editLog->document());
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(ToDisplayText(strLine));
  ScrollLogToEnd();
}

void CVelkorDlg::ScrollLogToEnd() {
  QScrollBar* pScrollBar = m_editLog->verticalScrollBar();
  pScrollBar->setValue(pScrollBar->maximum());
}

// Scrolls back to the end after a window state change, such as a restore from minimised, so the
// newest line shows.
void CVelkorDlg::changeEvent(QEvent* pEvent) {
  CDialog::changeEvent(pEvent);
  if (pEvent->type() == QEvent::WindowStateChange) {
    ScrollLogToEnd();
  }
}

void CVelkorDlg::SetStatus(bool bConnected, const std::string& strHost) {
  // The port is shown only while connected; when disconnected, the status reads "Disconnect" and
  // the IP is the host passed in.
  m_strPort = bConnected ? FormatInt(CClient::GetServerPort()) : "";
  m_strIP = strHost;
  m_strStatus = bConnected ? "Connected" : "Disconnect";
  UpdateData(false);
}

void CVelkorDlg::ShowConnecting(const std::string& strHost) {
  m_strPort = FormatInt(CClient::GetServerPort());
  m_strIP = strHost;
  m_strStatus = "Connecting...";
  UpdateData(false);
}

void CVelkorDlg::EnableGroup(int nGroup, bool bOn) {
  // Group 1 is the Save command. Group 2 is every command that changes the session or connection,
  // plus the records page, results list and delete, and is switched off while learning. Group 3 is
  // the delete hint and button; switching it off also empties the results list.
  switch (nGroup) {
    case 1:
      m_commands[ID_FILE_SAVE_SESSION]->setEnabled(bOn);
      break;
    case 2:
      for (const int nID : {ID_FILE_LOAD_SESSION, ID_FILE_SAVE_SESSION, ID_FILE_LOAD_TRAINING_DATA,
                            ID_CONNECTION_CONNECT}) {
        m_commands[nID]->setEnabled(bOn);
      }
      if (m_pRecordsPage != nullptr) {
        m_pRecordsPage->UpdateControls(bOn);
      }
      m_listTrained->setEnabled(bOn);
      m_wndDeleteHint->setEnabled(bOn);
      m_btnDelete->setEnabled(bOn);
      break;
    case 3:
      if (!bOn) {
        // Emptying the list must not run OnSelchangeTrainedData.
        const QSignalBlocker blocker(m_listTrained);
        m_listTrained->ResetContent();
      }
      m_wndDeleteHint->setEnabled(bOn);
      m_btnDelete->setEnabled(bOn);
      break;
    default:
      // Only groups 1 to 3 exist.
      VASSERT(nGroup >= 1 && nGroup <= 3);
      break;
  }
}

void CVelkorDlg::OnSessionModified() {
  m_bModified = 1;
  EnableGroup(1, true);
}

void CVelkorDlg::OnSessionClean() {
  m_bModified = 0;
  EnableGroup(1, false);
}

template <typename Model>
void CVelkorDlg::StoreResult(std::unique_ptr<Model> pModel, const char* pszLabel,
                             const char* pszTag, void (CClassificationPage::*setModel)(Model*)) {
  // The raw pointer is taken before ownership passes to the session, so the page and the list
  // entry can be given the model.
  Model* pStored = pModel.get();
  m_pMineData->AddResult(std::move(pModel));
  (m_pMinePage.get()->*setModel)(pStored);
  PostCall(this, "OnSessionModified");
  // A result lifts the lock that Train put on the commands and enables delete.
  EnableGroup(2, true);
  EnableGroup(3, true);
  // The entry reads like "[14:05] Raw Tree (<data set title>)". The same text and the model's tag
  // go into the session, so a loaded session can rebuild the list and pick the right page setter.
  const std::string strList = FormatListTime(LocalTimeNow()) + pszLabel + " (" +
                              DataSetTitle(m_pMineData->m_strNamesFile) + ")";
  AddListEntry(strList, pStored);
  m_pMineData->AddLabel(strList);
  m_pMineData->AddTag(pszTag);
  const QSignalBlocker blocker(m_listTrained);
  // Selects the new last row without running the selection handler, since the page already shows
  // this model.
  m_listTrained->SetCurSel(m_listTrained->GetCount() - 1);
}

void CVelkorDlg::AddRawTreeResult(std::unique_ptr<CTContour> pTree) {
  StoreResult(std::move(pTree), "Raw Tree", kTagTree, &CClassificationPage::SetTreeModel);
}

void CVelkorDlg::AddPrunedTreeResult(std::unique_ptr<CTContour> pTree) {
  StoreResult(std::move(pTree), "Pruned Tree", kTagTree, &CClassificationPage::SetTreeModel);
}

void CVelkorDlg::AddNNResult(std::unique_ptr<CNNData> pNetwork) {
  StoreResult(std::move(pNetwork), "Neural Network", kTagNN, &CClassificationPage::SetNNModel);
}

void CVelkorDlg::AddBayesResult(std::unique_ptr<CBayesData> pBayes) {
  StoreResult(std::move(pBayes), "Bayes Result", kTagBayes, &CClassificationPage::SetBayesModel);
}

void CVelkorDlg::AddRulesResult(std::unique_ptr<CARData> pRules) {
  StoreResult(std::move(pRules), "Association Rules", kTagRules,
              &CClassificationPage::SetRulesModel);
}

void CVelkorDlg::AddListEntry(const std::string& strEntry, const CObject* pModel) {
  const QSignalBlocker blocker(m_listTrained);
  const int nItem = m_listTrained->AddString(strEntry);
  // The row carries the model pointer, so RemoveListEntry can find it again by identity.
  m_listTrained->SetItemDataPtr(nItem, const_cast<CObject*>(pModel));
}

// Runs through the hook before a model is deleted. Removing its row keeps rows and results in the
// same order, and a model that is not listed leaves the list unchanged.
void CVelkorDlg::RemoveListEntry(const CObject* pModel) {
  const QSignalBlocker blocker(m_listTrained);
  for (int nItem = 0; nItem < m_listTrained->GetCount(); ++nItem) {
    if (m_listTrained->GetItemDataPtr(nItem) == pModel) {
      delete m_listTrained->takeItem(nItem);
      m_listTrained->SetCurSel(-1);
      return;
    }
  }
}

void CVelkorDlg::OnSelchangeTrainedData() {
  const int nItem = m_listTrained->GetCurSel();
  // The row index is used as the result index, which holds because rows are added and removed in
  // step with the session's results.
  if (nItem < 0 || nItem >= m_pMineData->GetResultCount()) {
    return;
  }
  const std::string strTrainedType = m_pMineData->GetTag(nItem);
  CObject* pModel = m_pMineData->GetResult(nItem);
  // The stored tag decides which page setter receives the model; an unknown tag changes nothing.
  if (strTrainedType == kTagTree) {
    m_pMinePage->SetTreeModel(static_cast<CTContour*>(pModel));
  } else if (strTrainedType == kTagBayes) {
    m_pMinePage->SetBayesModel(static_cast<CBayesData*>(pModel));
  } else if (strTrainedType == kTagNN) {
    m_pMinePage->SetNNModel(static_cast<CNNData*>(pModel));
  } else if (strTrainedType == kTagRules) {
    m_pMinePage->SetRulesModel(static_cast<CARData*>(pModel));
  }
}

void CVelkorDlg::OnDeleteResult() {
  const int nItem = m_listTrained->GetCurSel();
  if (nItem >= 0 && nItem < m_pMineData->GetResultCount()) {
    // The session tells the list and the tab before the model goes.
    m_pMineData->RemoveResult(nItem);
  }
}

bool CVelkorDlg::AskToSaveSession(const std::string& strQuestion) {
  // Yes counts as going on only if the save succeeds; a cancelled or failed save, like Cancel,
  // stops the caller.
  switch (ShowMessage(strQuestion, MessageButtons::YesNoCancel, MessageIcon::Exclamation)) {
    case MessageAnswer::Yes:
      return OnSaveSession();
    case MessageAnswer::No:
      return true;
    default:
      return false;
  }
}

void CVelkorDlg::OnFileExit() {
  // An unmodified session exits without asking.
  if (m_bModified && !AskToSaveSession(kExitQuestion)) {
    return;
  }
  EndDialog(QDialog::Accepted);
}

void CVelkorDlg::OnOK() {
  OnFileExit();
}

void CVelkorDlg::OnCancel() {
  OnFileExit();
}

void CVelkorDlg::keyPressEvent(QKeyEvent* pEvent) {
  const bool bEnter = pEvent->key() == Qt::Key_Return || pEvent->key() == Qt::Key_Enter;
  // Enter with no modifier other than the keypad one is handled here; every other key goes to the
  // dialog's default handling.
  if (bEnter && (pEvent->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    QWidget* pFocus = focusWidget();
    if (!IsEditing(pFocus)) {
      accept();
      return;
    }
    // Enter in a list or a field ends the edit, not the program: an editor
    // inside a list hands the focus back to its list, which closes it.
    for (QWidget* pParent = pFocus->parentWidget(); pParent != nullptr && pParent != this;
         pParent = pParent->parentWidget()) {
      if (qobject_cast<QAbstractItemView*>(pParent) != nullptr) {
        pParent->setFocus(Qt::OtherFocusReason);
        break;
      }
    }
    return;
  }
  CDialog::keyPressEvent(pEvent);
}

void CVelkorDlg::OnConnect() {
  Connect();
}

void CVelkorDlg::Connect() {
  CLoginDlg dlg(this);
  // A cancelled login leaves any current connection as it is.
  if (dlg.DoModal() != QDialog::Accepted) {
    return;
  }
  // The old connection is closed and handed off before the new client takes m_pClient.
  if (m_pClient != nullptr) {
    m_pClient->Disconnect();
    DeleteConnection();
    SetStatus(false, "");
  }
  m_pClient = std::make_unique<CClient>(this);
  const std::string strAddress = dlg.GetServerAddress();
  // Mode 0 connects without logging in; any other mode logs in with the dialog's name and
  // password.
  if (dlg.GetMode() == 0) {
    m_pClient->Connect(strAddress);
  } else {
    m_pClient->ConnectAndLogin(strAddress, dlg.GetLogin(), dlg.GetPassword());
  }
}

bool CVelkorDlg::CanTrain() {
  // Both checks always run, so with no server and no data both messages are shown.
  bool bCan = true;
  if (m_pClient == nullptr || !m_pClient->HasSocket()) {
    ShowMessage("Server is not connected");
    bCan = false;
  }
  if (!m_pMineData->HasData() || m_pMineData->GetSelTrain() == nullptr) {
    ShowMessage("Error: There is no data for training");
    bCan = false;
  }
  return bCan;
}

bool CVelkorDlg::Train(int nMethod) {
  if (!CanTrain()) {
    return false;
  }
  bool bSent = false;
  {
    // The wait cursor covers only the sending of the request and is gone before the window state
    // changes.
    const CWaitCursor wait;
    CMineData& session = *m_pMineData;
    switch (nMethod) {
      case methodNaiveBayes:
        bSent =
            m_pClient->TrainNB(session.GetSelTrain(), session.GetNBOption(), session.GetSelTest());
        break;
      case methodDecisionTree:
        bSent =
            m_pClient->TrainDT(session.GetSelTrain(), session.GetDTOption(), session.GetSelTest());
        break;
      case methodNeuralNetwork:
        bSent =
            m_pClient->TrainNN(session.GetSelTrain(), session.GetNNOption(), session.GetSelTest());
        break;
      case methodRules:
        // Association rules are trained without a test set.
        bSent = m_pClient->TrainAR(session.GetSelTrain(), session.GetAROption());
        break;
      default:
        VASSERT(nMethod >= methodNaiveBayes && nMethod <= methodRules);
        break;
    }
  }
  if (!bSent) {
    return false;
  }
  // Only a request that was sent starts learning. The method is kept for GetStoppedAdvice, and
  // group 2 stays disabled until learning stops or a result arrives.
  m_bLearning = true;
  m_nRequestMethod = nMethod;
  EnableGroup(2, false);
  return true;
}

std::string CVelkorDlg::GetStoppedAdvice() const {
  // A tree stops when its nodes outgrow the memory the server lets a request
  // take; fewer nodes hold more cases each.
  const std::string strOptions = m_nRequestMethod == methodDecisionTree
                                     ? "raise the minimum number of cases"
                                     : "for association rules, a higher support or confidence";
  return "The server stopped learning without a model.\n\nTry other options (" + strOptions +
         "), fewer or other attributes on the \"Records\" tab, or another method.";
}

void CVelkorDlg::CancelLearning() {
  if (m_pClient != nullptr) {
    m_pClient->CancelLearning();
  }
}

void CVelkorDlg::OnLearningFinished() {
  m_bLearning = false;
  // A widget still holding the mouse grab when learning ends is released, so clicks reach the
  // window again.
  if (QWidget* pCapture = QWidget::mouseGrabber()) {
    pCapture->releaseMouse();
  }
  m_dlgProgress.DestroyWindow();
}

void CVelkorDlg::OnLearningStopped() {
  m_bLearning = false;
  m_pMinePage->OnLearningStopped();
  EnableGroup(2, true);
}

void CVelkorDlg::OnReplyFailed() {
  // A failed reply matters only while learning, where it ends the learning as a stop.
  if (m_bLearning) {
    OnLearningStopped();
  }
}

void CVelkorDlg::DeleteConnection() {
  if (m_pClient != nullptr) {
    // The client leaves m_pClient before deletion, and deleteLater lets the event loop delete it,
    // so a call from inside one of the client's own notifications returns into an object that
    // still exists.
    CClient* pClient = m_pClient.release();
    pClient->Detach();
    pClient->deleteLater();
  }
  // Runs even with no client, ending any learning that was waiting on one.
  OnReplyFailed();
}

void CVelkorDlg::OnLoadTrainingData() {
  if (m_bModified && !AskToSaveSession(kProceedQuestion)) {
    return;
  }
  COpenFileDlg dlg(this);
  // The dialog starts with the paths last typed, read or loaded.
  dlg.m_strNamesPath = m_openPaths[0];
  dlg.m_strDataPath = m_openPaths[1];
  dlg.m_strTestPath = m_openPaths[2];
  if (dlg.DoModal() != QDialog::Accepted) {
    return;
  }
  // The next dialog offers what was typed, also when reading fails.
  m_openPaths = {dlg.m_strNamesPath, dlg.m_strDataPath, dlg.m_strTestPath};
  AppendLog("\r\n");
  AppendLog("Working on " + DataSetTitle(dlg.m_strNamesPath) + " data set\r\n");
  AppendLog("Reading data...\r\n");
  if (!ReadData(dlg.m_strNamesPath, dlg.m_strDataPath, dlg.m_strTestPath)) {
    AppendLog("Reading data failed\r\n");
    return;
  }
  AppendLog("Reading data finished\r\n");
  Refresh(true);
  PostCall(this, "OnSessionModified");
}

void CVelkorDlg::SetReadHookForTesting(std::function<void(const std::string&)> hook) {
  g_readHook = std::move(hook);
}

bool CVelkorDlg::ReadData(const std::string& strNamesPath, const std::string& strDataPath,
                          const std::string& strTestPath) {
  // Only the names and training files are checked here; a test file that cannot be read is handled
  // below.
  for (const std::string* pPath : {&strNamesPath, &strDataPath}) {
    std::error_code error;
    if (!std::filesystem::exists(*pPath, error)) {
      ShowMessage("ERROR: Can not find file " + *pPath);
      return false;
    }
  }
  auto pTrain = std::make_unique<CData>();
  auto pTest = std::make_unique<CData>();
  CTextReading reader;
  reader.m_strNamesPath = strNamesPath;
  try {
    const CWaitCursor wait;
    // A failed training read returns before the session is touched, so the current data stays.
    if (!ReadDataSet(reader, *pTrain, strDataPath)) {
      return false;
    }
    if (!ReadDataSet(reader, *pTest, strTestPath)) {
      // The reader has said what went wrong; the training set is worth
      // keeping, with no test cases.
      pTest = CData::CopySchema(*pTrain);
    }
  } catch (const std::bad_alloc&) {
    // What was read goes first, so that there is memory to say so.
    pTrain.reset();
    pTest.reset();
    ShowMessage("Not enough memory to read " + reader.m_strDataPath);
    return false;
  }
  // Only now, with both sets read, does the session take the new data and file names.
  m_pMineData->NewData(std::move(pTrain), std::move(pTest));
  m_pMineData->m_strNamesFile = strNamesPath;
  m_pMineData->m_strDataFile = strDataPath;
  m_pMineData->m_strTestFile = strTestPath;
  // Old results no longer fit the new data, so the results list is emptied and delete disabled.
  EnableGroup(3, false);
  m_pMineData->InitSelection();
  PostCall(this, "OnSessionModified");
  return true;
}

void CVelkorDlg::Refresh(bool bClearResults) {
  // The selected sets are rebuilt before the pages and the attribute list are given them.
  m_pMineData->BuildSelectedData();
  if (bClearResults) {
    m_pMineData->FreeResults();
  }
  EnableGroup(3, false);
  RefreshRecordsPage();
  UpdateMinePage();
  m_listSelected->ResetContent();
  const CData* pTrain = m_pMineData->GetTrain();
  for (int nAtt = 0; nAtt < pTrain->NumAttributes(); ++nAtt) {
    // Only selected attributes (value 1) are listed, by their names in the training set.
    if (m_pMineData->IsSelected(nAtt) == 1) {
      m_listSelected->AddString(pTrain->m_ppszAttName[nAtt]);
    }
  }
  PostCall(this, "OnSessionModified");
  UpdateData(false);
}

void CVelkorDlg::RefreshRecordsPage() {
  m_pRecordsPage->SetData(this, m_pMineData->GetTrain(), m_pMineData->GetTest());
  m_pRecordsPage->ShowFileNames();
  m_pRecordsPage->ShowCounts();
  m_pRecordsPage->UpdateControls(true);
}

void CVelkorDlg::UpdateMinePage() {
  m_pMinePage->SetData(m_pMineData->GetSelTrain(), m_pMineData->GetSelTest());
}

bool CVelkorDlg::OnSaveSession() {
  // Cancelling the file choice counts as not saved, which also stops an exit or load that asked
  // for the save.
  const std::optional<std::string> path = PromptSavePath(kSessionFilter, ".msf");
  if (!path) {
    return false;
  }
  const std::string& strSavePath = *path;
  std::unique_ptr<CDiskFile> pFile;
  // Creating and writing are caught separately, so each failure gets its own log line and message.
  try {
    pFile = std::make_unique<CDiskFile>(strSavePath, CDiskFile::modeWrite);
  } catch (const CFileException& e) {
    AppendLog("Saving " + strSavePath + " failed: " + SystemReason(e) + "\r\n");
    ShowMessage("Couldn't create the file!");
    return false;
  }
  try {
    pFile->CommitArchive([this](CArchive& ar) { ar << m_pMineData.get(); });
  } catch (const CArchiveException& e) {
    // Nothing was written: the session holds what a session file cannot.
    AppendLog("Saving " + strSavePath + " failed: " + e.GetErrorMessage() + "\r\n");
    ShowMessage("The mining session could not be saved to " + strSavePath +
                ": it holds data that a session file cannot keep. The file was not changed.");
    return false;
  } catch (const CFileException& e) {
    AppendLog("Saving " + strSavePath + " failed: " + e.GetErrorMessage() + "\r\n");
    ShowMessage("The mining session could not be saved to " + strSavePath + ": " + SystemReason(e) +
                ". The file was not changed.");
    return false;
  }
  AppendLog("\r\n");
  AppendLog("Saving " + DataSetTitle(m_pMineData->m_strNamesFile) + " data set\r\n");
  PostCall(this, "OnSessionClean");
  return true;
}

void CVelkorDlg::OnLoadSession() {
  if (m_bModified && !AskToSaveSession(kProceedQuestion)) {
    return;
  }
  const std::optional<std::string> chosen = PromptFileName(FileDialogMode::Open, kSessionFilter);
  if (!chosen) {
    return;
  }
  const std::string& strOpenPath = *chosen;
  std::unique_ptr<CMineData> pLoaded;
  try {
    CDiskFile file(strOpenPath, CDiskFile::modeRead);
    CArchive ar(&file, CArchive::load, 4096);
    CMineData* pRead = nullptr;
    ar >> pRead;
    // Ownership is taken at once, so a later exception frees the object. A file holding no session
    // gives null, which is thrown as an archive error and reported by the handler below like a
    // damaged file.
    pLoaded.reset(pRead);
    if (pLoaded == nullptr) {
      throw CArchiveException(CArchiveException::genericException, "the file holds no session");
    }
  } catch (const CFileException& e) {
    AppendLog("Loading " + strOpenPath + " failed: " + e.GetErrorMessage() + "\r\n");
    ShowMessage("The file " + strOpenPath + " could not be opened: " + SystemReason(e) + ".");
    return;
  } catch (const CArchiveException& e) {
    AppendLog("Loading " + strOpenPath + " failed: " + e.GetErrorMessage() + "\r\n");
    ShowMessage("The file " + strOpenPath +
                " is not a mining session file, or it is damaged. The current session is kept.\n" +
                e.GetErrorMessage());
    return;
  }
  // Only a successful read replaces the session; every failure above returns with the current
  // session kept.
  ReplaceSession(std::move(pLoaded));
  m_openPaths = {m_pMineData->m_strNamesFile, m_pMineData->m_strDataFile,
                 m_pMineData->m_strTestFile};
  AppendLog("\r\n");
  AppendLog("Loading " + strOpenPath + "\r\n");
  AppendLog("Working on " + DataSetTitle(m_pMineData->m_strNamesFile) + " data set\r\n");
  // Refreshes without clearing, so the loaded results stay. The list is then rebuilt from their
  // stored labels in result order, which keeps rows and results aligned.
  Refresh(false);
  EnableGroup(3, m_pMineData->GetResultCount() > 0);
  for (int nItem = 0; nItem < m_pMineData->GetResultCount(); ++nItem) {
    AddListEntry(m_pMineData->GetLabel(nItem), m_pMineData->GetResult(nItem));
  }
  PostCall(this, "OnSessionClean");
}

void CVelkorDlg::ReplaceSession(std::unique_ptr<CMineData> pLoaded) {
  // Those who hold the current session's models and data are told while it
  // is still whole.
  m_pMineData->FreeResults();
  m_pMineData->FreeData();
  // The loaded session gets the hook before it becomes current, so its later changes are reported
  // too.
  pLoaded->SetHook(&m_sessionHook);
  m_pMineData = std::move(pLoaded);
}

}  // namespace velkor
