/*
 * Tests CPriorumInterface end to end on small hand-built data sets and on sample data. They check
 * the confusion matrix, the discretized training set and model values, name matching of discrete
 * test values, cancellation, empty and attribute-free sets, and refusals that must leave model and
 * training set untouched. TrainModel and ConfusionMatrix wrap the calls so each test states only
 * its data and expectations.
 */
#include "priorum/prioruminterface.h"

#include <gtest/gtest.h>

#include <limits>

#include "core/data/data.h"
#include "core/naivebayes/bayesdata.h"
#include "priorum/threadparam.h"
#include "testing/databuilder.h"
#include "testing/datasets.h"

namespace {

using testing_support::MakeData;
using testing_support::ReadSample;
using testing_support::SplitCases;

struct Outcome {
  bool bResult = false;
  std::string strReason;
};

// Trains a new model, automatically or into nBins intervals.
Outcome TrainModel(CData& train, CData& test, CBayesData& model, std::optional<int> nBins = {},
                   CThreadParam* pParam = nullptr) {
  CPriorumInterface priorum;
  Outcome run;
  run.bResult = nBins ? priorum.Train(&train, &test, &model, *nBins, pParam, &run.strReason)
                      : priorum.Train(&train, &test, &model, pParam, &run.strReason);
  return run;
}

// Row-major by actual class, then predicted: with two classes the cells are yes→yes, yes→no,
// no→yes, no→no.
std::vector<int> ConfusionMatrix(const CBayesData& model) {
  std::vector<int> cells;
  for (int actual = 0; actual < model.numClass(); ++actual) {
    for (int predicted = 0; predicted < model.numClass(); ++predicted) {
      cells.push_back(model.getCF(actual, predicted));
    }
  }
  return cells;
}

// Training: yes at t 1, 2, 3 and no at 10, 11, 12, so the cut lies at 3.01
// and the intervals begin at 1.000 and 3.020.
std::unique_ptr<CData> MakeTemperatures(const std::vector<std::vector<std::string>>& cases) {
  return MakeData({"yes", "no"}, {{"t", ATT_CONTINUOUS, {"continuous"}}}, cases);
}

std::unique_ptr<CData> MakeTrainingTemperatures() {
  return MakeTemperatures(
      {{"1", "yes"}, {"2", "yes"}, {"3", "yes"}, {"10", "no"}, {"11", "no"}, {"12", "no"}});
}

TEST(Priorum, FillsTheConfusionMatrixOfTheTestCases) {
  auto pTrain = MakeTrainingTemperatures();
  // 2 -> yes, 11 -> no, 11 -> no (actually yes), unknown -> yes by the
  // first of the equally frequent classes (actually no), 3.015 -> yes: not
  // above the second interval's lower bound 3.020 (actually no).
  auto pTest =
      MakeTemperatures({{"2", "yes"}, {"11", "no"}, {"11", "yes"}, {"?", "no"}, {"3.015", "no"}});
  CBayesData model;
  const Outcome run = TrainModel(*pTrain, *pTest, model);
  ASSERT_TRUE(run.bResult) << run.strReason;
  EXPECT_EQ(run.strReason, "");
  // Yes is class 0 and no is class 1, so the actual rows are yes: 1 right, 1 wrong, and no: 2
  // wrong (the unknown case and the 3.015 case), 1 right.
  EXPECT_EQ(ConfusionMatrix(model), (std::vector<int>{1, 1, 2, 1}));
  EXPECT_EQ(model.getCorrectCount(), 2);
  EXPECT_TRUE(model.isContinuous(0));
  EXPECT_EQ(model.valueName(0, 2), "3.020 - 12.010");
  // Discretization rewrites the training set itself: the attribute becomes discrete.
  EXPECT_EQ(pTrain->m_pAttType[0], ATT_DISCRETE);
  // The last training case, t 12, now holds the index of the second interval.
  EXPECT_EQ(pTrain->m_ppItems[5][0].nValue, 2);
  // The test set is only read, so its continuous value keeps its float.
  EXPECT_EQ(pTest->m_ppItems[4][0].fValue, 3.015f);
}

TEST(Priorum, CutsEqualWidthIntervals) {
  auto pTrain = MakeTrainingTemperatures();
  auto pTest = MakeTemperatures({{"4", "yes"}, {"9", "no"}});
  CBayesData model;
  ASSERT_TRUE(TrainModel(*pTrain, *pTest, model, 1).bResult);
  // One interval plus the unknown slot. With 3 yes and 3 no in that interval, every case goes to
  // the first class, yes, so the no case at 9 is wrong.
  EXPECT_EQ(model.numAttVal(0), 2);
  EXPECT_EQ(ConfusionMatrix(model), (std::vector<int>{1, 0, 1, 0}));

  auto pManyTrain = MakeTrainingTemperatures();
  CBayesData manyModel;
  // The test set is only read by the first run, so it can be used again here.
  ASSERT_TRUE(TrainModel(*pManyTrain, *pTest, manyModel, 1000).bResult);
  // 1000 intervals give 1001 slots, the interval count plus the unknown slot.
  EXPECT_EQ(manyModel.numAttVal(0), 1001);
  EXPECT_EQ(manyModel.valueName(0, 1000), "11.999 - 12.000");
}

TEST(Priorum, MatchesDiscreteTestValuesByName) {
  // The test file met the values in another order, and one the training set
  // never had.
  auto pTrain = MakeData({"yes", "no"}, {{"w", ATT_DISCRETE, {"sun", "rain"}}},
                         {{"sun", "yes"}, {"sun", "yes"}, {"rain", "no"}});
  auto pTest = MakeData({"yes", "no"}, {{"w", ATT_DISCRETE, {"rain", "sun", "snow"}}},
                        {{"sun", "yes"}, {"rain", "no"}, {"snow", "yes"}, {"?", "yes"}});
  // The fourth case then points past the three test values, so the tester reads it as unknown.
  pTest->m_ppItems[3][0].nValue = 9;  // beyond the test set's own values
  CBayesData model;
  ASSERT_TRUE(TrainModel(*pTrain, *pTest, model).bResult);
  // Sun and rain match by name despite their different indexes. Snow and the out-of-range value
  // become unknown and go to yes, the class with 2 of 3 training cases, so all 3 yes cases are
  // right and the one no case is right.
  EXPECT_EQ(ConfusionMatrix(model), (std::vector<int>{3, 0, 0, 1}));
}

TEST(Priorum, StopsBeforeTheFirstCaseWhenCancelled) {
  auto pTrain = MakeTrainingTemperatures();
  auto pTest = MakeTemperatures({{"2", "yes"}, {"11", "no"}});
  CThreadParam param;
  // Set before the run starts, so the tester stops at its first check, after training has already
  // counted the model.
  param.m_hCancel.Set();
  CBayesData model;
  const Outcome run = TrainModel(*pTrain, *pTest, model, {}, &param);
  EXPECT_FALSE(run.bResult);
  EXPECT_EQ(run.strReason, "");
  ASSERT_TRUE(model.hasTrained());
  EXPECT_EQ(ConfusionMatrix(model), (std::vector<int>{0, 0, 0, 0}));

  // The same parameter can serve again once reset; with 4 intervals both test cases are classified
  // right.
  param.m_hCancel.Reset();
  auto pAgain = MakeTrainingTemperatures();
  CBayesData again;
  EXPECT_TRUE(TrainModel(*pAgain, *pTest, again, 4, &param).bResult);
  EXPECT_EQ(again.getCorrectCount(), 2);
}

TEST(Priorum, SucceedsWithAnEmptyTestSet) {
  auto pTrain = MakeTrainingTemperatures();
  auto pTest = MakeTemperatures({});
  CBayesData model;
  EXPECT_TRUE(TrainModel(*pTrain, *pTest, model).bResult);
  // No case is checked for cancellation, so the pass ends at once with true.
  EXPECT_EQ(ConfusionMatrix(model), (std::vector<int>{0, 0, 0, 0}));
}

TEST(Priorum, WithoutAttributesCountsTheClassPriors) {
  // Runs once with automatic discretization and once with 4 intervals; neither has an attribute to
  // cut.
  for (const std::optional<int> nBins : {std::optional<int>(), std::optional<int>(4)}) {
    auto pTrain = MakeData({"yes", "no"}, {}, {{"yes"}, {"no"}, {"no"}});
    auto pTest = MakeData({"yes", "no"}, {}, {{"yes"}, {"no"}});
    CBayesData model;
    const Outcome run = TrainModel(*pTrain, *pTest, model, nBins);
    ASSERT_TRUE(run.bResult) << run.strReason;
    EXPECT_EQ(model.numAtt(), 0);
    EXPECT_EQ(model.maxNumAttVal(), 0);
    EXPECT_EQ(model.classTotal(0), 1);
    EXPECT_EQ(model.classTotal(1), 2);
    // Every case goes to the more frequent class.
    EXPECT_EQ(ConfusionMatrix(model), (std::vector<int>{0, 1, 0, 1}));
  }
}

TEST(Priorum, RefusesRunsThatCannotStart) {
  struct Case {
    const char* pszWhat;
    std::unique_ptr<CData> pTrain;
    std::unique_ptr<CData> pTest;
    std::optional<int> nBins;
  };
  // Overwrites one cell of a built data set to make it invalid and returns the set.
  const auto withCell = [](std::unique_ptr<CData> pData, int i, int nCell, AttValue value) {
    pData->m_ppItems[i][nCell] = value;
    return pData;
  };
  const auto goodTest = [] { return MakeTemperatures({{"2", "yes"}}); };
  Case cases[] = {
      {"test class out of range", MakeTrainingTemperatures(),
       withCell(goodTest(), 0, 1, AttValue{.nValue = 2}), std::nullopt},
      {"no intervals", MakeTrainingTemperatures(), goodTest(), 0},
      {"too many intervals", MakeTrainingTemperatures(), goodTest(), 32768},
      {"no training cases", MakeTemperatures({}), goodTest(), std::nullopt},
      {"training value not a number",
       withCell(MakeTrainingTemperatures(), 1, 0,
                AttValue{.fValue = std::numeric_limits<float>::infinity()}),
       goodTest(), std::nullopt},
      {"training class out of range", withCell(MakeTrainingTemperatures(), 1, 1, {.nValue = 7}),
       goodTest(), 3},
      {"discrete training value out of range",
       withCell(MakeData({"yes"}, {{"w", ATT_DISCRETE, {"sun"}}}, {{"sun", "yes"}}), 0, 0,
                {.nValue = 2}),
       MakeData({"yes"}, {{"w", ATT_DISCRETE, {"sun"}}}, {{"sun", "yes"}}), std::nullopt},
      {"fewer test attributes", MakeTrainingTemperatures(), MakeData({"yes", "no"}, {}, {}),
       std::nullopt},
      {"test attribute not continuous", MakeTrainingTemperatures(),
       MakeData({"yes", "no"}, {{"t", ATT_DISCRETE, {"hot"}}}, {{"hot", "no"}}), std::nullopt},
  };
  for (Case& c : cases) {
    // Copies the training set so any change made by a refused run can be detected.
    const CData before(*c.pTrain);
    CBayesData model;
    const Outcome run = TrainModel(*c.pTrain, *c.pTest, model, c.nBins);
    EXPECT_FALSE(run.bResult) << c.pszWhat;
    EXPECT_NE(run.strReason, "") << c.pszWhat;
    EXPECT_FALSE(model.hasTrained()) << c.pszWhat;
    for (int a = 0; a < before.NumAttributes(); ++a) {
      EXPECT_EQ(c.pTrain->m_pAttType[a], before.m_pAttType[a]) << c.pszWhat;
      // Comparing value name slot 1 and every cell's raw bits shows that no discretization was
      // left half done.
      EXPECT_STREQ(c.pTrain->m_pppszValueName[a][1], before.m_pppszValueName[a][1]) << c.pszWhat;
      for (int i = 0; i < before.NumItems(); ++i) {
        EXPECT_EQ(c.pTrain->m_ppItems[i][a].nBits, before.m_ppItems[i][a].nBits) << c.pszWhat;
      }
    }
  }
  CBayesData model;
  std::string strReason;
  // Null data sets are refused with a reason instead of being dereferenced.
  EXPECT_FALSE(CPriorumInterface().Train(nullptr, nullptr, &model, nullptr, &strReason));
  EXPECT_NE(strReason, "");
}

// Every third case of a sample data set is a test case, the others train.
void ExpectSampleRun(const std::string& strName, std::optional<int> nBins, double dMinAccuracy) {
  // Case indexes 0, 3, 6 and so on go to the test set.
  const auto [pTrain, pTest] = SplitCases(*ReadSample(strName), [](int i) { return i % 3 == 0; });
  CBayesData model;
  const Outcome run = TrainModel(*pTrain, *pTest, model, nBins);
  ASSERT_TRUE(run.bResult) << strName << ": " << run.strReason;
  // The model counted every training case.
  EXPECT_EQ(model.numItem(), pTrain->NumItems());
  int nTested = 0;
  for (int actual = 0; actual < model.numClass(); ++actual) {
    int nRow = 0;
    for (int predicted = 0; predicted < model.numClass(); ++predicted) {
      nRow += model.getCF(actual, predicted);
    }
    int nActual = 0;
    for (int i = 0; i < pTest->NumItems(); ++i) {
      // The class is stored in the cell just after the attributes.
      nActual += pTest->m_ppItems[i][pTest->NumAttributes()].nValue == actual ? 1 : 0;
    }
    // Each confusion row must add up to the test cases of that class, so every case is counted
    // once, in its actual row.
    EXPECT_EQ(nRow, nActual) << strName << ", class " << actual;
    nTested += nRow;
  }
  EXPECT_EQ(nTested, pTest->NumItems());
  // Accuracy is the share of tested cases on the matrix diagonal.
  EXPECT_GE(model.getCorrectCount(), dMinAccuracy * nTested) << strName;
}

TEST(Priorum, TrainsAndTestsOnSampleDataSets) {
  ExpectSampleRun("iris", std::nullopt, 0.9);
  ExpectSampleRun("iris", 10, 0.85);
  ExpectSampleRun("labor", std::nullopt, 0.7);
  ExpectSampleRun("labor", 5, 0.7);
}

}  // namespace
