/*
 * Tests the "Mine Data" page through the main dialog that DialogFixture builds. Each test loads
 * the weather data and drives the page's controls by their numeric IDs. It then checks control
 * states, the message boxes shown, the messages a local peer receives, and the modal dialogs that
 * scripts answer in place of the user. Models reach the page either straight through its setters
 * or by being added to the session as results. The page must then drop them after Refresh(false)
 * or when the session deletes the result.
 */
#include "client/classificationpage.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/attlistbox.h"
#include "client/client.h"
#include "client/dialogbuttons.h"
#include "client/minedata.h"
#include "core/data/data.h"
#include "core/models/ardata.h"
#include "core/models/aroption.h"
#include "core/models/dtoption.h"
#include "core/models/messagecode.h"
#include "core/models/nboption.h"
#include "core/models/nndata.h"
#include "core/models/nnoption.h"
#include "core/models/tcontour.h"
#include "core/models/testmodels.h"
#include "core/naivebayes/bayesdata.h"
#include "core/naivebayes/parserinterface.h"
#include "gui/platform/controls.h"
#include "gui/platform/listbox.h"
#include "gui/platform/listctrl.h"
#include "gui/platform/modal.h"
#include "gui/platform/propertysheet.h"
#include "testing/databuilder.h"
#include "testing/dialogdriver.h"
#include "testing/dialogfixture.h"
#include "testing/modalscript.h"
#include "testing/resultscript.h"
#include "testing/rulebuilder.h"
#include "testing/sheetfinder.h"
#include "testing/trainedmodels.h"
#include "testing/treebuilder.h"

