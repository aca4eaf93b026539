/*
 * Builds the Mine Data page: an algorithm list with Train, Options and Cancel buttons, accuracy
 * figures with a bar, a visualizer button, and a case list with a Classify button. The owning
 * dialog runs the training and hands models back through the Set*Model calls, each of which makes
 * its kind the current one. The page keeps one pointer and one presence flag per kind, and
 * m_nCurrentKind picks which pair the accuracy, visualizer and classify paths use. A subscription
 * to the owner's session hook clears a model's pointer when it is deleted and the data pointers
 * when the data is replaced. Each of these changes ends in UpdateControls, which enables the
 * control groups to match.
 */
#include "client/classificationpage.h"

#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "client/aroptdlg.h"
#include "client/attlistbox.h"
#include "client/dialoglabel.h"
#include "client/dtoptdlg.h"
#include "client/minedata.h"
#include "client/nboptdlg.h"
#include "client/nnoptdlg.h"
#include "client/velkordlg.h"
#include "core/data/data.h"
#include "core/models/ardata.h"
#include "core/models/aroption.h"
#include "core/models/dtoption.h"
#include "core/models/nboption.h"
#include "core/models/nndata.h"
#include "core/models/nnoption.h"
#include "core/models/tcontour.h"
#include "core/naivebayes/bayesdata.h"
#include "core/platform/numbers.h"
#include "core/platform/sinks.h"
#include "dendrisort/treeclassifierinterface.h"
#include "dendrix/treevisualizerinterface.h"
#include "gui/platform/dataexchange.h"
#include "gui/platform/dialogunits.h"
#include "gui/platform/qttext.h"
#include "implicor/rulevisualizerinterface.h"
#include "likelor/likelorinterface.h"
#include "posteron/bayesclassifierinterface.h"
#include "synapsor/nnclassifierinterface.h"
#include "synaptra/nnvisualizerinterface.h"

