/*
 * Builds small training and test sets with MakeData and checks the mapping. Discrete values must
 * take the training number of the same name or become unknown, other cells must pass through, and
 * an empty test set must take the training schema.
 */
#include "server/learners/testsetmapping.h"

#include <gtest/gtest.h>

#include "core/data/data.h"
#include "testing/databuilder.h"

namespace velkor_server {
namespace {

using testing_support::MakeData;

TEST(TestSetMappingTest, DiscreteValuesTakeTheTrainingNumbersOfTheirNames) {
  const auto pTrain = MakeData({"yes", "no"},
                               {{"size", ATT_DISCRETE, {"small", "big", "huge"}},
                                {"weight", ATT_CONTINUOUS, {"continuous"}},
                                {"note", ATT_IGNORE, {"ignore"}}},
                               {{"small", "1", "x", "yes"}});
  // The test file met its sizes in another order, and one the training
  // file never met.
  const auto pTest = MakeData({"yes", "no"},
                              {{"size", ATT_DISCRETE, {"huge", "tiny", "small"}},
                               {"weight", ATT_CONTINUOUS, {"continuous"}},
                               {"note", ATT_IGNORE, {"ignore"}}},
                              {{"huge", "2.5", "x", "no"},
                               {"tiny", "?", "x", "yes"},
                               {"small", "-1", "x", "no"},
                               {"?", "3", "x", "yes"}});
  // The test set numbers huge 1, tiny 2 and small 3, while training numbers small 1 and huge 3. So
  // huge maps to 3, tiny (absent from training) to 0, small to 1, and "?" stays 0.
  const auto pMapped = CTestSetMapping::Map(*pTrain, *pTest);
  ASSERT_EQ(pMapped->NumItems(), 4);
  // The value count and names come from the training set, not the test set's own.
  EXPECT_EQ(pMapped->m_pnValueCount[0], 3);
  EXPECT_STREQ(pMapped->m_pppszValueName[0][3], "huge");
  const struct {
    int16_t nSize;
    float fWeight;
    int16_t nClass;
  } expected[] = {{3, 2.5f, 1}, {0, UNKNOWN_VALUE, 0}, {1, -1.0f, 1}, {0, 3.0f, 0}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const AttValue* pRow = pMapped->m_ppItems[i];
    EXPECT_EQ(pRow[0].nBits, expected[i].nSize);
    EXPECT_EQ(pRow[1].fValue, expected[i].fWeight);
    EXPECT_EQ(pRow[2].nBits, 0);
    EXPECT_EQ(pRow[3].nBits, expected[i].nClass);
  }
}

// A default CData has no cases, so its schema is never consulted; the attributes and classes come
// from the training set alone.
TEST(TestSetMappingTest, ATestSetWithoutCasesMayHaveAnySchema) {
  const auto pTrain =
      MakeData({"yes"}, {{"size", ATT_DISCRETE, {"small", "big"}}}, {{"small", "yes"}});
  const auto pMapped = CTestSetMapping::Map(*pTrain, CData());
  EXPECT_EQ(pMapped->NumItems(), 0);
  EXPECT_EQ(pMapped->NumAttributes(), 1);
  EXPECT_STREQ(pMapped->m_ppszClassName[0], "yes");
}

}  // namespace
}  // namespace velkor_server