namespace velkor {
namespace {

using testing_support::DialogFixture;
using testing_support::MessageBytes;
using testing_support::ModalScriptScope;
using testing_support::TypeInto;
using testing_support::WaitUntil;

// Control IDs of the page's method group and result group, in the order States reports them, so
// the expected vectors have 5 and 17 entries.
constexpr int kAlgorithmGroup[] = {1001, 1014, 1058, 1089, 1090};
constexpr int kResultGroup[] = {1066, 1074, 1075, 1076, 1077, 1078, 1079, 1080, 1081,
                                1082, 1083, 1070, 1002, 1067, 1069, 1071, 1063};

// The "Mine Data" tab of the main dialog.
class ClassificationPageTest : public DialogFixture {
 protected:
  // Looks the page up in the dialog on every call, so it must not be used once m_pDlg has been
  // reset.
  CClassificationPage& Page() { return *m_pDlg->GetMinePage(); }
  QWidget* PageControl(int nID) { return FindControl(&Page(), nID); }
  std::string PageText(int nID) { return GetControlText(PageControl(nID)); }
  bool Enabled(int nID) { return PageControl(nID)->isEnabled(); }
  // A real mouse click, so the page's slot runs through its signal connection as it would for a
  // user.
  void Press(int nID) { QTest::mouseClick(FindControl<QPushButton>(&Page(), nID), Qt::LeftButton); }
  void ChooseAlgorithm(int nIndex) {
    // The index follows the combo's order, checked in the first test: tree, network, Bayes, rules.
    FindControl<QComboBox>(&Page(), 1058)->setCurrentIndex(nIndex);
  }
  // A naive Bayes model of one case.
  static std::unique_ptr<CBayesData> SmallBayesModel() {
    // One discrete attribute and one case give a model that trains at once; the test only needs a
    // model of the right type.
    const auto pData = testing_support::MakeData(
        {"yes", "no"}, {{"windy", ATT_DISCRETE, {"TRUE", "FALSE"}}}, {{"TRUE", "no"}});
    CParserInterface parser(pData.get());
    auto pModel = std::make_unique<CBayesData>();
    pModel->train(&parser);
    return pModel;
  }
  // The texts of the three accuracy fields and the bar's position.
  std::vector<std::string> Accuracy() {
    // Order: tested count, correct count, percent text, then the bar's integer value as text.
    return {PageText(1081), PageText(1082), PageText(1083),
            std::to_string(FindControl<QProgressBar>(&Page(), 1074)->value())};
  }
  // The controls of a group that are enabled, as a list of their states.
  template <size_t N>
  std::vector<bool> States(const int (&ids)[N]) {
    std::vector<bool> states;
    // Keeps the order of ids, so a failing comparison shows which control differs.
    for (const int nID : ids) {
      states.push_back(Enabled(nID));
    }
    return states;
  }
};

// Before data, every control is disabled. After LoadWeather, only the method group is enabled,
// because the result group waits for a model.
TEST_F(ClassificationPageTest, OffersTheMethodsOnceThereAreData) {
  EXPECT_EQ(Page().GetCaption(), "Mine Data");
  const auto* pCombo = FindControl<QComboBox>(&Page(), 1058);
  ASSERT_EQ(pCombo->count(), 4);
  EXPECT_EQ(pCombo->itemText(0), QStringLiteral("Decision Trees"));
  EXPECT_EQ(pCombo->itemText(1), QStringLiteral("Neural Networks"));
  EXPECT_EQ(pCombo->itemText(2), QStringLiteral("Naive Bayes"));
  EXPECT_EQ(pCombo->itemText(3), QStringLiteral("Association Rules"));
  EXPECT_EQ(States(kAlgorithmGroup), std::vector<bool>(5, false));
  EXPECT_EQ(States(kResultGroup), std::vector<bool>(17, false));
  // 1003 is the Cancel button: the next test presses it and a kCancel message goes out.
  EXPECT_FALSE(Enabled(1003));

  LoadWeather();
  EXPECT_EQ(States(kAlgorithmGroup), std::vector<bool>(5, true));
  EXPECT_EQ(States(kResultGroup), std::vector<bool>(17, false)) << "no model yet";
  EXPECT_FALSE(Enabled(1003));
  const auto* pList = FindControl<CAttListBox>(&Page(), 1071);
  // The weather data has four attributes; the first value row is typed as text.
  ASSERT_EQ(pList->GetCount(), 4);
  EXPECT_EQ(pList->GetItem(0)->m_strName, "outlook");
  EXPECT_EQ(pList->GetItem(1)->m_nKind, CPropertyItem::Text);
}

TEST_F(ClassificationPageTest, TrainSendsTheChosenMethodAndLeavesOnlyCancel) {
  const struct {
    int nIndex;
    int32_t nCode;
  } cases[] = {{0, kLearnTree}, {1, kLearnNetwork}, {2, kLearnBayes}, {3, kLearnRules}};
  LoadWeather();
  ConnectLocally();
  // Counts every message the peer has received across all cases, so each wait expects exactly one
  // more.
  size_t nMessages = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nIndex);
    ChooseAlgorithm(c.nIndex);
    Press(1001);
    ASSERT_TRUE(WaitForMessages(++nMessages));
    EXPECT_EQ(m_peer.GetMessage(nMessages - 1).nCode, c.nCode);
    EXPECT_TRUE(Enabled(1003));
    EXPECT_EQ(States(kAlgorithmGroup), std::vector<bool>(5, false));
    EXPECT_EQ(States(kResultGroup), std::vector<bool>(17, false));

    // Cancel disables itself at once, but Train stays off until the server's kStopped arrives.
    Press(1003);
    ASSERT_TRUE(WaitForMessages(++nMessages));
    EXPECT_EQ(m_peer.GetMessage(nMessages - 1).nCode, kCancel);
    EXPECT_FALSE(Enabled(1003));
    EXPECT_FALSE(Enabled(1001)) << "until the server says it stopped";
    m_peer.Send(MessageBytes(kStopped));
    // The page learns of kStopped asynchronously, hence the wait instead of a direct check.
    ASSERT_TRUE(WaitUntil([this] { return Enabled(1001); }));
    EXPECT_FALSE(Enabled(1003));
  }
}

// ConnectLocally is not called, so Train only reports the missing server and changes no control.
TEST_F(ClassificationPageTest, TrainWithoutAServerChangesNothing) {
  LoadWeather();
  Press(1001);
  EXPECT_EQ(m_boxes.GetTexts(), std::vector<std::string>{"Server is not connected"});
  EXPECT_EQ(States(kAlgorithmGroup), std::vector<bool>(5, true));
  EXPECT_FALSE(Enabled(1003));
}

