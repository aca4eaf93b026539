/*
 * Drives both classifier entry points through scripted dialogs and message boxes. A fixture learns
 * a model from the weather sample. ResultScript captures the result dialog's rows,
 * MessageBoxScript the texts of the message boxes, and ModalScriptScope runs a callback for each
 * modal dialog. Expected scores come from a separate categorizer run formatted to three decimals,
 * so the tests check the display against the categorizer rather than fixed numbers.
 */
#include "posteron/bayesclassifierinterface.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "core/data/data.h"
#include "core/data/instance.h"
#include "core/naivebayes/bayesdata.h"
#include "core/naivebayes/categorizer.h"
#include "core/naivebayes/numbertext.h"
#include "core/naivebayes/parserinterface.h"
#include "gui/platform/controls.h"
#include "gui/widgets/propertylist.h"
#include "testing/cuttextsscript.h"
#include "testing/databuilder.h"
#include "testing/datasets.h"
#include "testing/largedata.h"
#include "testing/messageboxscript.h"
#include "testing/modalscript.h"
#include "testing/resultscript.h"
#include "testing/trainedmodels.h"

namespace {

using testing_support::ListRows;
using testing_support::MakeData;
using testing_support::MessageBoxScript;
using testing_support::ModalScriptScope;
using testing_support::ResultScript;

// A model learned from the weather data set: outlook (sunny, overcast,
// rainy), temperature and humidity (numbers), windy (TRUE, FALSE); 9 cases
// of yes, 5 of no.
class BayesClassifierTest : public ::testing::Test {
 protected:
  BayesClassifierTest() {
    const auto pWeather = testing_support::ReadSample("weather");
    // The sample serves as both arguments of LearnBayes.
    m_pModel = testing_support::LearnBayes(*pWeather, *pWeather);
  }
  // Classifies the case; the rows of the result shown, and how many were.
  void Classify(const CInstance& inst) {
    // The script is in place before the call, so it sees the result dialog when it opens.
    const ResultScript results;
    CBayesClassifierInterface().InvokeClassifier(m_pModel.get(), &inst);
    m_attributes = results.Attributes();
    m_classes = results.Classes();
    m_nResults = results.GetRuns();
  }
  // "yes|9|score" and "no|5|score" with the categorizer's scores.
  std::vector<std::string> ExpectedClasses(const CInstance& inst) {
    CCategorizer categorizer(m_pModel.get());
    categorizer.categorize(&inst);
    // Class index 0 is yes and 1 is no, in the order the result lists them.
    return {"yes|9|" + DoubleToString(categorizer.getProb(0), 3),
            "no|5|" + DoubleToString(categorizer.getProb(1), 3)};
  }

