// The workbench's own connection against the real server: the main dialog,
// offscreen, connects to a server on a free loopback port and learns every
// method through it, as a user of the workbench would.

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <numeric>

#include "client/attlistbox.h"
#include "client/classificationpage.h"
#include "client/client.h"
#include "client/minedata.h"
#include "client/velkordlg.h"
#include "core/data/data.h"
#include "core/models/ardata.h"
#include "core/models/aroption.h"
#include "core/models/cfidata.h"
#include "core/models/nndata.h"
#include "core/models/nnoption.h"
#include "core/models/ruledata.h"
#include "core/models/tcontour.h"
#include "core/models/tnode.h"
#include "core/naivebayes/bayesdata.h"
#include "core/platform/numbers.h"
#include "gui/platform/controls.h"
#include "testing/datahomescope.h"
#include "testing/logcapture.h"
#include "testing/messageboxscript.h"
#include "testing/modalscript.h"
#include "testing/resultscript.h"
#include "testing/serverthread.h"

namespace velkor_server {
namespace {

using velkor::CClient;
using velkor::CMineData;
using velkor::CVelkorDlg;

// The load command's id; the cancel test finds its action by this number as the object name.
constexpr int ID_FILE_LOAD_TRAINING_DATA = 57601;

// Keeps Qt's event loop running while it polls, for up to 60 seconds, so that server replies and
// dialog updates arrive during the wait; returns false on timeout.
bool WaitUntil(const std::function<bool()>& condition) {
  return QTest::qWaitFor(condition, 60000);
}

// Sums a matrix or count vector; an empty one gives 0.
int Sum(const std::vector<int32_t>& cells) {
  return std::accumulate(cells.begin(), cells.end(), 0);
}

class EndToEndTest : public ::testing::Test {
 protected:
  // The server is started and the client is told its port through the static setter before the
  // dialog is made.
  EndToEndTest() {
    m_pServer = std::make_unique<CServerThread>();
    CClient::SetServerPortForTesting(m_pServer->GetPort());
    m_pDlg = std::make_unique<CVelkorDlg>();
    m_pDlg->show();
  }
  // Torn down in reverse order: the dialog goes first and its deferred deletions are run while the
  // server still runs, then the port override is cleared and the server is stopped last.
  ~EndToEndTest() override {
    m_pDlg.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    CClient::SetServerPortForTesting(0);
    m_pServer.reset();
  }

  // Reads the sample data set, its cases also as the test cases, and
  // connects as a client on this machine does: without a login.
  void Open(const char* pszName) {
    // The sample is copied into the fixture's temporary folder, its .data file twice, once as
    // .test, so the test cases are exactly the training cases.
    const QString strStem = QStringLiteral(VELKOR_TEST_DATA "/") + pszName;
    const QString strCopy = m_folder.filePath(pszName);
    QFile::copy(strStem + ".names", strCopy + ".names");
    QFile::copy(strStem + ".data", strCopy + ".data");
    QFile::copy(strStem + ".data", strCopy + ".test");
    ASSERT_TRUE(m_pDlg->ReadData((strCopy + ".names").toStdString(),
                                 (strCopy + ".data").toStdString(),
                                 (strCopy + ".test").toStdString()));
    m_pDlg->Refresh(true);
    // Accepts every modal dialog opened while connecting, and does so only for the length of this
    // scope.
    const testing_support::ModalScriptScope user([](QDialog& dialog) { dialog.accept(); });
    m_pDlg->OnConnect();
    ASSERT_TRUE(m_pDlg->GetClient() != nullptr && m_pDlg->GetClient()->HasSocket());
  }
  // Sends the request and waits for its results; the new ones.
  std::vector<CObject*> Train(int nMethod, int nResults) {
    const CMineData& session = *m_pDlg->GetMineData();
    // Results are counted before the request, so only the ones it adds are returned; the wait ends
    // once at least nResults have arrived, and any extra ones that came by then are returned as
    // well.
    const int nBefore = session.GetResultCount();
    EXPECT_TRUE(m_pDlg->Train(nMethod));
    EXPECT_TRUE(WaitUntil([&] { return session.GetResultCount() >= nBefore + nResults; }));
    std::vector<CObject*> results;
    for (int i = nBefore; i < session.GetResultCount(); ++i) {
      results.push_back(session.GetResult(i));
    }
    return results;
  }
  // The sets that went to the server.
  const CData& Train() const { return *m_pDlg->GetMineData()->GetSelTrain(); }
  const CData& Test() const { return *m_pDlg->GetMineData()->GetSelTest(); }

