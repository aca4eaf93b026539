/*
 * Tests the classifier interface end to end against scripted dialogs and message boxes. Each test
 * learns a weather network inside a data home of its own. Classify captures the result dialog's
 * rows and how many times it ran, and the trace file's contents are read back afterwards. Further
 * tests check that a mismatching case is refused, that classification still goes on when the trace
 * file cannot be opened, and that no label in the dialog is cut short.
 */
#include "synapsor/nnclassifierinterface.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <memory>
#include <string>
#include <vector>

#include "core/data/data.h"
#include "core/data/instance.h"
#include "core/models/nndata.h"
#include "core/naivebayes/numbertext.h"
#include "synapsor/nncategorizer.h"
#include "synapsor/tracefile.h"
#include "testing/cuttextsscript.h"
#include "testing/datahomescope.h"
#include "testing/datasets.h"
#include "testing/largedata.h"
#include "testing/messageboxscript.h"
#include "testing/networkbuilder.h"
#include "testing/resultscript.h"
#include "testing/trainedmodels.h"

namespace {

using testing_support::MessageBoxScript;
using testing_support::ResultScript;

// A network learned from the weather data set (9 cases of yes, 5 of no),
// classifying with its trace file in a folder of the test's own.
class NNClassifierTest : public ::testing::Test {
 protected:
  // The weather set is passed as both arguments of LearnNetwork.
  NNClassifierTest() {
    const auto pWeather = testing_support::ReadSample("weather");
    m_pNet = testing_support::LearnNetwork(*pWeather, *pWeather);
  }

  // Classifies the case; the rows of the result shown, and how many were.
  void Classify(const CInstance& inst) {
    // The script is created before the call and read after it, so it covers the one dialog the
    // call may open.
    const ResultScript results;
    CNNClassifierInterface().InvokeClassifier(m_pNet.get(), &inst);
    m_attributes = results.Attributes();
    m_classes = results.Classes();
    m_nResults = results.GetRuns();
  }

  // Declared first, so the data home is in place before the constructor body learns the network
  // and is torn down after every other member.
  testing_support::DataHomeScope m_home;
  std::unique_ptr<CNNData> m_pNet;
  MessageBoxScript m_boxes;
  std::vector<std::string> m_attributes;
  std::vector<std::string> m_classes;
  int m_nResults = 0;
};

TEST_F(NNClassifierTest, ShowsTheNetworksOutputForEveryClass) {
  // Attribute 1 is never set, so it stays unknown and only three attribute rows are expected.
  CInstance inst(4);
  inst.SetDiscrete(0, 3);
  inst.SetName(0, "rainy");
  inst.SetContinuous(2, 70.25);
  inst.SetDiscrete(3, 2);
  inst.SetName(3, "FALSE");
  Classify(inst);
  ASSERT_EQ(m_nResults, 1);
  EXPECT_EQ(m_attributes,
            (std::vector<std::string>{"outlook|rainy", "humidity|70.250", "windy|FALSE"}));
  // A second categorizer on the same network and case gives the outputs that the dialog should
  // show, formatted to three places.
  synapsor::CNNCategorizer categorizer(m_pNet.get());
  categorizer.Classify(&inst);
  EXPECT_EQ(m_classes,
            (std::vector<std::string>{"yes|9|" + DoubleToString(categorizer.GetOutput(0), 3),
                                      "no|5|" + DoubleToString(categorizer.GetOutput(1), 3)}));
  QFile trace(QString::fromStdString(synapsor::TraceFilePath()));
  ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
  // One value per network input, each with six decimals and a trailing comma, on a single line.
  EXPECT_EQ(trace.readAll().toStdString(),
            "-1.000000,-1.000000,1.000000,0.000000,70.250000,1.000000,\n");
  // A successful classification shows no message box at all.
  EXPECT_TRUE(m_boxes.GetShown().empty());
}

TEST_F(NNClassifierTest, ACaseThatDoesNotMatchIsRefused) {
  CInstance inst(4);
  // Value 3 does not exist for the last attribute, so CheckCase refuses the case and the result
  // dialog never runs.
  inst.SetDiscrete(3, 3);
  Classify(inst);
  EXPECT_EQ(m_nResults, 0);
  EXPECT_EQ(m_boxes.GetTexts(),
            std::vector<std::string>{
                "The case does not match the model: attribute \"windy\" has no value 3."});
}

TEST_F(NNClassifierTest, ATraceFileThatCannotBeOpenedIsToldAndClassificationGoesOn) {
  const std::string strPath = synapsor::TraceFilePath();
  // An empty trace creates the folder and the file; the file is then replaced by a link to a path
  // that does not exist.
  ASSERT_TRUE(synapsor::WriteTrace({}));  // makes the folder
  ASSERT_EQ(::unlink(strPath.c_str()), 0);
  ASSERT_EQ(::symlink(m_home.FilePath(QStringLiteral("elsewhere")).toStdString().c_str(),
                      strPath.c_str()),
            0);
  Classify(CInstance(4));
  // The failed trace write is reported once, and the result dialog still runs with both classes.
  EXPECT_EQ(m_boxes.GetTexts(), std::vector<std::string>{"Cannot Open file!!"});
  EXPECT_EQ(m_nResults, 1);
  EXPECT_EQ(m_classes.size(), 2u);
  // The link's target was never created, so nothing was written through the link.
  EXPECT_FALSE(QFile::exists(m_home.FilePath(QStringLiteral("elsewhere"))));
}

// No label or heading of the result dialog shows a text cut short, with
// credit-g and with seven long class names and long values.
TEST(NNClassifierTextsTest, ShowWholeOrEndInAnEllipsis) {
  const testing_support::DataHomeScope home;
  // Uses the test part of the credit-g split both as the case source and as LearnNetwork's second
  // argument.
  const auto credit = testing_support::SplitSample("credit-g", 3);
  const auto pSeven = testing_support::LargeData(testing_support::SevenClasses(),
                                                 testing_support::LongValueAttributes(), 70);
  // A node per value of the attributes of more than two values, one for the
  // amount.
  constexpr int kSevenInputs = 4 + 11 + 1 + 5;
  // Each entry pairs a data set with a network. One network is learned; the other is built by
  // MakeNetwork with a function that returns 0.5 for every call.
  const struct {
    const char* pszData;
    const CData* pData;
    std::unique_ptr<CNNData> pNet;
  } cases[] = {
      {"credit-g", credit.test.get(), testing_support::LearnNetwork(*credit.train, *credit.test)},
      {"seven long classes", pSeven.get(),
       testing_support::MakeNetwork(*pSeven, kSevenInputs, [](auto, int, int) { return 0.5; })},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszData);
    // A fresh script for each case, so texts cut in one case do not count for the next.
    const testing_support::CutTextsScript user;
    // Row 1 of each data set becomes the case that is classified.
    const CInstance inst = testing_support::CaseOfRow(*c.pData, 1);
    CNNClassifierInterface().InvokeClassifier(c.pNet.get(), &inst);
    // Exactly one entry is expected, and it must be empty: one dialog shown, with no text in it
    // cut.
    EXPECT_THAT(user.GetCut(), testing::ElementsAre(testing::IsEmpty()));
  }
}

}  // namespace