  std::unique_ptr<CBayesData> m_pModel;
  MessageBoxScript m_boxes;
  std::vector<std::string> m_attributes;
  std::vector<std::string> m_classes;
  int m_nResults = 0;
};

TEST_F(BayesClassifierTest, AnUnknownCaseGetsThePriors) {
  // Four cells, all unknown. Only the priors count, so no scores 5 / 9 = 0.5556, shown as 0.556,
  // against yes at 1.0.
  const CInstance inst(4);
  Classify(inst);
  EXPECT_EQ(m_nResults, 1);
  EXPECT_EQ(m_attributes, std::vector<std::string>{"(No selected attributes)|"});
  EXPECT_EQ(m_classes, (std::vector<std::string>{"yes|9|1.0", "no|5|0.556"}));
}

TEST_F(BayesClassifierTest, ShowsTheKnownValuesAndTheCategorizersScores) {
  CInstance inst(4);
  // Discrete values count from 1, with 0 as unknown, so 1 is outlook's first value, sunny.
  inst.SetDiscrete(0, 1);
  inst.SetName(0, "sunny");
  inst.SetContinuous(1, 2.5);
  inst.SetContinuous(2, 3.0);
  inst.SetDiscrete(3, 1);
  inst.SetName(3, "TRUE");
  Classify(inst);
  // The continuous cells appear as 2.50 and 3.0.
  EXPECT_EQ(m_attributes, (std::vector<std::string>{"outlook|sunny", "temperature|2.50",
                                                    "humidity|3.0", "windy|TRUE"}));
  EXPECT_EQ(m_classes, ExpectedClasses(inst));
  // A matching case raises no message box.
  EXPECT_TRUE(m_boxes.GetShown().empty());
}

TEST_F(BayesClassifierTest, ACaseThatDoesNotMatchTheModelIsRefused) {
  const struct {
    const char* pszCase;
    int nCells;
    int nOutlook;  // 0: unknown
    const char* pszMessage;
  } cases[] = {
      {"a cell short", 3, 0,
       "The case does not match the model: it holds 3 values for 4 attributes."},
      {"a value past the last", 4, 4,
       "The case does not match the model: attribute \"outlook\" has no value 4."},
  };
  for (const auto& c : cases) {
    // One case has too few cells; the other gives outlook 4 where it has three values.
    CInstance inst(c.nCells);
    if (c.nOutlook != 0) {
      inst.SetDiscrete(0, c.nOutlook);
    }
    // A fresh script for each case, so each case's texts are checked alone.
    const MessageBoxScript boxes;
    Classify(inst);
    // Zero results means no result dialog opened after the refusal.
    EXPECT_EQ(m_nResults, 0) << c.pszCase;
    EXPECT_EQ(boxes.GetTexts(), std::vector<std::string>{c.pszMessage}) << c.pszCase;
  }
  // Two kinds of unusable model: one never trained, and one trained on an empty case list.
  CBayesData untrained;
  CBayesData noCases;
  const auto pNoCases = MakeData({"yes", "no"}, {{"windy", ATT_DISCRETE, {"TRUE", "FALSE"}}}, {});
  CParserInterface parser(pNoCases.get());
  noCases.train(&parser);
  ASSERT_TRUE(noCases.hasTrained());
  const MessageBoxScript boxes;
  // The empty callback still counts modal dialogs, so zero runs proves no input dialog opened.
  const ModalScriptScope user([](QDialog&) {});
  for (CBayesData* pModel : {&untrained, &noCases}) {
    // The model is checked before the case, so the one-cell case draws the model message, not a
    // cell-count one.
    CBayesClassifierInterface().InvokeClassifier(pModel, std::make_unique<CInstance>(1).get());
    CBayesClassifierInterface().InvokeClassifier(pModel);
  }
  EXPECT_EQ(user.GetRuns(), 0);
  // Each model yields two identical texts, one from each entry point.
  EXPECT_EQ(boxes.GetTexts(),
            (std::vector<std::string>{"The naive Bayes model is not trained.",
                                      "The naive Bayes model is not trained.",
                                      "The naive Bayes model was learned from no cases.",
                                      "The naive Bayes model was learned from no cases."}));
}

TEST_F(BayesClassifierTest, TheInputDialogClassifiesWhatTheUserTyped) {
  std::vector<std::string> rows;
  std::vector<int> kinds;
  std::string strIntervals;
  bool bAutomatic = false;
  // The callback runs for each modal dialog: first the input dialog, then the result, told apart
  // by title.
  const ModalScriptScope user([&](QDialog& dialog) {
    if (dialog.windowTitle() == QStringLiteral("Result")) {
      m_attributes = ListRows(&dialog, 3002);
      m_classes = ListRows(&dialog, 3011);
      return;
    }
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Naive Bayes Classifier"));
    auto* pList = FindControl<CPropertyList>(&dialog, 3002);
    ASSERT_NE(pList, nullptr);
    // Each property row is recorded as its name and options, and its kind, before anything is
    // edited.
    for (int i = 0; i < pList->GetCount(); ++i) {
      rows.push_back(pList->GetItem(i)->m_strName + "|" + pList->GetItem(i)->m_strOptions);
      kinds.push_back(pList->GetItem(i)->m_nKind);
    }
    strIntervals = GetControlText(FindControl(&dialog, 3006));
    bAutomatic = FindControl<QRadioButton>(&dialog, 3004)->isChecked();
    // The second choice of outlook, and a humidity typed in.
    pList->viewport()->grab();  // the first paint places the divider
    // Clicking 20 px past the divider hits the value column. With 18 px rows, y = 9 is the middle
    // of the outlook row and 2 × 18 + 9 the middle of humidity.
    const int x = pList->GetDivider() + 20;
    QTest::mouseClick(pList->viewport(), Qt::LeftButton, {}, QPoint(x, 9));
    // The expected result shows this choice as overcast.
    emit FindControl<QComboBox>(pList, 712)->activated(2);
    QTest::mouseClick(pList->viewport(), Qt::LeftButton, {}, QPoint(x, 2 * 18 + 9));
    QTest::keyClicks(FindControl<QLineEdit>(pList, 713), QStringLiteral("96.5"));
    // A value that is none of windy's counts as unknown.
    pList->GetItem(3)->m_strValue = "maybe";
    // The click starts classification, which opens the result dialog, the callback's second run.
    QTest::mouseClick(FindControl<QWidget>(&dialog, 3008), Qt::LeftButton);
  });
  CBayesClassifierInterface().InvokeClassifier(m_pModel.get());
  EXPECT_EQ(user.GetRuns(), 2) << "the input dialog, then the result";
  EXPECT_EQ(rows, (std::vector<std::string>{"outlook|sunny|overcast|rainy|", "temperature|",
                                            "humidity|", "windy|TRUE|FALSE|"}));
  // Discrete attributes have kind 0 and continuous ones kind 1, row by row.
  EXPECT_EQ(kinds, (std::vector<int>{0, 1, 1, 0}));
  EXPECT_EQ(strIntervals, "10");
  EXPECT_TRUE(bAutomatic);
  // Only known values are listed: the untouched temperature and the unmatched windy value are left
  // out.
  EXPECT_EQ(m_attributes, (std::vector<std::string>{"outlook|overcast", "humidity|96.50"}));
  CInstance typed(4);
  typed.SetDiscrete(0, 2);
  // The same values as typed, so the scores must equal a direct categorizer run on them.
  typed.SetContinuous(2, 96.5);
  EXPECT_EQ(m_classes, ExpectedClasses(typed));
  EXPECT_EQ(m_boxes.GetTexts(), std::vector<std::string>{"yes"}) << "overcast is always yes";
}

// No label or heading of the input or the result dialog shows a text cut
// short, with credit-g and with seven long class names and long values.
TEST(BayesClassifierTextsTest, ShowWholeOrEndInAnEllipsis) {
  // credit-g is split in three; the model learns from the training part and row 1 of the test part
  // is classified.
  const auto credit = testing_support::SplitSample("credit-g", 3);
  const auto pSeven = testing_support::LargeData(testing_support::SevenClasses(),
                                                 testing_support::LongValueAttributes(), 7000);
  const struct {
    const char* pszData;
    const CData* pData;
    std::unique_ptr<CBayesData> pModel;
  } cases[] = {
      {"credit-g", credit.test.get(), testing_support::LearnBayes(*credit.train, *credit.test)},
      {"seven long classes", pSeven.get(), testing_support::LearnBayes(*pSeven, *pSeven)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszData);
    const testing_support::CutTextsScript user;
    const CInstance inst = testing_support::CaseOfRow(*c.pData, 1);
    CBayesClassifierInterface().InvokeClassifier(c.pModel.get(), &inst);
    CBayesClassifierInterface().InvokeClassifier(c.pModel.get());
    // The script collects the cut texts of each dialog it sees; both the result and the input
    // dialog must have none.
    EXPECT_THAT(user.GetCut(), testing::ElementsAre(testing::IsEmpty(), testing::IsEmpty()));
  }
}

}  // namespace