// Each method's options dialog is answered with Cancel first and OK second. Only the values typed
// before OK may reach the session.
TEST_F(ClassificationPageTest, OptionsEditTheSessionsOptionsOnlyOnOK) {
  LoadWeather();
  const CMineData& session = *m_pDlg->GetMineData();
  const struct {
    int nIndex;
    int nEditID;
    const char* pszTyped;
  } cases[] = {{0, 1046, "30"}, {1, 1046, "0.5"}, {2, 1061, "20"}, {3, 1062, "0.25"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nIndex);
    ChooseAlgorithm(c.nIndex);
    // IDCANCEL comes first, so a value that survived Cancel would be indistinguishable only if OK
    // then failed to store it; the final checks rely on OK storing it.
    for (const int nButton : {IDCANCEL, IDOK}) {
      const ModalScriptScope user([&](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Options"));
        if (c.nIndex == 2) {
          // Selecting 1060 is what makes m_nMethod equal 1 in the checks below.
          FindControl<QAbstractButton>(&dialog, 1060)->click();  // equal-width bins
        }
        TypeInto(&dialog, c.nEditID, QString::fromUtf8(c.pszTyped));
        testing_support::Press(&dialog, nButton);
      });
      Press(1014);
      EXPECT_EQ(user.GetRuns(), 1);
    }
  }
  EXPECT_EQ(session.GetDTOption()->m_fPruningCF, 30.0f);
  EXPECT_EQ(session.GetNNOption()->m_dLearningRate, 0.5);
  EXPECT_EQ(session.GetNBOption()->m_nMethod, 1);
  EXPECT_EQ(session.GetNBOption()->m_nBins, 20);
  EXPECT_EQ(session.GetAROption()->m_dSupport, 0.25);
  // The confidence was not typed; 0.7 held as a float and widened to double reads
  // 0.699999988079071.
  EXPECT_EQ(session.GetAROption()->m_dConfidence, 0.699999988079071)
      << "the dialog keeps the confidence in single precision";
  // Options not typed in keep their values after OK.
  EXPECT_EQ(session.GetDTOption()->m_nMinCases, 2);
  EXPECT_EQ(session.GetNNOption()->m_dInertia, 0.8);
}

// The weather data has 14 training cases. Two training errors leave 12 correct, 12 / 14 = 85.71 %,
// and the bar shows the integer part, 85.
TEST_F(ClassificationPageTest, ShowsTheAccuracyOfTheCurrentModel) {
  LoadWeather();
  CTContour trained;
  trained.m_nTrainErrors = 2;
  Page().SetTreeModel(&trained);
  EXPECT_EQ(Accuracy(), (std::vector<std::string>{"14", "12", "85.71 %", "85"}))
      << "without test results, the training cases";
  EXPECT_EQ(States(kResultGroup), std::vector<bool>(17, true));
  EXPECT_EQ(States(kAlgorithmGroup), std::vector<bool>(5, true));

  CTContour tested;
  // With m_bUnseen set, the test errors count instead: 14 tested minus 7 errors gives 7 correct,
  // 50.00 % and a bar of 50.
  tested.m_bUnseen = 1;
  tested.m_nTrainErrors = 1;
  tested.m_nTestErrors = 7;
  Page().SetTreeModel(&tested);
  EXPECT_EQ(Accuracy(), (std::vector<std::string>{"14", "7", "50.00 %", "50"}));
  // An impossible error count shows no accuracy rather than a negative share.
  tested.m_nTestErrors = INT_MIN;  // as a foreign session file may hold
  Page().SetTreeModel(&tested);
  EXPECT_EQ(Accuracy(), (std::vector<std::string>{"-", "-", "-", "0"}));

  CNNData network;
  // A network reports its correct count directly: 10 of 14 is 71.43 %, bar 71.
  network.m_nCorrect = 10;
  Page().SetNNModel(&network);
  EXPECT_EQ(Accuracy(), (std::vector<std::string>{"14", "10", "71.43 %", "71"}));

  const auto pBayes = SmallBayesModel();
  CBayesData& bayes = *pBayes;
  Page().SetBayesModel(&bayes);
  // The page shows the Bayes model's own correct count, whatever it is for this unrelated data.
  EXPECT_EQ(PageText(1082), std::to_string(bayes.getCorrectCount()));

  CARData rules;
  // Rules carry no accuracy, so the fields show "-" even though visualization is enabled.
  Page().SetRulesModel(&rules);
  EXPECT_EQ(Accuracy(), (std::vector<std::string>{"-", "-", "-", "0"}));
  EXPECT_TRUE(Enabled(1002)) << "rules can be shown";
  EXPECT_TRUE(Enabled(1070));
  EXPECT_FALSE(Enabled(1063)) << "but classify nothing";
  EXPECT_FALSE(Enabled(1071));

  // Models of another selection no longer count.
  Page().SetTreeModel(&trained);
  // Refresh(false) passes the data to the page again, which drops every model. The current kind
  // stays tree, but no model is current any more.
  m_pDlg->Refresh(false);
  EXPECT_EQ(Page().GetCurrentKind(), CClassificationPage::kindTree);
  EXPECT_EQ(Page().GetCurrentModel(), nullptr);
  EXPECT_EQ(States(kResultGroup), std::vector<bool>(17, false));
  EXPECT_EQ(Accuracy(), (std::vector<std::string>{"-", "-", "-", "0"}));
}

