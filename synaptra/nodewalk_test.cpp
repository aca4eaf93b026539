/*
 * Tests the node walk over a schema of a two-valued, a four-valued, a continuous and a one-valued
 * attribute, 1 + 4 + 1 + 1 = 7 input nodes. They check every kind of panel text, "?" for missing
 * names, agreement with CInputEncoder's numbering, that value counts on a continuous attribute are
 * ignored, and both CheckNetwork messages.
 */
#include "synaptra/nodewalk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/models/nndata.h"
#include "server/learners/inputencoder.h"
#include "testing/databuilder.h"
#include "testing/networkbuilder.h"
#include "testing/trainedmodels.h"

namespace synaptra {
namespace {

using testing_support::MakeData;
using testing_support::MakeNetwork;

// All weights 0: these tests read only names and counts.
double NoWeight(testing_support::WeightLayer, int, int) {
  return 0.0;
}

// Two classes over a two-valued, a four-valued, a continuous and a
// one-valued attribute: 1 + 4 + 1 + 1 input nodes.
class NodeWalkTest : public testing::Test {
 protected:
  NodeWalkTest()
      : m_pSchema(MakeData({"yes", "no"},
                           {{"windy", ATT_DISCRETE, {"TRUE", "FALSE"}},
                            {"sky", ATT_DISCRETE, {"sunny", "cloudy", "rainy", "foggy"}},
                            {"temp", ATT_CONTINUOUS, {"continuous"}},
                            {"flag", ATT_DISCRETE, {"only"}}},
                           {{"TRUE", "rainy", "21.5", "only", "yes"}})),
        m_pNetwork(MakeNetwork(*m_pSchema, 7, NoWeight)) {}

  std::unique_ptr<CData> m_pSchema;
  std::unique_ptr<CNNData> m_pNetwork;
};

TEST_F(NodeWalkTest, DescribesEveryNodeByTheSchema) {
  const struct {
    bool bOnNode;
    int nLayer;
    int nNode;
    NodeTexts expected;
  } cases[] = {
      {true, 1, 1, {"Input Node", "windy", "TRUE/FALSE", "Attribute"}},
      {true, 1, 2, {"Input Node", "sky", "sunny", "Attribute"}},
      {true, 1, 3, {"Input Node", "sky", "cloudy", "Attribute"}},
      {true, 1, 5, {"Input Node", "sky", "foggy", "Attribute"}},
      {true, 1, 6, {"Input Node", "temp", "continuous", "Attribute"}},
      {true, 1, 7, {"Input Node", "flag", "only", "Attribute"}},
      {true, 1, 8, {"Input Node", "?", "?", "Attribute"}},
      {true, 2, 3, {"Hidden Node", "Hidden No.3", "", ""}},
      {true, 3, 1, {"Output Node", "yes", "", "Class"}},
      {true, 3, 2, {"Output Node", "no", "", "Class"}},
      {true, 3, 3, {"Output Node", "?", "", "Class"}},
      {false, 1, 3, {"", "", "", ""}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DescribeNode(*m_pNetwork, c.bOnNode, c.nLayer, c.nNode), c.expected)
        << "layer " << c.nLayer << " node " << c.nNode;
  }
}

TEST_F(NodeWalkTest, MissingNamesShowAsQuestionMarks) {
  // Sky's value 2 ("cloudy") is node 3, and attribute 3 (flag) is node 7.
  std::free(m_pNetwork->m_pppszValueName[1][2]);
  m_pNetwork->m_pppszValueName[1][2] = nullptr;
  std::free(m_pNetwork->m_ppszAttName[3]);
  m_pNetwork->m_ppszAttName[3] = nullptr;
  EXPECT_EQ(DescribeNode(*m_pNetwork, true, 1, 3).strValue, "?");
  EXPECT_EQ(DescribeNode(*m_pNetwork, true, 1, 7).strName, "?");
}

TEST_F(NodeWalkTest, InputNodesAreNumberedAsTheClassifierEncodesCases) {
  const velkor_server::CInputEncoder encoder(*m_pSchema);
  ASSERT_EQ(CountInputNodes(*m_pNetwork), encoder.GetInputCount());
  // The case's "rainy" is the one input set to +1 among the sky's.
  std::vector<double> inputs(static_cast<size_t>(encoder.GetInputCount()));
  encoder.Encode(m_pSchema->m_ppItems[0], inputs.data());
  // The search skips windy's input at the start and the last two (temp, flag), so the +1 found
  // belongs to sky. Adding 1 makes the index a node number.
  const int nRainy =
      static_cast<int>(std::find(inputs.begin() + 1, inputs.end() - 2, 1.0) - inputs.begin()) + 1;
  const std::optional<InputSource> source = FindInputNode(*m_pNetwork, nRainy);
  ASSERT_TRUE(source.has_value());
  EXPECT_EQ(source->nAttribute, 1);
  EXPECT_EQ(ValueName(*m_pNetwork, source->nAttribute, source->nValue), "rainy");
  // The continuous value is the input of "temp".
  const int nTemp =
      static_cast<int>(std::find(inputs.begin(), inputs.end(), 21.5) - inputs.begin()) + 1;
  EXPECT_EQ(DescribeNode(*m_pNetwork, true, 1, nTemp).strName, "temp");
}

TEST_F(NodeWalkTest, OnlyDiscreteAttributesTakeANodePerValue) {
  // A loaded schema may count values for a continuous attribute too.
  m_pNetwork->m_pnValueCount[2] = 5;
  // Still 7: ValuesOf gives 0 for a continuous attribute, whatever its count.
  EXPECT_EQ(CountInputNodes(*m_pNetwork), 7);
  EXPECT_EQ(DescribeNode(*m_pNetwork, true, 1, 6).strValue, "continuous");
}

TEST_F(NodeWalkTest, RefusesANetworkThatDoesNotFitItsSchema) {
  EXPECT_EQ(CheckNetwork(*m_pNetwork), "");

  // Eight input nodes against the schema's seven.
  const auto pWide = MakeNetwork(*m_pSchema, 8, NoWeight);
  EXPECT_EQ(CheckNetwork(*pWide),
            "This network cannot be shown: it has 8 input nodes, but the attributes it was "
            "learned from make 7.");

  // Archived networks may carry an empty schema.
  const auto pEmpty = MakeData({}, {}, {});
  const auto pUnnamed = MakeNetwork(*pEmpty, 2, NoWeight);
  EXPECT_EQ(CheckNetwork(*pUnnamed),
            "This network cannot be shown: it has 2 input nodes, but the attributes it was "
            "learned from make 0.");

  // One entry dropped from W2's last row: the counts still match, the weight check fails.
  m_pNetwork->m_ppdW2[6].pop_back();
  EXPECT_EQ(CheckNetwork(*m_pNetwork),
            "This network cannot be shown: its weights do not match its 7 input nodes and 2 "
            "output nodes.");
}

// A network learned from the labor sample fits its schema and numbers its inputs as the encoder
// does.
TEST(LearnedNetworkTest, FitsItsSchema) {
  const auto split = testing_support::SplitSample("labor", 3);
  const auto pNetwork = testing_support::LearnNetwork(*split.train, *split.test);
  EXPECT_EQ(CheckNetwork(*pNetwork), "");
  EXPECT_EQ(CountInputNodes(*pNetwork), velkor_server::CInputEncoder(*split.train).GetInputCount());
}

}  // namespace
}  // namespace synaptra
