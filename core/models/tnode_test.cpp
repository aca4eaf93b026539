/*
 * Checks the archived byte layout of CTNode and CTEdge field by field: each test builds the
 * expected bytes from the I32, I16, F32 and Str helpers, compares them with StoreObject, and loads
 * the same bytes back with LoadObject. A node's lists follow counts, and some of those counts are
 * stored as last indices, with -1 meaning none. The tests check that storing refuses lists that
 * disagree with their counts and that loading refuses negative or oversized counts. A round trip
 * must reproduce the stored bytes exactly.
 */
#include "core/models/tnode.h"

#include <gtest/gtest.h>

#include "core/models/tedge.h"
#include "core/models/testmodels.h"

using namespace testing_support;

namespace {

// The test node has a class distribution {2, 3}, five gains paired with five attribute indices,
// and two branch labels, so it stores last-class index 1 and last-gain index 4.
NodeSpec TestSpec() {
  return {2,
          "humidity",
          -2.0f,
          2.0f,
          5.0f,
          {2, 3},
          {0.1f, 0.2f, -0.001f, 0.4f, 0.97f},
          {0, 1, 3, 4, 2},
          {"<=75", ">75"}};
}

TEST(TNodeTest, NewNodeHoldsNoStrayIndices) {
  const CTNode node;
  // A default node stores zero for each count and flag and -1 for the last-class index, the parent
  // and the branch, so no index points at anything.
  const Bytes fields = I32(0) + I32(0) + I32(0) +  // flags
                       I32(0) + I32(0) +           // tags
                       F32(0) + I32(0) + F32(0) + F32(0) + I32(0) + I32(0) + Str("") +
                       I16(-1) +            // no classes
                       I32(0) +             // no conditions
                       I32(-1) + I32(-1) +  // parent, branch
                       F32(0) + F32(0);     // root totals
  EXPECT_EQ(StoreObject(&node), NewClass("CTNode") + fields);
  CTNode set;
  // Set leaves each child slot at -1 rather than unset; here the children list comes out with two
  // entries.
  set.Set(1, 3, "a", 1, 0.5f, 0, 4, 2);
  EXPECT_EQ(set.m_pnChildren, (std::vector<int32_t>{-1, -1}));
}

TEST(TNodeTest, LeafArchivesNoGainsChildrenOrLabels) {
  const CTNode leaf = MakeNode({0, "yes", 1.5f, 0.0f, 4.0f, {4, 0}, {}, {}, {}}, 2);
  // The class distribution {4, 0} is written as last index 1 followed by both values, and no gain
  // section follows it.
  const Bytes fields = I32(0) + I32(0) + I32(0) + I32(200) + I32(-2) + F32(1.5f) + I32(2) + F32(0) +
                       F32(4) + I32(0) + I32(0) + Str("yes") + I16(1) + F32(4) + F32(0) + I32(0) +
                       I32(-1) + I32(-1) + F32(0) + F32(0);
  EXPECT_EQ(StoreObject(&leaf), NewClass("CTNode") + fields);
  const auto loaded = LoadObject<CTNode>(NewClass("CTNode") + fields);
  // Loading these bytes yields zero branches and an empty gain list.
  EXPECT_EQ(loaded->m_nBranches, 0);
  EXPECT_TRUE(loaded->m_pfGain.empty());
  EXPECT_EQ(loaded->m_pfClassDist, (std::vector<float>{4, 0}));
}

TEST(TNodeTest, TestNodeArchivesGainPairsChildrenAndLabels) {
  CTNode node = MakeNode(TestSpec(), 1);
  // The condition, the parent and the children are set so that each optional section appears in
  // the bytes.
  node.AddCondition("outlook=sunny");
  node.SetParent(0, 0);
  node.SetChild(0, 4);
  node.SetChild(1, 5);
  node.m_fRootItems = 14;
  node.m_fRootErrors = 5;
  // The gain section is the last-gain index 4 followed by five pairs of an F32 gain and an I16
  // attribute, which is 30 bytes.
  Bytes gains = I16(4);
  for (size_t g = 0; g < 5; ++g) {
    gains = gains + F32(node.m_pfGain[g]) + I16(node.m_pnGainAtt[g]);
  }
  // After the name come the last class and the class values, then the gains, the condition count
  // and its strings, the parent and branch, the two children, the root totals 14 and 5, and the
  // branch labels last.
  const Bytes fields = I32(1) + I32(1) + I32(1) + I32(100) + I32(-1) + F32(-2) + I32(1) + F32(2) +
                       F32(5) + I32(2) + I32(2) + Str("humidity") + I16(1) + F32(2) + F32(3) +
                       gains + I32(1) + Str("outlook=sunny") + I32(0) + I32(0) + I32(4) + I32(5) +
                       F32(14) + F32(5) + Str("<=75") + Str(">75");
  EXPECT_EQ(StoreObject(&node), NewClass("CTNode") + fields);
  const auto loaded = LoadObject<CTNode>(NewClass("CTNode") + fields);
  EXPECT_EQ(loaded->m_nLastGain, 4);
  EXPECT_EQ(loaded->m_pfGain, node.m_pfGain);
  EXPECT_EQ(loaded->m_pnGainAtt, node.m_pnGainAtt);
  EXPECT_EQ(loaded->GetBranchLabel(1), ">75");
  EXPECT_EQ(loaded->m_pnChildren, (std::vector<int32_t>{4, 5}));
  // Storing the loaded node must give the original's bytes, not just equal fields.
  EXPECT_EQ(StoreObject(loaded.get()), StoreObject(&node));
}

TEST(TNodeTest, CopyIsEqualAndIndependent) {
  CTNode node = MakeNode(TestSpec(), 1);
  node.AddCondition("outlook=sunny");
  // The copy must own its lists, so later changes to the source's labels and class values must not
  // reach it.
  const CTNode copy(node);
  node.AddBranchLabel("extra");
  node.m_pfClassDist[0] = 99;
  EXPECT_EQ(copy.m_saBranchLabels.GetSize(), 2);
  EXPECT_EQ(copy.m_pfClassDist[0], 2.0f);
  EXPECT_EQ(copy.m_saConditions.GetAt(0), "outlook=sunny");
}

TEST(TNodeTest, IndicesBehindAClearFlagLoadAsWritten) {
  // Another writer may leave anything behind a clear flag; loading keeps it,
  // so the node stores back to the same bytes.
  CTNode node = MakeNode(TestSpec(), 1);
  // These indices are set directly rather than through the setters, and stray values such as 12345
  // must still survive a round trip unchanged.
  node.m_nParent = 12345;
  node.m_nBranchInParent = 7;
  node.m_pnChildren = {99, -42};
  const Bytes stored = StoreObject(&node);
  const auto loaded = LoadObject<CTNode>(stored);
  EXPECT_EQ(loaded->m_nParent, 12345);
  EXPECT_EQ(loaded->m_nBranchInParent, 7);
  EXPECT_EQ(loaded->m_pnChildren, (std::vector<int32_t>{99, -42}));
  EXPECT_EQ(StoreObject(loaded.get()), stored);
}

TEST(TNodeTest, StoringRefusesListsThatDisagreeWithTheCounts) {
  // Each lambda breaks one count against its list: one class value short, a last-gain index of 5
  // with gains only at indices 0 to 4, one attribute short of the gains, three branches against
  // two labels, a third label against two branches, and a condition count of 1 with no condition
  // string.
  const std::function<void(CTNode&)> breaks[] = {
      [](CTNode& n) { n.m_pfClassDist.pop_back(); }, [](CTNode& n) { n.m_nLastGain = 5; },
      [](CTNode& n) { n.m_pnGainAtt.pop_back(); },   [](CTNode& n) { n.m_nBranches = 3; },
      [](CTNode& n) { n.AddBranchLabel("third"); },  [](CTNode& n) { n.m_nConditions = 1; },
  };
  for (const auto& breakIt : breaks) {
    // A fresh node for each case means that only one disagreement is present when it is stored.
    CTNode node = MakeNode(TestSpec(), 1);
    breakIt(node);
    EXPECT_THROW(StoreObject(&node), CArchiveException);
  }
}

TEST(TNodeTest, LoadRefusesNegativeCounts) {
  const CTNode node = MakeNode(TestSpec(), 1);
  const Bytes stored = StoreObject(&node);
  // Eleven 4-byte fields (44 bytes) precede the name, and Str("humidity") takes 9 bytes, one
  // length byte plus 8 characters, followed by the 2-byte last-class index and two 4-byte class
  // values.
  const size_t nStart = NewClass("CTNode").size();
  const size_t nName = nStart + 44;
  const size_t nGain = nName + 9 + 2 + 8;
  const struct {
    size_t nOffset;
    Bytes patch;
  } cases[] = {
      {nStart + 40, I32(-1)},     // branches
      {nName + 9, I16(-2)},       // last class
      {nGain, I16(-3)},           // last gain
      {nGain + 2 + 30, I32(-1)},  // conditions
      {nStart + 40, I32(0x7FFFFFFF)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nOffset);
    Bytes bytes = stored;
    // Each case patches its own copy, so every other byte stays as stored.
    std::copy(c.patch.begin(), c.patch.end(),
              bytes.begin() + static_cast<std::ptrdiff_t>(c.nOffset));
    EXPECT_THROW(LoadObject<CTNode>(bytes), CArchiveException);
  }
}

TEST(TEdgeTest, ArchivesAsLevelLabelPositionsAndMark) {
  CTEdge edge;
  // Set takes the parent X first, yet the archive holds the level, the label, the child X, the
  // parent X and the mark, in that order.
  edge.Set(-2.0f, -2.5f, 2, "<=75", CTEdge::kMainPath);
  const Bytes fields = I32(2) + Str("<=75") + F32(-2.5f) + F32(-2.0f) + I32(2);
  // One 4-byte int, a 5-byte label (one length byte plus four characters) and three 4-byte fields
  // make 21 bytes.
  EXPECT_EQ(fields.size(), 4u + 5 + 12);
  EXPECT_EQ(StoreObject(&edge), NewClass("CTEdge") + fields);
  const auto loaded = LoadObject<CTEdge>(NewClass("CTEdge") + fields);
  EXPECT_EQ(loaded->m_nMark, 2);
  EXPECT_EQ(loaded->m_strLabel, "<=75");
  EXPECT_EQ(loaded->m_fChildX, -2.5f);
  EXPECT_EQ(loaded->m_fParentX, -2.0f);
  // The copy constructor must carry every field, because the copy has to store the same bytes as
  // the original.
  const CTEdge copy(*loaded);
  EXPECT_EQ(StoreObject(&copy), StoreObject(&edge));
}

}  // namespace
