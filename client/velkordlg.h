#pragma once

#include <QObject>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "client/sessionhook.h"
#include "client/trprgdlg.h"
#include "gui/platform/dialog.h"

class CARData;
class CBayesData;
class CListBox;
class CNNData;
class CObject;
class CPropertySheet;
class CTContour;
class QAction;
class QFrame;
class QKeyEvent;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace velkor {

class CClassificationPage;
class CClient;
class CMineData;
class CRecordsPage;

// The workbench's main window: the menu, the log of events, the connection
// status, the selected attributes, the trained results, and the "Records"
// and "Mine Data" tabs. It owns the mining session, the server connection,
// the tab sheet and its pages. The program ends when it closes.
class CVelkorDlg : public CDialog {
  Q_OBJECT

 public:
  // The learning methods Train takes.
  enum {
    methodNaiveBayes = 1055,
    methodDecisionTree = 1056,
    methodNeuralNetwork = 1057,
    methodRules = 1058
  };

  // Menu commands.
  enum {
    ID_FILE_LOAD_TRAINING_DATA = 57601,
    ID_FILE_LOAD_SESSION = 146,
    ID_FILE_SAVE_SESSION = 147,
    ID_FILE_EXIT = 134,
    ID_CONNECTION_CONNECT = 143,
    ID_HELP_TOPICS = 57670,
    ID_HELP_ABOUT = 162,
  };

  explicit CVelkorDlg(QWidget* pParent = nullptr);
  ~CVelkorDlg() override;

  // Appends a line to the log, the time in front; the text ends with "\r\n".
  void AppendLog(const std::string& strText);
  void SetStatus(bool bConnected, const std::string& strHost);
  // The connection to the host is being made or logs in.
  void ShowConnecting(const std::string& strHost);
  // Switches a group of menu commands and controls: 1 the save command; 2
  // the commands and controls that must rest while a request is out; 3 the
  // controls that delete a result (the result list is emptied first when
  // off).
  void EnableGroup(int nGroup, bool bOn);

  // Store a received model in the session, list it and make it the "Mine
  // Data" tab's current model.
  void AddRawTreeResult(std::unique_ptr<CTContour> pTree);
  void AddPrunedTreeResult(std::unique_ptr<CTContour> pTree);
  void AddNNResult(std::unique_ptr<CNNData> pNetwork);
  void AddBayesResult(std::unique_ptr<CBayesData> pBayes);
  void AddRulesResult(std::unique_ptr<CARData> pRules);

  CMineData* GetMineData() const { return m_pMineData.get(); }
  // Tells whoever holds session data when it is about to go.
  CSessionHook& GetSessionHook() { return m_sessionHook; }
  CClient* GetClient() const { return m_pClient.get(); }
  CRecordsPage* GetRecordsPage() const { return m_pRecordsPage.get(); }
  CClassificationPage* GetMinePage() const { return m_pMinePage.get(); }
  bool IsModified() const { return m_bModified != 0; }

  // Asks the save question with Yes, No and Cancel. True when the command
  // that asked may go on: No, or Yes and the session was saved.
  bool AskToSaveSession(const std::string& strQuestion);

  // The server connection.
  void OnConnect();
  void Connect();
  bool CanTrain();
  // Sends a learning request for the method; true when it is going out, or
  // waits for the connection to be made and the login to be accepted.
  bool Train(int nMethod);
  void CancelLearning();
  // A learning request is out (or waits for the connection).
  bool IsLearning() const { return m_bLearning; }
  // What to try when the server stops the last request sent without being
  // asked to: the advice fits the request's method.
  std::string GetStoppedAdvice() const;
  void OnLearningFinished();
  void OnLearningStopped();
  // A reply could not be read or used: a request out waits no longer.
  void OnReplyFailed();
  // Discards the connection without telling the server; it is destroyed
  // once the notification running now has returned.
  void DeleteConnection();

  // The session and data commands.
  void OnLoadTrainingData();
  void OnLoadSession();
  // True when the session was saved.
  bool OnSaveSession();
  // Reads the three files into new data sets that replace the session's
  // data. A names or data file that fails, or memory running out while
  // reading, leaves the session as it was; a test file that fails leaves the
  // training set with a test set of its schema and no cases.
  bool ReadData(const std::string& strNamesPath, const std::string& strDataPath,
                const std::string& strTestPath);
  // For tests: runs as each data file starts to be read, given its path, and
  // may throw what reading throws; empty for none.
  static void SetReadHookForTesting(std::function<void(const std::string&)> hook);
  // Rebuilds what depends on the data and the selection.
  void Refresh(bool bClearResults);
  void RefreshRecordsPage();
  void UpdateMinePage();

 public slots:
  void OnSessionModified();
  void OnSessionClean();
  void OnFileExit();
  void OnSelchangeTrainedData();
  void OnDeleteResult();

 protected:
  void DoDataExchange(DataExchange& dx) override;
  bool OnInitDialog() override;
  // Enter, Escape and the close box end the program as Exit does; Enter in
  // a list or a field only ends the edit.
  void OnOK() override;
  void OnCancel() override;
  void keyPressEvent(QKeyEvent* pEvent) override;
  void changeEvent(QEvent* pEvent) override;

 private:
  void CreateControls();
  void CreateMenu();
  void CreateTabSheet();
  template <typename Model>
  void StoreResult(std::unique_ptr<Model> pModel, const char* pszLabel, const char* pszTag,
                   void (CClassificationPage::*setModel)(Model*));
  void AddListEntry(const std::string& strEntry, const CObject* pModel);
  void RemoveListEntry(const CObject* pModel);
  // Takes a loaded session in place of the current one.
  void ReplaceSession(std::unique_ptr<CMineData> pLoaded);
  void ScrollLogToEnd();

  CSessionHook m_sessionHook;
  CSessionHook::CSubscription m_listSubscription;
  std::unique_ptr<CPropertySheet> m_pSheet;
  std::unique_ptr<CRecordsPage> m_pRecordsPage;
  std::unique_ptr<CClassificationPage> m_pMinePage;
  std::unique_ptr<CMineData> m_pMineData;
  std::unique_ptr<CClient> m_pClient;
  CTrPrgDlg m_dlgProgress;
  std::map<int, QAction*> m_commands;
  // The names, data and test paths the open-files dialog offers: those last
  // typed there, or those of the session last loaded.
  std::array<std::string, 3> m_openPaths;
  QFrame* m_wndFrame = nullptr;
  std::string m_strLog;
  QPlainTextEdit* m_editLog = nullptr;
  CListBox* m_listSelected = nullptr;
  CListBox* m_listTrained = nullptr;
  QLabel* m_wndDeleteHint = nullptr;
  QPushButton* m_btnDelete = nullptr;
  std::string m_strIP;
  std::string m_strPort;
  std::string m_strStatus = "Disconnect";
  int m_bModified = 0;
  bool m_bLearning = false;
  int m_nRequestMethod = 0;  // of the last request sent
};

}  // namespace velkor
