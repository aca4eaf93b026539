/*
 * Tests CNetworkLearner::Learn by rerunning each stored network apart from the learner. Outputs
 * recomputes the two sigmoid layers from the stored weights and biases on the encoded inputs.
 * ScoreOn turns those outputs into a count of correct cases and an output error.
 * ExpectStoppedRightly and ExpectSchema then check the learner's summary and its copied schema
 * against those figures. The tests cover the sample data sets, a test set numbered apart, a data
 * set without attributes, unreachable stopping conditions, repeat runs, rejected options, overflow
 * and cancellation.
 */
#include "server/learners/networklearner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/data/data.h"
#include "core/models/nndata.h"
#include "core/models/nnoption.h"
#include "core/platform/archive.h"
#include "core/platform/numbers.h"
#include "server/learners/inputencoder.h"
#include "server/learners/learnertesting.h"
#include "testing/archivebytes.h"
#include "testing/databuilder.h"

namespace velkor_server {
namespace {

using learners_test::ReadSample;
using learners_test::SplitSample;
using testing_support::LoadObject;
using testing_support::StoreObject;

using NetworkRun = learners_test::LearnRun<CNNData>;

// The default CNNOption is used unless a test passes its own.
NetworkRun Learn(const CData& train, const CData& test, const CNNOption& option = {}) {
  return learners_test::RunLearner<CNNData>(&CNetworkLearner::Learn, train, test, option);
}

CNNOption Option(double dLearningRate, double dInertia, double dErrorBound, double dTrainingError) {
  CNNOption option;
  option.Set(dLearningRate, dInertia, dErrorBound, dTrainingError);
  return option;
}

// The stored network over the raw inputs, as a classifier runs it.
std::vector<double> Outputs(const CNNData& net, const std::vector<double>& inputs) {
  const auto sigmoid = [](double dSum) { return 1.0 / (1.0 + std::exp(-dSum)); };
  const size_t nInputs = static_cast<size_t>(net.m_nInputs);
  std::vector<double> hidden(nInputs);
  for (size_t j = 0; j < nInputs; ++j) {
    double dSum = net.m_pdBias1[j];
    for (size_t k = 0; k < nInputs; ++k) {
      // W1 is indexed [input][hidden] and W2 [hidden][output]; the hidden layer is as wide as the
      // input layer, so nInputs bounds the hidden loop too.
      dSum += inputs[k] * net.m_ppdW1[k][j];
    }
    hidden[j] = sigmoid(dSum);
  }
  std::vector<double> outputs(static_cast<size_t>(net.m_nOutputs));
  for (size_t m = 0; m < outputs.size(); ++m) {
    double dSum = net.m_pdBias2[m];
    for (size_t k = 0; k < nInputs; ++k) {
      dSum += hidden[k] * net.m_ppdW2[k][m];
    }
    outputs[m] = sigmoid(dSum);
  }
  return outputs;
}

struct Score {
  int nCorrect = 0;
  double dOutputError = 0.0;  // root mean square of target minus output
};

// The encoder is built from the scored data itself, so a test set is encoded by its own schema.
Score ScoreOn(const CNNData& net, const CData& data) {
  const CInputEncoder encoder(data);
  EXPECT_EQ(encoder.GetInputCount(), net.m_nInputs);
  Score score;
  double dSquares = 0.0;
  for (int i = 0; i < data.NumItems(); ++i) {
    std::vector<double> inputs(static_cast<size_t>(net.m_nInputs));
    encoder.Encode(data.m_ppItems[i], inputs.data());
    const std::vector<double> outputs = Outputs(net, inputs);
    // The class is stored in the slot after the last attribute.
    const int nClass = data.m_ppItems[i][data.NumAttributes()].nValue;
    // max_element returns the first of equal outputs, so a tie goes to the lower class; the bool
    // adds 0 or 1.
    score.nCorrect += std::max_element(outputs.begin(), outputs.end()) - outputs.begin() == nClass;
    for (size_t m = 0; m < outputs.size(); ++m) {
      // The target is 1 for the case's class and 0 for every other; with class 1 and outputs {0.2,
      // 0.7} the misses are -0.2 and 0.3, adding 0.13.
      const double dMiss = (static_cast<int>(m) == nClass ? 1.0 : 0.0) - outputs[m];
      dSquares += dMiss * dMiss;
    }
  }
  // Averages over every output of every case: 0.13 over one case of two classes gives sqrt(0.065),
  // about 0.255.
  score.dOutputError = std::sqrt(dSquares / data.NumItems() / data.NumClasses());
  return score;
}

// The stored network meets the stopping conditions on the training cases,
// or the run says it reached the epoch limit.
void ExpectStoppedRightly(const NetworkRun& run, const CData& train, const CNNOption& option) {
  const Score score = ScoreOn(*run.result, train);
  // With 10 cases and 9 correct this is 10.0 percent.
  const double dMisclassified = 100.0 * (train.NumItems() - score.nCorrect) / train.NumItems();
  // rfind from position 0 tests for the prefix only.
  if (run.reason.rfind("converged after ", 0) == 0) {
    // The 1e-9 allows for rounding between the learner's figures and this recomputation.
    EXPECT_LE(dMisclassified, option.m_dTrainingError + 1e-9) << run.reason;
    EXPECT_LE(score.dOutputError, option.m_dErrorBound + 1e-9) << run.reason;
  } else {
    // Any other summary must report the limit of kMaxEpochs, 1000.
    EXPECT_EQ(run.reason.rfind("stopped at the limit of 1000 epochs", 0), 0u) << run.reason;
  }
  // The summary's output error, to four decimals, must match the one recomputed from the stored
  // weights.
  EXPECT_NE(run.reason.find(FormatFixed(score.dOutputError, 4)), std::string::npos) << run.reason;
}

void ExpectSchema(const CNNData& net, const CData& train) {
  ASSERT_EQ(net.m_nLastAtt, train.m_nLastAtt);
  ASSERT_EQ(net.m_nLastClass, train.m_nLastClass);
  EXPECT_EQ(net.m_nOutputs, train.NumClasses());
  for (int c = 0; c < train.NumClasses(); ++c) {
    EXPECT_STREQ(net.m_ppszClassName[c], train.m_ppszClassName[c]);
  }
  for (int a = 0; a < train.NumAttributes(); ++a) {
    EXPECT_STREQ(net.m_ppszAttName[a], train.m_ppszAttName[a]);
    EXPECT_EQ(net.m_pAttType[a], train.m_pAttType[a]);
    EXPECT_EQ(net.m_pnValueCount[a], train.m_pnValueCount[a]);
    // The loop condition skips continuous attributes; value names are compared from 1 to the value
    // count.
    for (int v = 1; train.m_pAttType[a] == ATT_DISCRETE && v <= train.m_pnValueCount[a]; ++v) {
      EXPECT_STREQ(net.m_pppszValueName[a][v], train.m_pppszValueName[a][v]);
    }
  }
  // Tallies the training cases per class, which the model must store as m_pnClassCount.
  std::vector<int32_t> classCount(static_cast<size_t>(train.NumClasses()));
  for (int i = 0; i < train.NumItems(); ++i) {
    ++classCount[static_cast<size_t>(train.m_ppItems[i][train.NumAttributes()].nValue)];
  }
  EXPECT_EQ(net.m_pnClassCount, classCount);
}

TEST(NetworkLearnerTest, NetworksOfTheSamplesWorkOnTheRawInputs) {
  for (const char* pszName : {"iris", "weather", "labor", "vote"}) {
    SCOPED_TRACE(pszName);
    const learners_test::Split split = SplitSample(pszName, 3);
    const NetworkRun run = Learn(*split.train, *split.test);
    ASSERT_EQ(run.status, LearnStatus::Done) << run.reason;
    const CNNData& net = *run.result;
    ExpectStoppedRightly(run, *split.train, CNNOption());
    ExpectSchema(net, *split.train);
    // The stored test score must equal the count recomputed from the stored weights on the test
    // set.
    EXPECT_EQ(net.m_nCorrect, ScoreOn(net, *split.test).nCorrect);
    // A copy must keep the weights, biases and test score.
    const std::unique_ptr<CObject> pCopy = CopyObject(net);
    const auto& copy = static_cast<const CNNData&>(*pCopy);
    EXPECT_EQ(copy.m_ppdW1, net.m_ppdW1);
    EXPECT_EQ(copy.m_pdBias2, net.m_pdBias2);
    EXPECT_EQ(copy.m_nCorrect, net.m_nCorrect);
  }
}

TEST(NetworkLearnerTest, ATestSetThatNumbersItsValuesApartIsReadByName) {
  const learners_test::Split split = SplitSample("labor", 3);
  const NetworkRun plain = Learn(*split.train, *split.test);
  ASSERT_EQ(plain.status, LearnStatus::Done) << plain.reason;
  // Attribute 4 of labor, the cost-of-living adjustment, is a discrete one of
  // three values.
  ASSERT_EQ(split.test->m_pAttType[4], ATT_DISCRETE);
  ASSERT_EQ(split.test->m_pnValueCount[4], 3);
  // The test set is renumbered at attribute 4 with the extra name "unheard of"; an equal score
  // shows its values are matched by name.
  const NetworkRun renumbered =
      Learn(*split.train, *learners_test::Renumbered(*split.test, 4, "unheard of"));
  ASSERT_EQ(renumbered.status, LearnStatus::Done) << renumbered.reason;
  EXPECT_EQ(renumbered.result->m_nCorrect, plain.result->m_nCorrect);
}

TEST(NetworkLearnerTest, WithoutAttributesTheOutputsLearnTheClassPriors) {
  // With no attributes, the training set holds one case of a and three of b.
  const auto pTrain = testing_support::MakeData({"a", "b"}, {}, {{"a"}, {"b"}, {"b"}, {"b"}});
  const auto pTest = testing_support::MakeData({"a", "b"}, {}, {{"a"}, {"b"}, {"b"}});
  const NetworkRun run = Learn(*pTrain, *pTest);
  ASSERT_EQ(run.status, LearnStatus::Done) << run.reason;
  const CNNData& net = *run.result;
  EXPECT_EQ(net.m_nInputs, 0);
  EXPECT_EQ(net.m_nOutputs, 2);
  EXPECT_EQ(net.m_pnClassCount, (std::vector<int32_t>{1, 3}));
  // Every case goes to the more frequent class.
  const std::vector<double> outputs = Outputs(net, {});
  EXPECT_GT(outputs[1], outputs[0]);
  // The test set holds one a and two b, so choosing b for every case gets 2 right.
  EXPECT_EQ(net.m_nCorrect, 2);
  // A network of zero inputs must survive storing and loading.
  EXPECT_EQ(LoadObject<CNNData>(StoreObject(&net))->m_nOutputs, 2);
}

TEST(NetworkLearnerTest, LearnsIrisWell) {
  const learners_test::Split split = SplitSample("iris", 3);
  // Learning rate 0.05, inertia 0.8, error bound 0.2 and 5 percent training error.
  const CNNOption option = Option(0.05, 0.8, 0.2, 5.0);
  const NetworkRun run = Learn(*split.train, *split.test, option);
  ASSERT_EQ(run.status, LearnStatus::Done) << run.reason;
  ExpectStoppedRightly(run, *split.train, option);
  // Integer division rounds the 90 percent bar down.
  EXPECT_GE(run.result->m_nCorrect, split.test->NumItems() * 9 / 10) << run.reason;
}

TEST(NetworkLearnerTest, UnreachableConditionsStopAtTheEpochLimit) {
  const std::unique_ptr<CData> pWeather = ReadSample("weather");
  // Sigmoid outputs never reach exactly 0 or 1, so an error bound of 0 cannot be met and learning
  // runs to the epoch limit.
  const CNNOption option = Option(0.05, 0.8, 0.0, 0.0);
  const NetworkRun run = Learn(*pWeather, CData(), option);
  ASSERT_EQ(run.status, LearnStatus::Done) << run.reason;
  EXPECT_EQ(run.reason.rfind("stopped at the limit of 1000 epochs: ", 0), 0u) << run.reason;
  ExpectStoppedRightly(run, *pWeather, option);
  // The test set is empty, so no case is scored correct.
  EXPECT_EQ(run.result->m_nCorrect, 0);
}

// The shuffle's generator has a fixed seed, so two runs must give equal weights and an equal
// summary.
TEST(NetworkLearnerTest, EqualRunsLearnEqualNetworks) {
  const learners_test::Split split = SplitSample("labor", 4);
  const NetworkRun first = Learn(*split.train, *split.test);
  const NetworkRun second = Learn(*split.train, *split.test);
  ASSERT_EQ(first.status, LearnStatus::Done) << first.reason;
  ASSERT_EQ(second.status, LearnStatus::Done) << second.reason;
  EXPECT_EQ(first.result->m_ppdW1, second.result->m_ppdW1);
  EXPECT_EQ(first.result->m_ppdW2, second.result->m_ppdW2);
  EXPECT_EQ(first.reason, second.reason);
}

TEST(NetworkLearnerTest, BadRequestsFailWithAReason) {
  const std::unique_ptr<CData> pWeather = ReadSample("weather");
  const std::unique_ptr<CData> pNoCases =
      learners_test::SelectCases(*pWeather, [](int) { return false; });
  // One discrete attribute of 3000 values; 3000 inputs give 3000 x (3000 + 1) = 9,003,000 weights,
  // above kMaxWeights of 4,194,304.
  const auto pManyInputs = testing_support::MakeData(
      {"a"}, {{"x", ATT_DISCRETE, learners_test::NumberedNames("v", 3000)}}, {{"v1", "a"}});
  const auto pOtherSchema = testing_support::MakeData(
      {"yes", "no"}, {{"outlook", ATT_DISCRETE, {"sunny"}}}, {{"sunny", "yes"}});
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  struct Case {
    const char* pszWhat;
    const CData& train;
    const CData& test;
    CNNOption option;
  };
  const CData empty;
  for (const Case& c : {
           // The options show the accepted ranges: learning rate above 0, inertia from 0 to below
           // 1, a finite error bound of at least 0, and training error at most 100.
           Case{"empty data set: declares no class", empty, empty, {}},
           Case{"no cases: holds no case", *pNoCases, empty, {}},
           Case{"3000 inputs: weights", *pManyInputs, empty, {}},
           Case{"test set of another schema: test set", *pWeather, *pOtherSchema, {}},
           Case{"learning rate 0: learning rate", *pWeather, empty, Option(0.0, 0.8, 0.3, 20.0)},
           Case{"learning rate not a number: learning rate", *pWeather, empty,
                Option(kNaN, 0.8, 0.3, 20.0)},
           Case{"inertia 1: inertia", *pWeather, empty, Option(0.05, 1.0, 0.3, 20.0)},
           Case{"negative inertia: inertia", *pWeather, empty, Option(0.05, -0.1, 0.3, 20.0)},
           Case{"negative error bound: error bound", *pWeather, empty,
                Option(0.05, 0.8, -0.3, 20.0)},
           Case{"infinite error bound: error bound", *pWeather, empty,
                Option(0.05, 0.8, kInfinity, 20.0)},
           Case{"training error above 100%: training error", *pWeather, empty,
                Option(0.05, 0.8, 0.3, 101.0)},
       }) {
    learners_test::ExpectFailed<CNNData>(c.pszWhat, &CNetworkLearner::Learn, c.train, c.test,
                                         c.option);
  }
}

TEST(NetworkLearnerTest, AHugeLearningRateFailsInsteadOfStoringOverflow) {
  const std::unique_ptr<CData> pWeather = ReadSample("weather");
  // A learning rate of 1e308 drives the weights past the double range; the learner must fail with
  // "overflowed" rather than store them.
  const NetworkRun run = Learn(*pWeather, CData(), Option(1e308, 0.99, 0.0, 0.0));
  EXPECT_EQ(run.status, LearnStatus::Failed);
  EXPECT_NE(run.reason.find("overflowed"), std::string::npos) << run.reason;
}

TEST(NetworkLearnerTest, CancelStopsTheRun) {
  // Bounds of 0 cannot be met, so the run would last to the epoch limit and the cancel has time to
  // stop it.
  learners_test::ExpectCancelled<CNNData>(&CNetworkLearner::Learn, *ReadSample("credit-g"), CData(),
                                          Option(0.05, 0.8, 0.0, 0.0));
}

}  // namespace
}  // namespace velkor_server