  // Declared first, so the log capture is the last member destroyed and keeps capturing until the
  // others are gone.
  CLogCapture m_log;
  std::unique_ptr<CServerThread> m_pServer;
  testing_support::MessageBoxScript m_boxes;
  // Destroyed after m_pDlg, which is declared later and read its files from this folder.
  QTemporaryDir m_folder;
  std::unique_ptr<CVelkorDlg> m_pDlg;
};

// Training and test results that add up: the matrices hold every case, the
// errors are what lies off their diagonals, per class and in all.
void ExpectConsistentCounts(const CTContour& tree, const CData& train, const CData& test) {
  // m_nLastClass is the highest class index, so there is one more class than that: two classes
  // have m_nLastClass 1.
  const int nClasses = tree.m_nLastClass + 1;
  ASSERT_EQ(nClasses, train.NumClasses());
  EXPECT_EQ(tree.GetRoot()->m_fItems, train.NumItems());
  int nTrainCorrect = 0;
  int nTestCorrect = 0;
  for (int c = 0; c < nClasses; ++c) {
    // The matrices are n by n in row order, so class c's diagonal cell is at c*n+c; class 1 of 3
    // is at 4.
    nTrainCorrect += tree.m_pnTrainMatrix[static_cast<size_t>(c * nClasses + c)];
    nTestCorrect += tree.m_pnTestMatrix[static_cast<size_t>(c * nClasses + c)];
  }
  EXPECT_EQ(Sum(tree.m_pnTrainMatrix), train.NumItems());
  EXPECT_EQ(tree.m_nTrainErrors, train.NumItems() - nTrainCorrect);
  // The per-class error counts must add up to the total number of errors.
  EXPECT_EQ(Sum(tree.m_pnTrainClassCount), tree.m_nTrainErrors);
  // The test results must exist before their matrix is checked.
  ASSERT_TRUE(tree.m_bHasTestResult);
  EXPECT_EQ(Sum(tree.m_pnTestMatrix), test.NumItems());
  EXPECT_EQ(tree.m_nTestErrors, test.NumItems() - nTestCorrect);
  EXPECT_EQ(Sum(tree.m_pnTestClassCount), tree.m_nTestErrors);
}

TEST_F(EndToEndTest, LearnsTwoTreesRawFirstWithCountsThatAddUp) {
  for (const char* pszName : {"weather", "iris"}) {
    SCOPED_TRACE(pszName);
    Open(pszName);
    // A tree request yields two results, the raw tree and then the pruned one, and the labels
    // below check that order.
    const std::vector<CObject*> results = Train(CVelkorDlg::methodDecisionTree, 2);
    ASSERT_EQ(results.size(), 2u);
    const CMineData& session = *m_pDlg->GetMineData();
    const int nRaw = session.GetResultCount() - 2;
    EXPECT_NE(session.GetLabel(nRaw).find("Raw Tree"), std::string::npos);
    EXPECT_NE(session.GetLabel(nRaw + 1).find("Pruned Tree"), std::string::npos);
    const auto& raw = dynamic_cast<const CTContour&>(*results[0]);
    const auto& pruned = dynamic_cast<const CTContour&>(*results[1]);
    // The pruned tree may not have more nodes than the raw one.
    EXPECT_GE(raw.GetNodeCount(), pruned.GetNodeCount());
    ExpectConsistentCounts(raw, Train(), Test());
    ExpectConsistentCounts(pruned, Train(), Test());
  }
  // One finish box per data set, so two in all.
  EXPECT_EQ(m_boxes.GetTexts(), std::vector<std::string>(2, "Finish learning Decision Tree"));
}

TEST_F(EndToEndTest, LearnsNetworksThatStopWithinTheirBoundsOrAtTheEpochLimit) {
  for (const char* pszName : {"weather", "iris"}) {
    SCOPED_TRACE(pszName);
    Open(pszName);
    const std::vector<CObject*> results = Train(CVelkorDlg::methodNeuralNetwork, 1);
    ASSERT_EQ(results.size(), 1u);
    const auto& network = dynamic_cast<const CNNData&>(*results[0]);
    // One output node per class.
    EXPECT_EQ(network.m_nOutputs, Train().NumClasses());
    // The class counts together cover every training case.
    EXPECT_EQ(Sum(network.m_pnClassCount), Train().NumItems());
    EXPECT_LE(network.m_nCorrect, Test().NumItems());
  }
  // How each run ended, as the learner reported it in the server's log:
  // "converged after N epochs: P% of the training cases misclassified,
  // output error E", or "stopped at the limit of ...".
  const CNNOption& option = *m_pDlg->GetMineData()->GetNNOption();
  const std::string strLog = m_log.GetText();
  int nRuns = 0;
  // Each match moves nAt one past itself, so the next find starts after it, and adds one run; runs
  // stopped at the epoch limit are counted but not checked.
  for (size_t nAt = 0; (nAt = strLog.find("neural network learned: ", nAt)) != std::string::npos;
       ++nAt, ++nRuns) {
    // A last line without a newline makes find return npos, and substr then takes the rest of the
    // log.
    const std::string strLine = strLog.substr(nAt, strLog.find('\n', nAt) - nAt);
    if (strLine.find("stopped at the limit of") != std::string::npos) {
      continue;
    }
    ASSERT_NE(strLine.find("converged after"), std::string::npos) << strLine;
    // The percentage follows the last ": " on the line: in "... converged after 40 epochs: 3.5% of
    // ..., output error 0.02" it starts at 3.5 and is read up to the '%'.
    const size_t nPercent = strLine.rfind(": ") + 2;
    double dMisclassified = 0;
    double dOutputError = 0;
    ASSERT_TRUE(ParseDouble(strLine.substr(nPercent, strLine.find('%', nPercent) - nPercent),
                            dMisclassified))
        << strLine;
    // The output error is the last word on the line, 0.02 in that example.
    ASSERT_TRUE(ParseDouble(strLine.substr(strLine.rfind(' ') + 1), dOutputError)) << strLine;
    EXPECT_LE(dMisclassified, option.m_dTrainingError) << strLine;
    EXPECT_LE(dOutputError, option.m_dErrorBound) << strLine;
  }
  // One logged run per data set.
  EXPECT_EQ(nRuns, 2);
}

TEST_F(EndToEndTest, LearnsNaiveBayesModels) {
  for (const char* pszName : {"weather", "iris"}) {
    SCOPED_TRACE(pszName);
    Open(pszName);
    const std::vector<CObject*> results = Train(CVelkorDlg::methodNaiveBayes, 1);
    ASSERT_EQ(results.size(), 1u);
    const auto& model = dynamic_cast<const CBayesData&>(*results[0]);
    EXPECT_EQ(model.numItem(), Train().NumItems());
    EXPECT_LE(model.getCorrectCount(), Test().NumItems());
  }
}

TEST_F(EndToEndTest, EveryRuleMeetsTheThresholds) {
  for (const char* pszName : {"weather", "iris"}) {
    SCOPED_TRACE(pszName);
    Open(pszName);
    const std::vector<CObject*> results = Train(CVelkorDlg::methodRules, 1);
    ASSERT_EQ(results.size(), 1u);
    const CRuleData& rules = *dynamic_cast<const CARData&>(*results[0]).GetRuleData();
    const CAROption& option = *m_pDlg->GetMineData()->GetAROption();
    const int nTransactions = rules.GetTransactionCount();
    EXPECT_EQ(nTransactions, Train().NumItems());
    for (int i = 0; i < rules.GetCFICount(); ++i) {
      const CCFIData& itemset = *rules.GetCFI(i);
      // Support is the number of transaction ids that hold the itemset, and the option is a
      // fraction of the transactions: 0.2 over 15 transactions needs at least 3.
      const int nSupport = itemset.m_setTids.Count();
      EXPECT_GE(nSupport, option.m_dSupport * nTransactions);
      for (int r = 0; r < itemset.GetRuleCount(); ++r) {
        EXPECT_GE(itemset.GetConfidence(r), option.m_dConfidence);
        // Confidence must equal support over the rule's antecedent count: 4 of 6 gives 0.667.
        EXPECT_DOUBLE_EQ(itemset.GetConfidence(r),
                         static_cast<double>(nSupport) / itemset.GetAnteCount(r));
      }
    }
  }
}

TEST_F(EndToEndTest, CancelStopsARunMidway) {
  Open("credit-g");
  // Bounds no network meets: the run would go on for every one of its epochs.
  m_pDlg->GetMineData()->GetNNOption()->Set(0.05, 0.8, 0.0, 0.0);
  const auto* pLoad = m_pDlg->findChild<QAction*>(QString::number(ID_FILE_LOAD_TRAINING_DATA));
  ASSERT_NE(pLoad, nullptr);
  ASSERT_TRUE(m_pDlg->Train(CVelkorDlg::methodNeuralNetwork));
  // While the request runs, the load command is disabled.
  EXPECT_FALSE(pLoad->isEnabled());
  // The cancel is sent only once the server has logged the request, so it reaches a run that is
  // already going.
  ASSERT_TRUE(WaitUntil([this] { return m_log.Contains("neural network requested"); }));
  m_pDlg->CancelLearning();
  // The 777 brings the commands back.
  EXPECT_TRUE(WaitUntil([pLoad] { return pLoad->isEnabled(); }));
  EXPECT_TRUE(m_log.Contains("neural network cancelled")) << m_log.GetText();
  // A cancelled run adds no results to the session.
  EXPECT_EQ(m_pDlg->GetMineData()->GetResultCount(), 0);
}

TEST_F(EndToEndTest, ClassifiesATypedCaseWithEachKindOfModel) {
  // The network classifier writes its trace into the user's data folder.
  const testing_support::DataHomeScope home;
  Open("credit-g");
  // The first case typed into the value list, as the user chooses and types.
  auto* pList = FindControl<velkor::CAttListBox>(m_pDlg->GetMinePage(), 1071);
  const CData& train = Train();
  // The list has one row per attribute, so rows and attributes can be matched by index.
  ASSERT_EQ(pList->GetCount(), train.NumAttributes());
  for (int a = 0; a < train.NumAttributes(); ++a) {
    CPropertyItem& item = *pList->GetItem(a);
    const AttValue& cell = train.m_ppItems[0][a];
    // Continuous values go in as text; discrete ones set both the choice index and the name of
    // that value, so the two agree.
    if (train.m_pAttType[a] == ATT_CONTINUOUS) {
      item.m_strValue = FormatGeneral(cell.fValue);
    } else {
      item.m_nChoice = cell.nValue;
      item.m_strValue = train.m_pppszValueName[a][cell.nValue];
    }
  }
  const testing_support::ResultScript results;
  const int methods[] = {CVelkorDlg::methodDecisionTree, CVelkorDlg::methodNeuralNetwork,
                         CVelkorDlg::methodNaiveBayes};
  for (const int nMethod : methods) {
    SCOPED_TRACE(nMethod);
    // A tree request brings two results and each of the others brings one.
    ASSERT_FALSE(Train(nMethod, nMethod == CVelkorDlg::methodDecisionTree ? 2 : 1).empty());
    // The result script records what this click shows, for the checks that follow.
    QTest::mouseClick(FindControl<QPushButton>(m_pDlg->GetMinePage(), 1063), Qt::LeftButton);
    EXPECT_EQ(results.Attributes().size(), static_cast<size_t>(train.NumAttributes()));
    // Attribute entries read "name|value", so the first case's first attribute comes out as
    // checking_status with the value <0.
    EXPECT_EQ(results.Attributes().front(), "checking_status|<0");
    const std::vector<std::string> classes = results.Classes();
    ASSERT_EQ(classes.size(), 2u);
    // credit-g has two classes, good and bad, each followed by its part after the '|'.
    EXPECT_EQ(classes[0].substr(0, 5), "good|");
    EXPECT_EQ(classes[1].substr(0, 4), "bad|");
  }
  // One recorded run for each of the three methods.
  EXPECT_EQ(results.GetRuns(), 3);
  for (const std::string& strText : m_boxes.GetTexts()) {
    // rfind with position 0 tests for a prefix, so every box must start with "Finish learning".
    EXPECT_EQ(strText.rfind("Finish learning", 0), 0u) << strText;
  }
}

}  // namespace
}  // namespace velkor_server
