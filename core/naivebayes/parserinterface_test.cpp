/*
 * Tests of CParserInterface over a small data set with two classes, two cases and three
 * attributes: one discrete, one continuous and one ignored. The fixture builds the data set first
 * and then the interface over its pointer. The tests read counts, names and cells. They rewrite
 * the continuous attribute as intervals in the order that discretization needs: free the old name,
 * set the count, name each interval, then mark the attribute discrete. They also grow a value
 * table past its 99 names and check that bad indices and an unset data set assert.
 */
#include "core/naivebayes/parserinterface.h"

#include <gtest/gtest.h>

#include "core/data/data.h"
#include "testing/archivebytes.h"
#include "testing/assertions.h"
#include "testing/databuilder.h"

namespace {

using testing_support::MakeData;

// m_pData is declared before m_parser, so it is constructed first and m_parser receives a live
// pointer; swapping the two members would hand the interface the pointer of a not yet constructed
// unique_ptr.
class ParserInterfaceTest : public testing::Test {
 protected:
  // Class "yes" gets index 0 and "no" index 1. Case 0 is green, 1.5 and "no"; case 1 has unknown
  // colour and size and is "yes".
  std::unique_ptr<CData> m_pData = MakeData({"yes", "no"},
                                            {{"colour", ATT_DISCRETE, {"red", "green"}},
                                             {"size", ATT_CONTINUOUS, {"continuous"}},
                                             {"id", ATT_IGNORE, {"ignore"}}},
                                            {{"green", "1.5", "x", "no"}, {"?", "?", "x", "yes"}});
  CParserInterface m_parser{m_pData.get()};
};

TEST_F(ParserInterfaceTest, ReadsCountsNamesAndCells) {
  EXPECT_EQ(m_parser.itemCount(), 2);
  EXPECT_EQ(m_parser.classCount(), 2);
  EXPECT_EQ(m_parser.attrCount(), 3);
  EXPECT_EQ(m_parser.nominCount(0), 2);
  // A continuous attribute reports no values; value names of colour run from 1 ("red") to 2
  // ("green").
  EXPECT_EQ(m_parser.nominCount(1), 0);
  EXPECT_TRUE(m_parser.isContinuous(1));
  EXPECT_TRUE(m_parser.isNominal(2));
  EXPECT_EQ(m_parser.className(1), "no");
  EXPECT_EQ(m_parser.attrName(1), "size");
  EXPECT_EQ(m_parser.valueName(0, 2), "green");
  for (int a = 0; a < 3; ++a) {
    EXPECT_EQ(m_parser.valueName(a, 0), "?");
  }
  // Case 0's "green" is value index 2; case 1's "?" becomes 0, the unknown index.
  EXPECT_EQ(m_parser.discreteValue(0, 0), 2);
  EXPECT_EQ(m_parser.discreteValue(1, 0), 0);
  EXPECT_EQ(m_parser.continuousValue(0, 1), 1.5);
  EXPECT_EQ(m_parser.continuousValue(1, 1), -999.0);
  EXPECT_EQ(m_parser.classOf(0), 1);
  EXPECT_EQ(m_parser.classOf(1), 0);
}

TEST_F(ParserInterfaceTest, RewritesAContinuousAttributeAsIntervals) {
  // Interval 3 replaces only the low 16 bits of the float cell of case 0, size 1.5.
  m_parser.setDiscreteValue(0, 1, 3);
  EXPECT_EQ(m_parser.discreteValue(0, 1), 3);
  // The cell's upper half still holds part of the float 1.5 (0x3FC00000).
  EXPECT_EQ(m_pData->m_ppItems[0][1].nBits, 0x3FC00003);
  // Value name 1 is released before interval 1's name is written over the same slot.
  m_parser.freeValueName(1);
  // A count of 3 stays within the 100-entry table, so nothing grows here.
  m_parser.setNominCount(1, 3);
  EXPECT_EQ(m_parser.nominCount(1), 3);
  for (int k = 1; k <= 3; ++k) {
    m_parser.setValueName(1, k, "interval " + std::to_string(k));
  }
  m_parser.setDiscrete(1);
  EXPECT_FALSE(m_parser.isContinuous(1));
  EXPECT_EQ(m_parser.valueName(1, 3), "interval 3");
}

// The value table of a continuous attribute has room for 99 names, or for as
// many as a loaded set counts (a copy too), and grows beyond that.
TEST_F(ParserInterfaceTest, GrowsTheValueTableBeyondTheNamesItHolds) {
  // With a value count of 150, the archive makes the loaded set (and so its copy) size its table
  // by that count. The original is then set back to 0, so all three sets take the path where 250
  // names need a table of 251 entries: slot 0 is the unknown value and slots 1 to 250 hold the
  // names.
  m_pData->m_pnValueCount[1] = 150;
  const auto pLoaded =
      testing_support::LoadObject<CData>(testing_support::StoreObject(m_pData.get()));
  m_pData->m_pnValueCount[1] = 0;
  CData copy(*pLoaded);
  for (CData* pData : {m_pData.get(), pLoaded.get(), &copy}) {
    CParserInterface parser(pData);
    parser.freeValueName(1);
    parser.setNominCount(1, 250);
    for (int k = 1; k <= 250; ++k) {
      parser.setValueName(1, k, std::to_string(k));
    }
    parser.setDiscrete(1);
    EXPECT_EQ(parser.valueName(1, 250), "250");
  }
  // The data sets free all 250 names with the table (checked by the leak
  // checker of the test build).
}

// Assertion builds turn a failing VASSERT into std::logic_error. Attribute 3 equals attrCount,
// colour has only 2 values and there are only 2 cases, so each index is one past its range.
TEST_F(ParserInterfaceTest, AssertsIndicesAndNullDataSet) {
  SKIP_WITHOUT_ASSERTIONS();
  EXPECT_THROW(m_parser.nominCount(3), std::logic_error);
  EXPECT_THROW(m_parser.valueName(0, 3), std::logic_error);
  EXPECT_THROW(m_parser.classOf(2), std::logic_error);
  const CParserInterface unset;
  EXPECT_THROW(unset.itemCount(), std::logic_error);
}

}  // namespace