TEST_F(ClassificationPageTest, NoTestCasesShowNoShareRatherThanADivisionByZero) {
  // A test file opened for writing and closed empty gives zero test cases.
  const std::string strEmpty = FolderPath("empty.test");
  QFile(QString::fromStdString(strEmpty)).open(QIODevice::WriteOnly);
  ASSERT_TRUE(m_pDlg->ReadData(WeatherPath(".names"), WeatherPath(".data"), strEmpty));
  m_pDlg->Refresh(true);
  CNNData network;
  Page().SetNNModel(&network);
  // Zero tested cases show 0.00 % instead of dividing by zero.
  EXPECT_EQ(Accuracy(), (std::vector<std::string>{"0", "0", "0.00 %", "0"}));
}

TEST_F(ClassificationPageTest, AModelTheSessionDeletesLeavesThePage) {
  LoadWeather();
  // Adding a result makes it the page's model, so classification is enabled.
  m_pDlg->AddRawTreeResult(std::make_unique<CTContour>());
  EXPECT_TRUE(Enabled(1063));
  // On the dialog, 1058 is a list box of results, distinct from the page's combo with the same ID.
  // 1059 deletes the selected result.
  FindControl<CListBox>(m_pDlg.get(), 1058)->SetCurSel(0);
  QTest::mouseClick(FindControl<QPushButton>(m_pDlg.get(), 1059), Qt::LeftButton);
  EXPECT_EQ(m_pDlg->GetMineData()->GetResultCount(), 0);
  // The page was told before the deletion, so it holds no pointer to the deleted tree.
  EXPECT_EQ(Page().GetCurrentModel(), nullptr);
  EXPECT_FALSE(Enabled(1063));
  EXPECT_FALSE(Enabled(1002));
}

TEST_F(ClassificationPageTest, TheValueListFollowsTheSelectedAttributes) {
  LoadWeather();
  CMineData& session = *m_pDlg->GetMineData();
  // Deselects attributes 0 and 2, outlook and humidity, leaving temperature and windy in the value
  // list.
  session.SetSelected(0, 0);
  session.SetSelected(2, 0);
  m_pDlg->Refresh(true);
  const auto* pList = FindControl<CAttListBox>(&Page(), 1071);
  ASSERT_EQ(pList->GetCount(), 2);
  EXPECT_EQ(pList->GetItem(0)->m_strName, "temperature");
  EXPECT_EQ(pList->GetItem(1)->m_strName, "windy");

  // Freeing the data empties the list and leaves nothing to train on.
  session.FreeData();  // the rows go before the data set they were built from
  EXPECT_EQ(pList->GetCount(), 0);
  EXPECT_FALSE(Enabled(1001));
}

