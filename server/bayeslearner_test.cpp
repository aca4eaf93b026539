/*
 * Runs the learner on small sample sets: both discretizations on iris, a set without attributes,
 * rejected options and schemas, and a cancel made before the run.
 */
#include "server/bayeslearner.h"

#include <gtest/gtest.h>

#include "core/data/data.h"
#include "core/models/nboption.h"
#include "core/naivebayes/bayesdata.h"
#include "priorum/threadparam.h"
#include "testing/databuilder.h"
#include "testing/datasets.h"

namespace velkor_server {
namespace {

using testing_support::ReadSample;
using testing_support::SplitCases;

// Adds every cell of the confusion matrix, which gives the number of test cases the model
// classified.
int ConfusionTotal(const CBayesData& model) {
  int nTotal = 0;
  for (int actual = 0; actual < model.numClass(); ++actual) {
    for (int predicted = 0; predicted < model.numClass(); ++predicted) {
      nTotal += model.getCF(actual, predicted);
    }
  }
  return nTotal;
}

TEST(BayesLearnerTest, LearnsWithEitherDiscretizationAndLeavesTheTrainingSetAsItWas) {
  const auto pIris = ReadSample("iris");
  // Every third case, starting at index 2, goes to the test set and the rest to training.
  const auto [pTrain, pTest] = SplitCases(*pIris, [](int i) { return i % 3 == 2; });
  // Automatic with a bin count that Learn does not pass on, then equal width with few and with
  // many bins.
  for (const auto& [nMethod, nBins] : {std::pair{0, 10}, {1, 5}, {1, 50}}) {
    CNBOption option;
    option.Set(nMethod, nBins);
    CThreadParam param;
    std::unique_ptr<CBayesData> pModel;
    std::string strReason;
    ASSERT_EQ(CBayesLearner::Learn(*pTrain, *pTest, option, param, pModel, strReason),
              LearnStatus::Done)
        << strReason;
    ASSERT_NE(pModel, nullptr);
    EXPECT_TRUE(pModel->hasTrained());
    EXPECT_EQ(pModel->numItem(), pTrain->NumItems());
    EXPECT_EQ(ConfusionTotal(*pModel), pTest->NumItems());
    EXPECT_GT(pModel->getCorrectCount(), pTest->NumItems() / 2);
    // Learn discretized a copy, so the first attribute of the caller's training set is still
    // continuous.
    EXPECT_EQ(pTrain->m_pAttType[0], ATT_CONTINUOUS);
  }
}

// Training cases a, b, b make b the likelier class, so both test cases are called b and only the
// second is right: one correct.
TEST(BayesLearnerTest, WithoutAttributesLearnsTheClassPriors) {
  const auto pTrain = testing_support::MakeData({"a", "b"}, {}, {{"a"}, {"b"}, {"b"}});
  const auto pTest = testing_support::MakeData({"a", "b"}, {}, {{"a"}, {"b"}});
  CThreadParam param;
  std::unique_ptr<CBayesData> pModel;
  std::string strReason;
  ASSERT_EQ(CBayesLearner::Learn(*pTrain, *pTest, CNBOption(), param, pModel, strReason),
            LearnStatus::Done)
      << strReason;
  EXPECT_EQ(pModel->numAtt(), 0);
  EXPECT_EQ(pModel->getCorrectCount(), 1);
}

// Every case trains on weather, and the last tests on iris, whose attributes differ. Learn itself
// rejects only the methods; the bin counts and the schema fail inside the trainer, and every
// failure leaves the model empty.
TEST(BayesLearnerTest, BadOptionsAndSchemasFailWithAReason) {
  const auto pWeather = ReadSample("weather");
  const auto pIris = ReadSample("iris");
  const struct {
    const char* pszCase;
    int32_t nMethod;
    int32_t nBins;
    const CData* pTest;
  } cases[] = {
      {"unknown method", 2, 10, pWeather.get()},   {"negative method", -1, 10, pWeather.get()},
      {"no bins", 1, 0, pWeather.get()},           {"negative bins", 1, -5, pWeather.get()},
      {"too many bins", 1, 40000, pWeather.get()}, {"another schema", 0, 10, pIris.get()},
  };
  for (const auto& c : cases) {
    CNBOption option;
    option.Set(c.nMethod, c.nBins);
    CThreadParam param;
    std::unique_ptr<CBayesData> pModel;
    std::string strReason;
    EXPECT_EQ(CBayesLearner::Learn(*pWeather, *c.pTest, option, param, pModel, strReason),
              LearnStatus::Failed)
        << c.pszCase;
    EXPECT_FALSE(strReason.empty()) << c.pszCase;
    EXPECT_EQ(pModel, nullptr) << c.pszCase;
  }
}

TEST(BayesLearnerTest, ASetEventCancels) {
  const auto pWeather = ReadSample("weather");
  CThreadParam param;
  // The event is set before Learn starts, so the trainer stops with no reason and Learn reports a
  // cancel.
  param.m_hCancel.Set();
  std::unique_ptr<CBayesData> pModel;
  std::string strReason;
  EXPECT_EQ(CBayesLearner::Learn(*pWeather, *pWeather, CNBOption(), param, pModel, strReason),
            LearnStatus::Cancelled);
  EXPECT_EQ(pModel, nullptr);
}

}  // namespace
}  // namespace velkor_server