namespace velkor {

namespace {

constexpr int kAlgorithmID = 1058;
// The methods of the algorithm list, in its order.
constexpr int kMethods[] = {CVelkorDlg::methodDecisionTree, CVelkorDlg::methodNeuralNetwork,
                            CVelkorDlg::methodNaiveBayes, CVelkorDlg::methodRules};
// What the user is told when the current kind's model is missing, by kind.
constexpr const char* kMissingModel[] = {"No Tree!! Asereje!!", "No Neu!! Asereje!!",
                                         "No Bayes!! Asereje!!", "No Rules!! Asereje!!"};

QLabel* AddTitle(QWidget* pParent, int nID, int x, int y, const char* pszText) {
  QLabel* pTitle = AddLabel(pParent, nID, x, y, 120, pszText);
  QFont font = pTitle->font();
  font.setBold(true);
  pTitle->setFont(font);
  return pTitle;
}

QPushButton* AddButton(QWidget* pParent, int nID, int x, int y, int cx, const char* pszText) {
  auto* pButton = AddControl<QPushButton>(pParent, nID, x, y, cx, 14, QString::fromUtf8(pszText));
  // Without auto-default, a focused button does not become the default that Enter presses.
  pButton->setAutoDefault(false);
  return pButton;
}

// Moves one field between an option object and its dialog: into the dialog,
// or back into the options.
template <typename DialogField, typename OptionField>
void Transfer(DialogField& dialogField, OptionField& optionField, bool bBack) {
  if (bBack) {
    optionField = dialogField;
  } else {
    // The cast converts an option's type to the dialog's, e.g. a double confidence of 0.7 into
    // 0.7f. The way back converts implicitly, so an unedited 0.7 returns as about 0.699999988.
    dialogField = static_cast<DialogField>(optionField);
  }
}

// The fields each dialog shows of its options.
void TransferFields(CDTOptDlg& dlg, CDTOption& option, bool bBack) {
  Transfer(dlg.m_fPruningCF, option.m_fPruningCF, bBack);
  Transfer(dlg.m_nMinCases, option.m_nMinCases, bBack);
  Transfer(dlg.m_nVerbosity, option.m_nVerbosity, bBack);
  Transfer(dlg.m_bEvaluateTest, option.m_bEvaluateTest, bBack);
  Transfer(dlg.m_bGainRatio, option.m_bGainRatio, bBack);
}

void TransferFields(CNNOptDlg& dlg, CNNOption& option, bool bBack) {
  Transfer(dlg.m_dLearningRate, option.m_dLearningRate, bBack);
  Transfer(dlg.m_dInertia, option.m_dInertia, bBack);
  Transfer(dlg.m_dErrorBound, option.m_dErrorBound, bBack);
  Transfer(dlg.m_dTrainingError, option.m_dTrainingError, bBack);
}

void TransferFields(CNBOptDlg& dlg, CNBOption& option, bool bBack) {
  Transfer(dlg.m_nMethod, option.m_nMethod, bBack);
  Transfer(dlg.m_nBins, option.m_nBins, bBack);
}

// The dialog holds the confidence in single precision.
void TransferFields(CAROptDlg& dlg, CAROption& option, bool bBack) {
  Transfer(dlg.m_dSupport, option.m_dSupport, bBack);
  Transfer(dlg.m_fConfidence, option.m_dConfidence, bBack);
}

// Runs the option dialog on the options and takes its fields back on OK.
template <typename Dialog, typename Option>
void EditOptions(Option& option) {
  Dialog dlg;
  // A dialog that ends any way other than accepted leaves the options untouched.
  TransferFields(dlg, option, false);
  if (dlg.DoModal() == QDialog::Accepted) {
    TransferFields(dlg, option, true);
  }
}

}  // namespace

// The session hook's two callbacks route a model's deletion to OnModelDeleting and a data
// replacement to OnDataReplacing.
CClassificationPage::CClassificationPage(CVelkorDlg* pOwner)
    : CPropertyPage("Mine Data"),
      m_pOwner(pOwner),
      m_subscription(pOwner->GetSessionHook().Subscribe(
          [this](const CObject* pModel) { OnModelDeleting(pModel); },
          [this] { OnDataReplacing(); })) {
  setFixedSize(DialogSizeToPixels(336, 214));
  QLabel* pAlgorithms = AddTitle(this, 1089, 8, 6, "Algorithms");
  QLabel* pSelect = AddLabel(this, 1090, 8, 20, 70, "Select Algorithm:");
  m_comboAlgorithm = AddControl<QComboBox>(this, kAlgorithmID, 80, 18, 98, 12);
  // The entries' order must match kMethods and the cases of OnOptions, since both use the chosen
  // index directly.
  m_comboAlgorithm->addItems({QStringLiteral("Decision Trees"), QStringLiteral("Neural Networks"),
                              QStringLiteral("Naive Bayes"), QStringLiteral("Association Rules")});
  QPushButton* pTrain = AddButton(this, 1001, 8, 36, 54, "Train");
  QPushButton* pOptions = AddButton(this, 1014, 66, 36, 54, "Options...");
  m_btnCancel = AddButton(this, 1003, 124, 36, 54, "Cancel");
  // Cancel starts disabled and is enabled only by a successful Train.
  m_btnCancel->setEnabled(false);
  // Cancel is left out of the algorithm group, so disabling that group during training keeps
  // Cancel usable.
  m_algorithmGroup = {pTrain, pOptions, m_comboAlgorithm, pAlgorithms, pSelect};

  m_resultGroup.push_back(AddTitle(this, 1066, 8, 60, "Classifier Accuracy"));
  m_wndAccuracy = AddControl<QProgressBar>(this, 1074, 14, 74, 12, 82);
  m_wndAccuracy->setOrientation(Qt::Vertical);
  m_wndAccuracy->setTextVisible(false);
  m_wndAccuracy->setRange(0, 100);
  m_wndAccuracy->setValue(0);
  m_resultGroup.push_back(m_wndAccuracy);
  m_resultGroup.push_back(AddLabel(this, 1075, 30, 74, 30, "100 %"));
  m_resultGroup.push_back(AddLabel(this, 1076, 30, 111, 30, "50 %"));
  m_resultGroup.push_back(AddLabel(this, 1077, 30, 148, 30, "0 %"));
  m_resultGroup.push_back(AddLabel(this, 1078, 66, 84, 66, "Number Tested:"));
  m_resultGroup.push_back(AddLabel(this, 1079, 66, 102, 66, "Number Correct:"));
  m_resultGroup.push_back(AddLabel(this, 1080, 66, 120, 66, "Percent Correct:"));
  m_wndTested = AddFigure(this, 1081, 134, 84, 44, "-");
  m_wndCorrect = AddFigure(this, 1082, 134, 102, 44, "-");
  m_wndPercent = AddFigure(this, 1083, 134, 120, 44, "-");
  m_resultGroup.insert(m_resultGroup.end(), {m_wndTested, m_wndCorrect, m_wndPercent});

  QLabel* pVisualization = AddTitle(this, 1070, 8, 168, "Visualization");
  QPushButton* pVisualize = AddButton(this, 1002, 8, 180, 80, "Invoke Visualizer");
  m_visualizationGroup = {pVisualization, pVisualize};
  // The visualization controls belong to both the result group and their own group. This lets
  // rules turn on the visualizer alone after the results are turned off.
  m_resultGroup.insert(m_resultGroup.end(), {pVisualization, pVisualize});

  m_resultGroup.push_back(AddTitle(this, 1067, 190, 6, "Classification"));
  QLabel* pResult = AddLabel(this, 1068, 190, 18, 138, "Classifier test result:");
  // The result caption is hidden; the hint in the same place shows instead.
  pResult->hide();
  QLabel* pHint =
      AddControl<QLabel>(this, 1069, 190, 18, 138, 16,
                         QStringLiteral("Enter values and click on the button to see the result."));
  pHint->setWordWrap(true);
  m_listAtt = AddControl<CAttListBox>(this, 1071, 190, 36, 138, 150);
  QPushButton* pClassify = AddButton(this, 1063, 274, 190, 54, "Classify");
  m_resultGroup.insert(m_resultGroup.end(), {pResult, pHint, m_listAtt, pClassify});

  connect(pTrain, &QPushButton::clicked, this, &CClassificationPage::OnTrain);
  connect(pOptions, &QPushButton::clicked, this, &CClassificationPage::OnOptions);
  connect(m_btnCancel, &QPushButton::clicked, this, &CClassificationPage::OnCancelLearning);
  connect(pVisualize, &QPushButton::clicked, this, &CClassificationPage::OnInvokeVisualizer);
  connect(pClassify, &QPushButton::clicked, this, &CClassificationPage::OnClassify);
  // With no data yet, this disables both the algorithm and the result groups.
  UpdateControls();
}

CClassificationPage::~CClassificationPage() = default;

void CClassificationPage::DoDataExchange(DataExchange& dx) {
  ExchangeListIndex(dx, kAlgorithmID, m_nAlgorithm);
}

void CClassificationPage::SetData(CData* pTrain, CData* pTest) {
  m_pTrain = pTrain;
  m_pTest = pTest;
  m_listAtt->SetData(pTrain);
  // New data drops every model flag but leaves the pointers and the current kind. Until a new
  // model arrives, the current model reads as missing.
  m_bHasTree = m_bHasBayes = m_bHasNN = m_bHasRules = 0;
  UpdateControls();
}

void CClassificationPage::SetTreeModel(CTContour* pTree) {
  SetModel(pTree, m_pTree, m_bHasTree, kindTree);
}

void CClassificationPage::SetNNModel(CNNData* pNetwork) {
  SetModel(pNetwork, m_pNN, m_bHasNN, kindNN);
}

void CClassificationPage::SetBayesModel(CBayesData* pBayes) {
  SetModel(pBayes, m_pBayes, m_bHasBayes, kindBayes);
}

void CClassificationPage::SetRulesModel(CARData* pRules) {
  SetModel(pRules, m_pRules, m_bHasRules, kindRules);
}

template <typename Model>
void CClassificationPage::SetModel(Model* pModel, Model*& pCurrent, int& bHas, int nKind) {
  pCurrent = pModel;
  bHas = 1;
  // Setting any model makes its kind current, whatever the algorithm list shows.
  m_nCurrentKind = nKind;
  UpdateControls();
}

void CClassificationPage::OnLearningStopped() {
  UpdateControls();
}

// A kind whose flag is off yields null even when its pointer is still set.
CObject* CClassificationPage::GetCurrentModel() const {
  switch (m_nCurrentKind) {
    case kindTree:
      return m_bHasTree ? m_pTree : nullptr;
    case kindNN:
      return m_bHasNN ? m_pNN : nullptr;
    case kindBayes:
      return m_bHasBayes ? m_pBayes : nullptr;
    case kindRules:
      return m_bHasRules ? m_pRules : nullptr;
    default:
      return nullptr;
  }
}

void CClassificationPage::OnModelDeleting(const CObject* pModel) {
  Forget(pModel, m_pTree, m_bHasTree);
  Forget(pModel, m_pNN, m_bHasNN);
  Forget(pModel, m_pBayes, m_bHasBayes);
  Forget(pModel, m_pRules, m_bHasRules);
  UpdateControls();
}

template <typename Model>
void CClassificationPage::Forget(const CObject* pModel, Model*& pCurrent, int& bHas) {
  // Matching is by address, so only the kind holding that very model is cleared. The current kind
  // stays, and UpdateControls then shows it as missing.
  if (pModel == pCurrent) {
    pCurrent = nullptr;
    bHas = 0;
  }
}

void CClassificationPage::OnDataReplacing() {
  m_pTrain = nullptr;
  m_pTest = nullptr;
  // The models are kept; only the data pointers and the case list's rows go.
  m_listAtt->SetData(nullptr);
  UpdateControls();
}

void CClassificationPage::OnTrain() {
  // UpdateData(true) copies the list's selection into m_nAlgorithm.
  UpdateData(true);
  // An index outside the four methods trains nothing.
  if (m_nAlgorithm < 0 || m_nAlgorithm >= static_cast<int>(std::size(kMethods))) {
    return;
  }
  // Only a training that the owner starts enables Cancel and disables the algorithm and result
  // groups. OnLearningStopped later restores them through UpdateControls.
  if (m_pOwner->Train(kMethods[m_nAlgorithm])) {
    m_btnCancel->setEnabled(true);
    EnableGroup(0, false);
  }
}

void CClassificationPage::OnOptions() {
  UpdateData(true);
  const CMineData& session = *m_pOwner->GetMineData();
  // The index follows the list order: trees, networks, Bayes, rules.
  switch (m_nAlgorithm) {
    case 0:
      EditOptions<CDTOptDlg>(*session.GetDTOption());
      break;
    case 1:
      EditOptions<CNNOptDlg>(*session.GetNNOption());
      break;
    case 2:
      EditOptions<CNBOptDlg>(*session.GetNBOption());
      break;
    case 3:
      EditOptions<CAROptDlg>(*session.GetAROption());
      break;
    default:
      break;
  }
}

void CClassificationPage::OnCancelLearning() {
  m_pOwner->CancelLearning();
  // Only Cancel is turned off here; the groups are left as they are.
  m_btnCancel->setEnabled(false);
}

void CClassificationPage::OnInvokeVisualizer() {
  if (!HasCurrentModel()) {
    return;
  }
  switch (m_nCurrentKind) {
    case kindTree:
      CTreeVisualizerInterface().Launch(m_pTree);
      break;
    case kindNN:
      CNNVisualizerInterface().Launch(m_pNN);
      break;
    case kindBayes:
      CLikelorInterface().InvokeVisualizer(m_pBayes);
      break;
    case kindRules: {
      // The rule visualizer is kept by the page, one per press, rather than dropped at the end of
      // the call like the other interfaces.
      auto pVisualizer = std::make_unique<CRuleVisualizerInterface>();
      pVisualizer->Launch(m_pRules->GetRuleData());
      m_ruleVisualizers.push_back(std::move(pVisualizer));
      break;
    }
    default:
      break;
  }
}

void CClassificationPage::OnClassify() {
  // Rules classify nothing.
  if (m_nCurrentKind == kindRules || !HasCurrentModel()) {
    return;
  }
  // Every press builds the case anew from the typed values; the list keeps
  // it until the next one.
  const CInstance* pCase = m_listAtt->GetInstance();
  switch (m_nCurrentKind) {
    case kindTree:
      CTreeClassifierInterface().InvokeClassifier(m_pTree, pCase);
      break;
    case kindNN:
      CNNClassifierInterface().InvokeClassifier(m_pNN, pCase);
      break;
    case kindBayes:
      CBayesClassifierInterface().InvokeClassifier(m_pBayes, pCase);
      break;
    default:
      break;
  }
}

bool CClassificationPage::HasCurrentModel() const {
  // With no kind chosen yet this returns false silently; a chosen kind with no model first shows
  // that kind's message.
  if (m_nCurrentKind == kindNone) {
    return false;
  }
  if (GetCurrentModel() != nullptr) {
    return true;
  }
  // The message is picked from kMissingModel by the current kind's value.
  ShowMessage(kMissingModel[m_nCurrentKind], MessageButtons::Ok, MessageIcon::Exclamation);
  return false;
}

void CClassificationPage::UpdateControls() {
  // Without training data, the algorithm and result groups are both disabled and nothing else is
  // updated.
  if (m_pTrain == nullptr) {
    EnableGroup(0, false);
    return;
  }
  // Group 1 turns on only the algorithm controls; the results follow below as the model allows.
  EnableGroup(1, true);
  if (m_nCurrentKind == kindNone) {
    EnableGroup(2, false);
    return;
  }
  if (GetCurrentModel() == nullptr) {
    EnableGroup(2, false);
    ShowAccuracy(-1, -1);
  } else if (m_nCurrentKind == kindRules) {
    // Rules have no accuracy to show, so the results go off and then the visualization controls
    // come back on.
    EnableGroup(2, false);
    EnableGroup(3, true);
    ShowAccuracy(-1, -1);
  } else {
    EnableGroup(2, true);
    if (m_nCurrentKind == kindTree) {
      // The tree's own count of errors, on the test cases when it was
      // evaluated on them, else on the training cases. A count read from a
      // file may be anything: beyond the range of an int nothing is shown.
      const bool bTested = m_pTree->m_bUnseen != 0;
      const int nTested = bTested ? NumTestCases() : m_pTrain->NumItems();
      // The count is widened to 64 bits before the subtraction; e.g. 100 test cases and 7 test
      // errors give 93. A negative result shows dashes through ShowAccuracy, and a result above
      // INT_MAX is turned into -1 for the same effect.
      const int64_t nCorrect =
          int64_t{nTested} - (bTested ? m_pTree->m_nTestErrors : m_pTree->m_nTrainErrors);
      ShowAccuracy(nCorrect <= INT_MAX ? static_cast<int>(nCorrect) : -1, nTested);
    } else if (m_nCurrentKind == kindNN) {
      // The network and Bayes counts are taken against the test cases, which are 0 when there is
      // no test set.
      ShowAccuracy(m_pNN->m_nCorrect, NumTestCases());
    } else {
      ShowAccuracy(m_pBayes->getCorrectCount(), NumTestCases());
    }
  }
  // Only this path, with data and a current kind, turns Cancel off.
  m_btnCancel->setEnabled(false);
}

int CClassificationPage::NumTestCases() const {
  return m_pTest != nullptr ? m_pTest->NumItems() : 0;
}

void CClassificationPage::EnableGroup(int nGroup, bool bEnable) {
  const auto Enable = [bEnable](const std::vector<QWidget*>& controls) {
    for (QWidget* pControl : controls) {
      pControl->setEnabled(bEnable);
    }
  };
  // Group 0 covers the algorithm and result groups, 1 the algorithm group alone, 2 the result
  // group with its visualization controls, and 3 the visualization controls alone.
  if (nGroup == 0 || nGroup == 1) {
    Enable(m_algorithmGroup);
  }
  if (nGroup == 0 || nGroup == 2) {
    Enable(m_resultGroup);
  }
  if (nGroup == 3) {
    Enable(m_visualizationGroup);
  }
}

void CClassificationPage::ShowAccuracy(int nCorrect, int nTested) {
  // Any negative figure stands for no result: all three figures become "-" and the bar goes to 0.
  if (nCorrect <= -1 || nTested <= -1) {
    for (QLabel* pField : {m_wndCorrect, m_wndTested, m_wndPercent}) {
      pField->setText(QStringLiteral("-"));
    }
    m_wndAccuracy->setValue(0);
    return;
  }
  // Nothing tested is nothing correct.
  const float fPercent =
      nTested > 0 ? static_cast<float>(nCorrect) / static_cast<float>(nTested) * 100 : 0.0f;
  m_wndCorrect->setText(ToQString(FormatInt(nCorrect)));
  m_wndTested->setText(ToQString(FormatInt(nTested)));
  m_wndPercent->setText(ToQString(FormatFixed(fPercent, 2) + " %"));
  // The text shows the percentage as computed, while the bar is clamped to 0 to 100 and truncated,
  // so 99.9 fills 99.
  m_wndAccuracy->setValue(static_cast<int>(std::clamp(fPercent, 0.0f, 100.0f)));
}

}  // namespace velkor