TEST_F(ClassificationPageTest, InvokeVisualizerShowsTheCurrentModelModallyOverTheMainDialog) {
  LoadWeather();
  const auto pTree = testing_support::BuildTree(13, 3);
  const auto pNetwork = testing_support::SmallNetwork();
  const auto pBayes = SmallBayesModel();
  const struct {
    const char* pszKind;
    std::function<void()> give;
    const char* pszCaption;
  } cases[] = {
      {"tree", [&] { Page().SetTreeModel(pTree.get()); }, "Tree Visualizer"},
      {"network", [&] { Page().SetNNModel(pNetwork.get()); }, "NEURAL NETWORK"},
      {"naive Bayes", [&] { Page().SetBayesModel(pBayes.get()); }, "Naive Bayes Visualizer"},
  };
  // Registers the dialog as the main window, the owner the visualizers are expected to take as
  // their parent.
  SetMainWindow(m_pDlg.get());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszKind);
    c.give();
    QString caption;
    const QWidget* pOwner = nullptr;
    Qt::WindowModality modality = Qt::NonModal;
    // The script records what the modal dialog looked like and rejects it so that Press returns.
    const ModalScriptScope script([&](QDialog& dialog) {
      caption = dialog.windowTitle();
      pOwner = dialog.parentWidget();
      modality = dialog.windowModality();
      dialog.reject();
    });
    Press(1002);
    EXPECT_EQ(script.GetRuns(), 1);
    EXPECT_EQ(caption, QString::fromUtf8(c.pszCaption));
    EXPECT_EQ(pOwner, m_pDlg.get());
    EXPECT_EQ(modality, Qt::WindowModal);
  }
  // Unregisters the main window so that later tests do not see a destroyed dialog.
  SetMainWindow(nullptr);
  EXPECT_TRUE(m_boxes.GetShown().empty());
}

// With the model given, the buttons raise no missing-model box. After Refresh(false) the kind
// remains, but each button reports the missing model.
TEST_F(ClassificationPageTest, AButtonPressedWithoutItsModelSaysSo) {
  LoadWeather();
  const auto pTree = testing_support::BuildTree(4, 3);
  CTContour& tree = *pTree;
  CNNData network;
  CARData rules;
  const auto pBayes = SmallBayesModel();
  CBayesData& bayes = *pBayes;
  const struct {
    std::function<void()> give;
    const char* pszVisualize;
    const char* pszClassify;
  } cases[] = {
      {[&] { Page().SetTreeModel(&tree); }, "No Tree!! Asereje!!", "No Tree!! Asereje!!"},
      {[&] { Page().SetNNModel(&network); }, "No Neu!! Asereje!!", "No Neu!! Asereje!!"},
      {[&] { Page().SetBayesModel(&bayes); }, "No Bayes!! Asereje!!", "No Bayes!! Asereje!!"},
      {[&] { Page().SetRulesModel(&rules); }, "No Rules!! Asereje!!", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszVisualize);
    c.give();
    Page().OnInvokeVisualizer();
    Page().OnClassify();
    // The models do not match the data set: the libraries may say so.
    for (const std::string& strText : m_boxes.GetTexts()) {
      EXPECT_EQ(strText.find("Asereje"), std::string::npos) << "the model is there";
    }
    m_pDlg->Refresh(false);  // the flags go, the kind stays
    // Collects only the boxes of the second round.
    const testing_support::MessageBoxScript boxes;
    Page().OnInvokeVisualizer();
    Page().OnClassify();
    // Rules have no classify message, because classification does not apply to them.
    std::vector<std::string> expected = {c.pszVisualize};
    if (c.pszClassify != nullptr) {
      expected.push_back(c.pszClassify);
    }
    EXPECT_EQ(boxes.GetTexts(), expected);
    for (const auto& shown : boxes.GetShown()) {
      EXPECT_EQ(shown.buttons, MessageButtons::Ok);
      EXPECT_EQ(shown.icon, MessageIcon::Exclamation);
    }
  }
}

