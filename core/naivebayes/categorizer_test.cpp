#include "core/naivebayes/categorizer.h"

#include <gtest/gtest.h>

#include "core/data/data.h"
#include "core/data/instance.h"
#include "core/naivebayes/bayesdata.h"
#include "core/naivebayes/bayestesting.h"
#include "core/platform/archive.h"
#include "testing/archivebytes.h"
#include "testing/databuilder.h"

namespace {

using bayes_test::Train;
using testing_support::LoadObject;
using testing_support::MakeData;
using testing_support::StoreObject;

// Ten training cases: A has red 3, green 2, blue 1; B red 1, green 3; C none.
class CategorizerTest : public testing::Test {
 protected:
  std::unique_ptr<CData> m_pData =
      MakeData({"A", "B", "C"}, {{"colour", ATT_DISCRETE, {"red", "green", "blue"}}},
               {{"red", "A"},
                {"red", "A"},
                {"red", "A"},
                {"green", "A"},
                {"green", "A"},
                {"blue", "A"},
                {"red", "B"},
                {"green", "B"},
                {"green", "B"},
                {"green", "B"}});
  std::unique_ptr<CBayesData> m_pModel = Train(*m_pData);
  CCategorizer m_cat{m_pModel.get()};
  CInstance m_inst{1};
};

TEST_F(CategorizerTest, ChoosesThePriorForAnUnknownCase) {
  EXPECT_EQ(m_cat.categorize(&m_inst), 0);
  EXPECT_EQ(m_cat.getProb(0), 1.0);
  EXPECT_DOUBLE_EQ(m_cat.getProb(1), 4.0 / 6);
  EXPECT_EQ(m_cat.getProb(2), 0);
}

TEST_F(CategorizerTest, WeighsEachValueByItsShareOfTheClass) {
  m_inst.SetDiscrete(0, 2);  // green
  EXPECT_EQ(m_cat.categorize(&m_inst), 1);
  EXPECT_EQ(m_cat.getProb(1), 1.0);
  // A: 1 x (2/6 + 0.05); B: 4/6 x (3/4 + 0.05).
  EXPECT_DOUBLE_EQ(m_cat.getProb(0), (2.0 / 6 + 0.05) / (4.0 / 6 * 0.8));
  EXPECT_EQ(m_cat.getProb(2), 0);

  // Blue was never seen with B: B still gets the factor 0.5 / 10 cases.
  m_inst.SetDiscrete(0, 3);
  EXPECT_EQ(m_cat.categorize(&m_inst), 0);
  EXPECT_DOUBLE_EQ(m_cat.getProb(1), 4.0 / 6 * 0.05 / (1.0 / 6 + 0.05));
}

TEST_F(CategorizerTest, TreatsAnUnknownValueIndexAsUnknown) {
  for (const int nValue : {0, 4, -1}) {
    m_inst.SetDiscrete(0, nValue);
    EXPECT_EQ(m_cat.categorize(&m_inst), 0) << nValue;
    EXPECT_DOUBLE_EQ(m_cat.getProb(1), 4.0 / 6) << nValue;
  }
  const CInstance noCells;
  EXPECT_EQ(m_cat.categorize(&noCells), 0);
}

TEST(Categorizer, BreaksTiesByTrainingCountThenIndex) {
  auto pEqual = MakeData({"X", "Y"}, {{"v", ATT_DISCRETE, {"a"}}}, {{"a", "X"}, {"a", "Y"}});
  const auto pEqualModel = Train(*pEqual);
  CCategorizer equal(pEqualModel.get());
  const CInstance unknown(1);
  EXPECT_EQ(equal.categorize(&unknown), 0);

  // X has 2 cases (one with a), Y 4 (none with a). With a model of one
  // training case, half a case weighs 0.5: X scores 0.5 x (1/2 + 0.5) and Y
  // 1 x (0 + 0.5), the same; Y has more cases and wins.
  auto pData = MakeData({"X", "Y"}, {{"v", ATT_DISCRETE, {"a", "b"}}},
                        {{"a", "X"}, {"b", "X"}, {"b", "Y"}, {"b", "Y"}, {"b", "Y"}, {"b", "Y"}});
  const auto pModel = Train(*pData);
  testing_support::Bytes bytes = StoreObject(pModel.get());
  bytes[16 + 8] = 1;  // the number of training cases, after the class record
  const auto pOneCase = LoadObject<CBayesData>(bytes);
  CCategorizer tied(pOneCase.get());
  CInstance inst(1);
  inst.SetDiscrete(0, 1);
  EXPECT_EQ(tied.categorize(&inst), 1);
  EXPECT_EQ(tied.getProb(0), 1.0);
  EXPECT_EQ(tied.getProb(1), 1.0);
}

TEST(Categorizer, MapsContinuousValuesToIntervals) {
  auto pData = MakeData({"low", "high"},
                        {{"x", ATT_DISCRETE, {"1.000 - 2.000", "2.010 - 3.000", "3.010 - 4.010"}}},
                        {{"1.000 - 2.000", "low"}, {"3.010 - 4.010", "high"}});
  const auto pModel = Train(*pData);
  CCategorizer cat(pModel.get());
  CInstance inst(1);
  const std::pair<double, int> cases[] = {{0.5, 0}, {1.5, 0}, {3.5, 1}, {9.0, 1}};
  for (const auto& [x, nClass] : cases) {
    inst.SetContinuous(0, x);
    EXPECT_EQ(cat.categorize(&inst), nClass) << x;
  }
}

TEST(Categorizer, KeepsScoresFromUnderflowing) {
  // 2000 attributes; A has u twice, B has u and w. A case of w only scores B
  // 0.625 per attribute, which multiplied up 2000 times would underflow to 0.
  const int nAtts = 2000;
  std::vector<testing_support::AttributeSpec> attributes;
  std::vector<std::vector<std::string>> cases(4);
  for (int a = 0; a < nAtts; ++a) {
    attributes.push_back({"a" + std::to_string(a), ATT_DISCRETE, {"u", "w"}});
    for (size_t i = 0; i < cases.size(); ++i) {
      cases[i].push_back(i == 3 ? "w" : "u");
    }
  }
  for (size_t i = 0; i < cases.size(); ++i) {
    cases[i].push_back(i < 2 ? "A" : "B");
  }
  auto pData = MakeData({"A", "B"}, attributes, cases);
  const auto pModel = Train(*pData);
  CCategorizer cat(pModel.get());
  CInstance inst(nAtts);
  for (int a = 0; a < nAtts; ++a) {
    inst.SetDiscrete(a, 2);
  }
  EXPECT_EQ(cat.categorize(&inst), 1);
  EXPECT_EQ(cat.getProb(1), 1.0);
}

}  // namespace
