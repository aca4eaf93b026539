#pragma once

#include <memory>
#include <string>
#include <vector>

#include "client/sessionhook.h"
#include "gui/platform/propertypage.h"

class CData;
class CListBox;
class CListCtrl;
class CPropertySheet;
class QLabel;
class QPushButton;

namespace velkor {

class CClassPage;
class CMineData;
class CVelkorDlg;

// The "Records" tab: the data set's name, files and counts, its classes,
// and its attributes with a check box each. The check boxes are the
// session's attribute selection, applied by "Update Attributes". "Class
// Histogram" opens one more sheet with the class distribution each time;
// the sheets live as long as the page.
class CRecordsPage : public CPropertyPage {
  Q_OBJECT

 public:
  CRecordsPage();
  ~CRecordsPage() override;

  // Takes the session's data sets as read; the page keeps them until the
  // session is about to replace them.
  void SetData(CVelkorDlg* pOwner, CData* pTrain, CData* pTest);
  void ShowFileNames();
  // Shows the counts and fills both lists.
  void ShowCounts();
  // Enables the tab's controls when on and data are present, else disables them.
  void UpdateControls(bool bOn);

 public slots:
  void OnUpdateAttributes();
  void OnClassHistogram();
  void OnAttributeHistogram();

 protected:
  void DoDataExchange(DataExchange& dx) override;
  bool OnInitDialog() override;

 private:
  CMineData* Session() const;
  void FillAttributeList();
  void ShowPath(QLabel* pStatic, const std::string& strPath);

  CData* m_pTrain = nullptr;
  CData* m_pTest = nullptr;
  // Declared before the sheets, so that every sheet goes before its page.
  std::vector<std::unique_ptr<CClassPage>> m_classPages;
  std::vector<std::unique_ptr<CPropertySheet>> m_sheets;
  CVelkorDlg* m_pOwner = nullptr;
  CSessionHook::CSubscription m_subscription;

  CListBox* m_listClasses;
  CListCtrl* m_listAttributes;
  std::vector<QWidget*> m_controls;  // the nine that UpdateControls switches
  QLabel* m_wndName;
  QLabel* m_wndNamesPath;
  QLabel* m_wndDataPath;
  QLabel* m_wndTestPath;

  int m_nClasses = 0;
  int m_nAttributes = 0;
  int m_nTrainCases = 0;
  int m_nTestCases = 0;
  int m_nIgnore = 0;
  int m_nDiscrete = 0;
  int m_nContinuous = 0;
};

}  // namespace velkor