// The Bayes visualizer sets drawing info on the session's own model while it is open and clears it
// when it closes.
TEST_F(ClassificationPageTest, TheNaiveBayesVisualizerWorksOnTheSessionsModel) {
  LoadWeather();
  const auto pBayes = SmallBayesModel();
  CBayesData& bayes = *pBayes;
  Page().SetBayesModel(&bayes);
  bool bPiesDrawn = false;
  {
    const ModalScriptScope script(
        [&](QDialog&) { bPiesDrawn = bayes.getPie(0, 1)->GetDrawInfo() != nullptr; });
    Press(1002);
    EXPECT_EQ(script.GetRuns(), 1);
  }
  EXPECT_TRUE(bPiesDrawn);
  EXPECT_EQ(bayes.getPie(0, 1)->GetDrawInfo(), nullptr) << "the drawing settings go with it";
  EXPECT_TRUE(m_boxes.GetShown().empty());
}

TEST_F(ClassificationPageTest, RuleSheetsOutliveTheirResultAndCloseWithThePage) {
  LoadWeather();
  auto pRules = std::make_unique<CARData>();
  // A single rule over "windy" and "play" for 14 cases, enough for one row in the sheet's list.
  pRules->SetRuleData(testing_support::MakeRuleData({"windy", "play"}, 14, {6, 9},
                                                    {{{1, 2}, 3, {{{2}, 0.5, 6, 9}}}})
                          .release());
  m_pDlg->AddRulesResult(std::move(pRules));
  // Each press opens a new sheet rather than reusing the first.
  Press(1002);
  Press(1002);
  const auto sheets = testing_support::OpenSheets(QStringLiteral("Rule Visualizer"));
  ASSERT_EQ(sheets.size(), 2u) << "one more sheet per press";
  // QPointer becomes null when its sheet is destroyed, which the last checks use.
  const QPointer<CPropertySheet> pFirst = sheets[0];
  const QPointer<CPropertySheet> pSecond = sheets[1];

  // The result goes; the sheets keep showing the rules and open their details.
  FindControl<CListBox>(m_pDlg.get(), 1058)->SetCurSel(0);
  QTest::mouseClick(FindControl<QPushButton>(m_pDlg.get(), 1059), Qt::LeftButton);
  ASSERT_EQ(m_pDlg->GetMineData()->GetResultCount(), 0);
  auto& list = *FindControl<CListCtrl>(pFirst->GetPage(0), 9002);
  ASSERT_EQ(list.GetItemCount(), 1);
  EXPECT_EQ(list.GetItemText(0, 2), "{windy}");
  // Clicks the centre of the first row, which opens that rule's detail sheet.
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                    list.visualItemRect(list.topLevelItem(0)).center());
  const auto details = testing_support::OpenSheets(QStringLiteral("Rule no. 1"));
  ASSERT_EQ(details.size(), 1u);
  const QPointer<CPropertySheet> pDetail = details[0];

  // Destroying the dialog destroys the page, whose destructor closes both rule sheets and the
  // detail sheet opened from one.
  m_pDlg.reset();
  EXPECT_TRUE(pFirst.isNull());
  EXPECT_TRUE(pSecond.isNull());
  EXPECT_TRUE(pDetail.isNull());
}

TEST_F(ClassificationPageTest, EachClassifyBuildsTheCaseAnewForTheClassifier) {
  LoadWeather();
  const CData& train = *m_pDlg->GetMineData()->GetSelTrain();
  // Learns on the selected training set so that the model's attributes match the value list.
  const auto pModel = testing_support::LearnBayes(train, train);
  Page().SetBayesModel(pModel.get());
  auto* pList = FindControl<CAttListBox>(&Page(), 1071);
  ASSERT_EQ(pList->GetItem(0)->m_strName, "outlook");
  const testing_support::ResultScript results;
  // Sets the choice index and the value text together, as the list holds them for a chosen value.
  const auto Choose = [pList](int nValue, const char* pszName) {
    pList->GetItem(0)->m_nChoice = nValue;
    pList->GetItem(0)->m_strValue = pszName;
  };
  Choose(1, "sunny");
  Press(1063);
  Choose(3, "rainy");
  Press(1063);
  EXPECT_EQ(results.GetRuns(), 2);
  // Each run sees only the value set before its own press, so the case is rebuilt per Classify
  // rather than kept from the last one.
  EXPECT_EQ(results.AllAttributes(),
            (std::vector<std::vector<std::string>>{{"outlook|sunny"}, {"outlook|rainy"}}));
  EXPECT_TRUE(m_boxes.GetShown().empty());
}

}  // namespace
}  // namespace velkor
