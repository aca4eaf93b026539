#pragma once

#include <memory>
#include <vector>

#include "client/sessionhook.h"
#include "gui/platform/propertypage.h"

class CARData;
class CBayesData;
class CData;
class CNNData;
class CObject;
class CRuleVisualizerInterface;
class CTContour;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace velkor {

class CAttListBox;
class CVelkorDlg;

// The "Mine Data" tab: the choice of learning method with its options,
// "Train" and "Cancel", the accuracy of the model current on the page, and
// the list in which the user types a case to classify with it. The page
// never owns a model: the session does, and the page forgets a model the
// session is about to delete and the data sets it is about to replace.
class CClassificationPage : public CPropertyPage {
  Q_OBJECT

 public:
  // Kinds of the current model.
  enum { kindNone = -1, kindTree = 0, kindNN = 1, kindBayes = 2, kindRules = 3 };

  explicit CClassificationPage(CVelkorDlg* pOwner);
  // Closes every rule sheet the page opened.
  ~CClassificationPage() override;

  // Takes the session's projected sets; the models given before no longer
  // count until they are given again.
  void SetData(CData* pTrain, CData* pTest);
  // Each makes the model the page's current model of its kind.
  void SetTreeModel(CTContour* pTree);
  void SetNNModel(CNNData* pNetwork);
  void SetBayesModel(CBayesData* pBayes);
  void SetRulesModel(CARData* pRules);
  void OnLearningStopped();

  int GetCurrentKind() const { return m_nCurrentKind; }
  // The model of the current kind, when one was given since the last
  // SetData and still exists; null otherwise.
  CObject* GetCurrentModel() const;

 public slots:
  void OnTrain();
  void OnOptions();
  void OnCancelLearning();
  void OnInvokeVisualizer();
  void OnClassify();

 protected:
  void DoDataExchange(DataExchange& dx) override;

 private:
  template <typename Model>
  void SetModel(Model* pModel, Model*& pCurrent, int& bHas, int nKind);
  void OnModelDeleting(const CObject* pModel);
  // Drops the model of a kind when it is the one about to be deleted.
  template <typename Model>
  static void Forget(const CObject* pModel, Model*& pCurrent, int& bHas);
  void OnDataReplacing();
  // Whether the model of the current kind is there; when it is not, the
  // user is told so.
  bool HasCurrentModel() const;
  void UpdateControls();
  // Group 1 the method and its buttons, 2 the accuracy, visualization and
  // classification, 3 the visualization only, 0 both 1 and 2.
  void EnableGroup(int nGroup, bool bEnable);
  // Shows the share of cases classified correctly; -1 in either shows none.
  void ShowAccuracy(int nCorrect, int nTested);
  int NumTestCases() const;

  CVelkorDlg* m_pOwner;
  CData* m_pTrain = nullptr;
  CData* m_pTest = nullptr;
  int m_bHasTree = 0;
  int m_bHasBayes = 0;
  int m_bHasNN = 0;
  int m_bHasRules = 0;
  int m_nAlgorithm = 0;
  int m_nCurrentKind = kindNone;
  CTContour* m_pTree = nullptr;
  CBayesData* m_pBayes = nullptr;
  CNNData* m_pNN = nullptr;
  CARData* m_pRules = nullptr;
  // One per "Invoke Visualizer" on rules, each with the sheets it opened;
  // they show what they read at that moment, whatever becomes of the model.
  std::vector<std::unique_ptr<CRuleVisualizerInterface>> m_ruleVisualizers;

  QComboBox* m_comboAlgorithm;
  QPushButton* m_btnCancel;
  QProgressBar* m_wndAccuracy;
  QLabel* m_wndTested;
  QLabel* m_wndCorrect;
  QLabel* m_wndPercent;
  CAttListBox* m_listAtt;
  std::vector<QWidget*> m_algorithmGroup;
  std::vector<QWidget*> m_resultGroup;
  std::vector<QWidget*> m_visualizationGroup;
  CSessionHook::CSubscription m_subscription;
};

}  // namespace velkor
