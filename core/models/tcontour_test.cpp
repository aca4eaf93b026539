/*
 * Checks CTContour against hand-built byte layouts and small trees. The byte tests compare
 * StoreObject output with expected archives and load them back. They then patch single header
 * fields at fixed offsets, or swap in one node's altered fields, to show that Load refuses counts
 * and indices that disagree. The shape tests build trees from per-level branch counts and items to
 * trace BuildEdges marks and BuildRules conditions. DumpTest writes into a fresh temporary folder
 * for each process and reads the dump back.
 */
#include "core/models/tcontour.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "core/models/tedge.h"
#include "core/models/testmodels.h"
#include "core/models/tnode.h"

using namespace testing_support;

namespace {

// Offsets of the header fields, after the 15 bytes of the class record.
constexpr size_t kHasTestResult = 19;
// Each field is 4 bytes from offset 15: the has-flags sit at 15, 19 and 23, m_nEdges at 27,
// m_nLastNode at 31, the x bounds at 35 and 39, and the tag at 43. m_nDepth follows at 47, then
// the 1-byte m_bUnseen at 51, so the level records start at 52.
constexpr size_t kEdges = 27;
constexpr size_t kLastNode = 31;
constexpr size_t kDepth = 47;
constexpr size_t kLevels = 52;  // 16 bytes a level: start, left, right, count

// A root leaf over two classes and one attribute.
std::unique_ptr<CTContour> OneNodeTree(bool bUnseen) {
  // Depth 0 means a single level, so BuildEdges finds no parent to walk: it makes no edges but
  // still sets m_bHasEdges to 1.
  auto tree = std::make_unique<CTContour>(0);
  tree->m_fMinX = 0.5f;
  tree->m_fMaxX = 0.5f;
  tree->m_nTreeTag = 3;
  tree->SetLevelLeft(-1.0f, 0);
  tree->SetLevelRight(2.0f, 0);
  tree->AddRoot(new CTNode(MakeNode({0, "yes", 0.5f, 1.0f, 3.0f, {2, 1}, {}, {}, {}}, 0)));
  const char* atts[] = {"a"};
  const char* classes[] = {"yes", "no"};
  tree->SetAttNames(atts, 0);
  // The class names come before the results, because SetTrainResult sizes its copies from last
  // class 1: a 2 x 2 matrix and 2 counts.
  tree->SetClassNames(classes, 1);
  const int32_t train[] = {2, 1, 0, 0};
  const int32_t trainErrors[] = {0, 1};
  tree->SetTrainResult(1, 33.5f, train, trainErrors);
  if (bUnseen) {
    const int32_t test[] = {5, 6, 7, 8};
    const int32_t testErrors[] = {6, 7};
    // SetUnseen is what makes Store write the test half; SetTestResult alone does not.
    tree->SetUnseen(1);
    tree->SetTestResult(13, 50.0f, test, testErrors);
  }
  tree->BuildEdges();
  tree->SetText("t");
  return tree;
}

TEST(TContourTest, UnseenResultsInterleaveTestCellsAfterTrainingCells) {
  for (const bool bUnseen : {true, false}) {
    SCOPED_TRACE(bUnseen);
    const auto tree = OneNodeTree(bUnseen);
    const int32_t nUnseen = bUnseen ? 1 : 0;
    // The expected bytes in archive order are: the three has-flags, then edges 0, last node 0,
    // both x bounds, tag 3 and depth 0, then the 1-byte unseen flag. The single level record
    // follows with start 0, left -1, right 2 and count 1, then last class 1, last attribute 0, the
    // names and the training errors.
    Bytes expected = NewClass("CTContour") + I32(1) + I32(nUnseen) + I32(1) +     // flags
                     I32(0) + I32(0) + F32(0.5f) + F32(0.5f) + I32(3) + I32(0) +  // counts
                     Bytes{static_cast<uint8_t>(nUnseen)} +                       // 1-byte flag
                     I32(0) + F32(-1.0f) + F32(2.0f) + I32(1) +                   // level 0
                     I32(1) + I32(0) + Str("a") + Str("yes") + Str("no") + I32(1) + F32(33.5f);
    if (bUnseen) {
      // Test errors and error come next, then row sums 5 + 6 = 11 and 7 + 8 = 15. After them come
      // the cells as training and test pairs (2, 5), (1, 6), (0, 7), (0, 8), and the per-class
      // errors as pairs (0, 6), (1, 7).
      expected = expected + I32(13) + F32(50.0f) + F32(11.0f) + F32(15.0f) +  // test, row sums
                 I32(2) + I32(5) + I32(1) + I32(6) + I32(0) + I32(7) + I32(0) + I32(8) +  // cells
                 I32(0) + I32(6) + I32(1) + I32(7);  // per-class errors
    } else {
      // Without the test half, only the training cells 2, 1, 0, 0 and the class counts 0, 1
      // follow.
      expected = expected + I32(2) + I32(1) + I32(0) + I32(0) + I32(0) + I32(1);
    }
    // The root is the only object written, followed by the text; a tree without edges writes no
    // edge objects.
    expected = expected + NewClass("CTNode") + Fields(*tree->GetRoot()) + Str("t");
    EXPECT_EQ(StoreObject(tree.get()), expected);

    // Loading the expected bytes and storing again must give them back exactly, and the test
    // matrix exists only when the unseen flag was set.
    const auto loaded = LoadObject<CTContour>(expected);
    EXPECT_EQ(loaded->m_bHasTestResult, nUnseen);
    EXPECT_EQ(loaded->m_pnTestMatrix.empty(), !bUnseen);
    EXPECT_EQ(loaded->GetNodeCount(), 1);
    EXPECT_EQ(loaded->GetEdgeCount(), 0);
    EXPECT_EQ(StoreObject(loaded.get()), expected);
  }
}

TEST(TContourTest, TestRowSumsCountEachActualClass) {
  // The sums {4, 6} are the totals of the two actual classes, taken row by row from the weather
  // tree's test matrix.
  const auto tree = WeatherTree(true);
  EXPECT_EQ(tree->m_pfTestRowSum, (std::vector<float>{4, 6}));
  EXPECT_EQ(tree->m_bHasTestResult, 1);
}

TEST(TContourTest, RoundTripAndCopyKeepEverything) {
  const auto tree = WeatherTree(true);
  const Bytes stored = StoreObject(tree.get());
  const auto loaded = LoadObject<CTContour>(stored);
  EXPECT_EQ(StoreObject(loaded.get()), stored);
  EXPECT_EQ(loaded->GetText(), "the tree\r\n");
  EXPECT_EQ(loaded->m_saClassNames.GetAt(1), "no");

  // The loaded tree's node, edge and matrix are changed after the copy is taken. The copy still
  // stores the original bytes and holds its own node objects, so every element was duplicated.
  const CTContour copy(*loaded);
  EXPECT_EQ(StoreObject(&copy), stored);
  loaded->GetNode(3)->m_strName = "changed";
  loaded->GetEdge(0)->m_nMark = 0;
  loaded->m_pnTrainMatrix[0] = -1;
  EXPECT_EQ(StoreObject(&copy), stored);
  EXPECT_NE(copy.GetNode(3), loaded->GetNode(3));
}

TEST(TContourTest, LevelNodesCountFromOneWithinTheirLevel) {
  const auto tree = WeatherTree(false);
  // The weather counts are {1, 3, 4}, so level 1 positions map to indices 1 to 3 and level 2
  // positions to 4 to 7.
  const struct {
    int32_t nLevel;
    int32_t nPosition;
    int32_t nIndex;
  } cases[] = {{0, 0, 0}, {1, 1, 1}, {1, 3, 3}, {2, 1, 4}, {2, 4, 7}};
  for (const auto& c : cases) {
    EXPECT_EQ(tree->GetLevelNode(c.nLevel, c.nPosition), tree->GetNode(c.nIndex))
        << c.nLevel << "," << c.nPosition;
  }
  EXPECT_EQ(tree->GetNodeLevel(5), 2);
  // The starts are prefix sums of the counts, and eight nodes give m_nLastNode 7.
  EXPECT_EQ(tree->m_pnLevelStart, (std::vector<int32_t>{0, 1, 4}));
  EXPECT_EQ(tree->m_pnLevelCount, (std::vector<int32_t>{1, 3, 4}));
  EXPECT_EQ(tree->m_nLastNode, 7);
}

TEST(TContourTest, BuildersPlaceAndMoveNodes) {
  auto tree = AssembleTree(WeatherLevels(), kWeatherAtts, kWeatherClasses);
  // Node 2 sits at position 0 on level 1, so the move gives 0.25, and IncNodeLevel raises only its
  // own level to 2.
  tree->MoveNode(2, 0.25f);
  tree->IncNodeLevel(2);
  EXPECT_EQ(tree->GetNode(2)->m_fRelPos, 0.25f);
  EXPECT_EQ(tree->GetNodeLevel(2), 2);
  EXPECT_EQ(tree->m_pfLevelLeft[2], -4.5f);
  EXPECT_EQ(tree->m_pfLevelRight[2], 4.5f);
  // The weather root holds 14 items and 5 errors, and every node, the root included, gets those
  // totals.
  tree->SetRootTotals();
  for (int32_t i = 0; i < tree->GetNodeCount(); ++i) {
    EXPECT_EQ(tree->GetNode(i)->m_fRootItems, 14.0f);
    EXPECT_EQ(tree->GetNode(i)->m_fRootErrors, 5.0f);
  }
}

// Trees of a given shape: per level, each node's branch count and items.
// Node i is named "n<i>" at position i; branch k is labelled "b<k>".
using Shape = std::vector<std::vector<std::pair<int32_t, float>>>;

// Positions equal node indices, so the edge test can read parent and child indices back from an
// edge's x values.
std::unique_ptr<CTContour> ShapeTree(const Shape& shape) {
  std::vector<std::vector<NodeSpec>> levels;
  int nIndex = 0;
  for (const auto& level : shape) {
    levels.emplace_back();
    for (const auto& [nBranches, fItems] : level) {
      NodeSpec node{nBranches > 0 ? 1 : 0,
                    "n" + std::to_string(nIndex),
                    static_cast<float>(nIndex),
                    0.0f,
                    fItems,
                    {fItems, 0.0f},
                    {0.5f},
                    {0},
                    {}};
      for (int32_t b = 0; b < nBranches; ++b) {
        node.labels.push_back("b" + std::to_string(b));
      }
      levels.back().push_back(node);
      ++nIndex;
    }
  }
  return AssembleTree(levels, {"a"}, {"x", "y"});
}

// The mark is 0 for an ordinary edge, 1 for the heaviest branch off the main path and 2 for the
// main path, as the cases below expect.
struct EdgeSpec {
  int32_t nParent;
  int32_t nChild;
  int32_t nMark;
  bool operator==(const EdgeSpec&) const = default;
};

// Lets gtest print mismatched edges readably.
std::ostream& operator<<(std::ostream& out, const EdgeSpec& e) {
  return out << "(" << e.nParent << "->" << e.nChild << " mark " << e.nMark << ")";
}

TEST(TContourTest, BuildEdgesMarksTheHeaviestChildren) {
  const struct {
    const char* pszName;
    Shape shape;
    std::vector<EdgeSpec> edges;
  } cases[] = {
      {"a root leaf", {{{0, 3}}}, {}},
      {"items 5, 9, 9", {{{3, 23}}, {{0, 5}, {0, 9}, {0, 9}}}, {{0, 1, 0}, {0, 2, 2}, {0, 3, 0}}},
      {"weather",
       {{{3, 14}}, {{2, 5}, {0, 4}, {2, 5}}, {{0, 2}, {0, 3}, {0, 2}, {0, 3}}},
       {{0, 1, 2}, {0, 2, 0}, {0, 3, 0}, {1, 4, 0}, {1, 5, 2}, {3, 6, 0}, {3, 7, 1}}},
      {"children without items mark the first",
       {{{2, 0}}, {{2, 0}, {0, 0}}, {{0, 1}, {0, 3}}},
       {{0, 1, 2}, {0, 2, 0}, {1, 3, 0}, {1, 4, 2}}},
      {"the main path ends in a leaf",
       {{{2, 14}}, {{0, 9}, {2, 5}}, {{0, 1}, {0, 4}}},
       {{0, 1, 2}, {0, 2, 0}, {2, 3, 0}, {2, 4, 1}}},
      {"ties keep the first child",
       {{{2, 10}}, {{0, 6}, {2, 4}}, {{0, 2}, {0, 2}}},
       {{0, 1, 2}, {0, 2, 0}, {2, 3, 1}, {2, 4, 0}}},
      {"the main path runs through a later node",
       {{{2, 10}}, {{1, 3}, {1, 7}}, {{0, 3}, {0, 7}}},
       {{0, 1, 0}, {0, 2, 2}, {1, 3, 1}, {2, 4, 2}}},
  };
  // In "the main path ends in a leaf", the root's heavier child is leaf 1, so node 2's heavier
  // child 4 gets mark 1. In "the main path runs through a later node", node 2, which has 7 items,
  // is on the main path although node 1 comes first, so child 4 gets 2 and child 3 gets 1.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszName);
    const auto tree = ShapeTree(c.shape);
    tree->BuildEdges();
    EXPECT_EQ(tree->m_bHasEdges, 1);
    ASSERT_EQ(tree->m_nEdges, static_cast<int32_t>(c.edges.size()));
    std::vector<EdgeSpec> edges;
    std::map<int32_t, int32_t> branchesSeen;
    // Edges come in parent order and branch order, so counting the edges seen per parent gives the
    // expected label, and each edge carries its child's level.
    for (int32_t e = 0; e < tree->GetEdgeCount(); ++e) {
      const CTEdge* pEdge = tree->GetEdge(e);
      const auto nParent = static_cast<int32_t>(pEdge->m_fParentX);
      const auto nChild = static_cast<int32_t>(pEdge->m_fChildX);
      edges.push_back({nParent, nChild, pEdge->m_nMark});
      EXPECT_EQ(pEdge->m_nLevel, tree->GetNodeLevel(nChild));
      EXPECT_EQ(pEdge->m_strLabel, "b" + std::to_string(branchesSeen[nParent]++));
    }
    EXPECT_EQ(edges, c.edges);
  }
}

TEST(TContourTest, BuildRulesGivesEachNodeItsPathAndLinks) {
  const struct {
    const char* pszTree;
    int32_t nNode;
    std::vector<std::string> conditions;
    int32_t nParent;  // -1: no parent set
    int32_t nBranch;
    std::vector<int32_t> children;  // empty: no children set
  } cases[] = {
      {"weather", 0, {"outlook"}, -1, -1, {1, 2, 3}},
      {"weather", 1, {"outlook=sunny"}, 0, 0, {4, 5}},
      {"weather", 2, {"outlook=overcast"}, 0, 1, {}},
      {"weather", 3, {"outlook=rainy"}, 0, 2, {6, 7}},
      {"weather", 4, {"outlook=sunny", "humidity<=75"}, 1, 0, {}},
      {"weather", 5, {"outlook=sunny", "humidity>75"}, 1, 1, {}},
      {"weather", 6, {"outlook=rainy", "windy=true"}, 3, 0, {}},
      {"weather", 7, {"outlook=rainy", "windy=false"}, 3, 1, {}},
      {"chain", 0, {"n0"}, -1, -1, {1}},
      {"chain", 2, {"n0b0", "n1b0"}, 1, 0, {3}},
      {"chain", 3, {"n0b0", "n1b0", "n2b0"}, 2, 0, {}},
      {"one node", 0, {"n0"}, -1, -1, {}},
  };
  std::map<std::string, std::unique_ptr<CTContour>> trees;
  trees["weather"] = AssembleTree(WeatherLevels(), kWeatherAtts, kWeatherClasses);
  trees["chain"] = ShapeTree({{{1, 4}}, {{1, 4}}, {{1, 4}}, {{0, 4}}});
  trees["one node"] = ShapeTree({{{0, 4}}});
  // Each tree gets a single BuildRules call before any case reads it.
  for (auto& [name, tree] : trees) {
    tree->BuildRules();
  }
  // A child's conditions are its parent's conditions plus the parent's name with the branch label,
  // and the root keeps only its own name. In the chain, node 3 collects n0b0, n1b0 and n2b0.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.pszTree) + " node " + std::to_string(c.nNode));
    const CTNode* pNode = trees[c.pszTree]->GetNode(c.nNode);
    EXPECT_EQ(std::vector<std::string>(pNode->m_saConditions.begin(), pNode->m_saConditions.end()),
              c.conditions);
    EXPECT_EQ(pNode->m_nConditions, static_cast<int32_t>(c.conditions.size()));
    EXPECT_EQ(pNode->m_bHasConditions, 1);
    EXPECT_EQ(pNode->m_bHasParent, c.nParent >= 0 ? 1 : 0);
    EXPECT_EQ(pNode->m_nParent, c.nParent);
    EXPECT_EQ(pNode->m_nBranchInParent, c.nBranch);
    EXPECT_EQ(pNode->m_bHasChildren, c.children.empty() ? 0 : 1);
    if (!c.children.empty()) {
      EXPECT_EQ(pNode->m_pnChildren, c.children);
    }
  }
}

TEST(TContourTest, TestFlagWithoutATestHalfLoadsAsWritten) {
  const auto tree = WeatherTree(false);
  // m_bHasTestResult is patched to 1 with no test half behind it. Load keeps the flag as read but
  // goes by m_bUnseen 0, so no test matrix is read, and a copy stores the patched bytes unchanged.
  Bytes flagged = StoreObject(tree.get());
  PatchI32(flagged, kHasTestResult, 1);
  const auto loaded = LoadObject<CTContour>(flagged);
  EXPECT_EQ(loaded->m_bHasTestResult, 1);
  EXPECT_EQ(loaded->m_bUnseen, 0);
  EXPECT_TRUE(loaded->m_pnTestMatrix.empty());
  const CTContour copy(*loaded);
  EXPECT_EQ(StoreObject(&copy), flagged);
}

TEST(TContourTest, StoringRefusesCountsThatDisagreeWithTheLists) {
  const struct {
    const char* pszName;
    std::function<void(CTContour&)> breakIt;
  } cases[] = {
      {"node count", [](CTContour& t) { t.m_nLastNode = 8; }},
      {"edge count", [](CTContour& t) { t.m_nEdges = 6; }},
      {"edges deleted", [](CTContour& t) { t.DeleteEdges(); }},
      {"level count", [](CTContour& t) { t.m_pnLevelCount[2] = 5; }},
      {"level array", [](CTContour& t) { t.m_pfLevelLeft.pop_back(); }},
      {"depth", [](CTContour& t) { t.m_nDepth = 3; }},
      {"attribute names", [](CTContour& t) { t.m_saAttNames.RemoveAt(0); }},
      {"class names", [](CTContour& t) { t.m_nLastClass = 2; }},
      {"training matrix", [](CTContour& t) { t.m_pnTrainMatrix.pop_back(); }},
      {"unseen without a test half", [](CTContour& t) { t.SetUnseen(1); }},
      {"a node's own lists", [](CTContour& t) { t.GetNode(2)->m_nBranches = 1; }},
      {"a node's parent", [](CTContour& t) { t.GetNode(4)->m_nParent = 6; }},
  };
  // Each case breaks one agreement in a valid weather tree. For example, depth 3 asks for a fourth
  // level entry the arrays lack, and a level-2 count of 5 runs from index 4 to 9 past eight nodes.
  // Validate refuses before anything is stored.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszName);
    auto tree = WeatherTree(false);
    c.breakIt(*tree);
    EXPECT_THROW(StoreObject(tree.get()), CArchiveException);
  }
  // A default tree has no nodes while m_nLastNode 0 claims one, so it cannot be stored either.
  const CTContour empty;
  EXPECT_THROW(StoreObject(&empty), CArchiveException);
}

TEST(TContourTest, LoadRefusesHeaderCountsThatDisagree) {
  const auto tree = WeatherTree(true);
  const Bytes stored = StoreObject(tree.get());
  // The weather tree has three levels, so the records fill offsets 52 to 99. kLevels + 16 + 12 is
  // level 1's count, raised from 3 to 4 so the counts sum to 9. kLevels + 16 and kLevels + 32 are
  // the starts of levels 1 and 2, and kLevels + 48 is the last class index that follows the
  // levels.
  const struct {
    const char* pszName;
    size_t nOffset;
    int32_t nValue;
  } cases[] = {
      {"one node more", kLastNode, 8},
      {"no nodes", kLastNode, -1},
      {"one edge more", kEdges, 8},
      {"negative edges", kEdges, -1},
      {"a deeper tree", kDepth, 3},
      {"negative depth", kDepth, -1},
      {"level counts summing to 9", kLevels + 16 + 12, 4},
      {"a level start past the nodes", kLevels + 32, 5},
      {"a negative level start", kLevels + 16, -1},
      {"last class below -1", kLevels + 48, -2},
      {"huge last class", kLevels + 48, 0x7FFFFFF0},
  };
  // Each case patches one 4-byte field of an otherwise valid archive and expects Load to throw.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszName);
    Bytes bytes = stored;
    PatchI32(bytes, c.nOffset, c.nValue);
    EXPECT_THROW(LoadObject<CTContour>(bytes), CArchiveException);
  }
}

TEST(TContourTest, LoadRefusesNodesThatLeadOutOfBounds) {
  const struct {
    const char* pszName;
    int32_t nNode;
    std::function<void(CTNode&)> breakIt;
    const char* pszReason;
  } cases[] = {
      {"parent after the node", 4, [](CTNode& n) { n.m_nParent = 6; }, "has parent"},
      {"the node as its own parent", 4, [](CTNode& n) { n.m_nParent = 4; }, "has parent"},
      {"negative parent", 5, [](CTNode& n) { n.m_nParent = -1; }, "has parent"},
      {"branch beyond the parent's", 5, [](CTNode& n) { n.m_nBranchInParent = 2; }, "has parent"},
      {"the node as its own child", 1, [](CTNode& n) { n.m_pnChildren[0] = 1; }, "has child"},
      {"a child past the nodes", 3, [](CTNode& n) { n.m_pnChildren[1] = 8; }, "has child"},
      {"a gain of no attribute", 3, [](CTNode& n) { n.m_pnGainAtt[0] = 4; }, "gain of attribute"},
      {"a negative gain attribute", 0, [](CTNode& n) { n.m_pnGainAtt[3] = -1; },
       "gain of attribute"},
      {"another class count", 2,
       [](CTNode& n) {
         n.m_pfClassDist.push_back(1);
         n.m_nLastClass = 2;
       },
       "last class"},
      {"a level below the tree", 6, [](CTNode& n) { n.m_nLevel = 3; }, "on level"},
      {"a negative level", 6, [](CTNode& n) { n.m_nLevel = -1; }, "on level"},
  };
  const auto tree = WeatherTree(true);
  const Bytes stored = StoreObject(tree.get());
  // Each case copies one node, breaks one field and swaps the node's serialized fields into the
  // stored bytes, so only that node differs. Node 5's parent 1 has two branches, so branch 2 is
  // out of range, and child index 8 equals the node count.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszName);
    CTNode broken(*tree->GetNode(c.nNode));
    c.breakIt(broken);
    const Bytes bytes = ReplaceOnce(stored, Fields(*tree->GetNode(c.nNode)), Fields(broken));
    ExpectLoadRefused<CTContour>(bytes, c.pszReason);
  }
}

TEST(TContourTest, LoadRefusesMissingNodesAndObjectsOfAnotherClass) {
  const auto tree = OneNodeTree(false);
  const Bytes stored = StoreObject(tree.get());
  // The only node record is replaced first by a record that holds no node and then by a stored
  // edge. Load refuses both, because a node count of 1 needs one CTNode object.
  const Bytes node = NewClass("CTNode") + Fields(*tree->GetRoot());
  EXPECT_THROW(LoadObject<CTContour>(ReplaceOnce(stored, node, Hex("0000"))), CArchiveException);
  CTEdge edge;
  EXPECT_THROW(LoadObject<CTContour>(ReplaceOnce(stored, node, StoreObject(&edge))),
               CArchiveException);
}

std::string ReadFile(const std::filesystem::path& path) {
  // A missing file gives an empty string, which the comparisons then reject.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class DumpTest : public testing::Test {
 protected:
  void SetUp() override {
    // A folder per process keeps parallel runs apart. Naming the inner folder run.1 puts a dot
    // before the last component, which the dump name must ignore; TearDown removes the whole
    // per-process folder.
    m_folder = std::filesystem::temp_directory_path() /
               ("velkor-dump-" + std::to_string(::getpid())) / "run.1";
    std::filesystem::create_directories(m_folder);
  }
  void TearDown() override { std::filesystem::remove_all(m_folder.parent_path()); }

  std::filesystem::path m_folder;
};

TEST_F(DumpTest, WritesEveryNodeWithLevelSeparators) {
  const auto tree = WeatherTree(false);
  // Numbers stay locale-free even where the decimal separator is a comma.
  const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
  // In this locale the decimal separator is a comma, yet the expected text still uses dots; the
  // previous locale is restored after the dump.
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  tree->DumpToFile((m_folder / "weather.names").string());
  std::setlocale(LC_NUMERIC, previous.c_str());
  // Positions print rounded, as -2, 0 and 2, and a separator line goes before the first node of
  // each new level.
  EXPECT_EQ(ReadFile(m_folder / "weather.nprint"),
            "root outlook /*relpos=0*/ (fItems=14.000000, Errors=5.000000)\n"
            "**********\n"
            "level1 humidity /*relpos=-2*/ (fItems=5.000000, Errors=2.000000)\n"
            "level1 yes /*relpos=0*/ (fItems=4.000000, Errors=0.000000)\n"
            "level1 windy /*relpos=2*/ (fItems=5.000000, Errors=2.000000)\n"
            "**********\n"
            "level2 yes /*relpos=-3*/ (fItems=2.000000, Errors=0.000000)\n"
            "level2 no /*relpos=-2*/ (fItems=3.000000, Errors=0.000000)\n"
            "level2 no /*relpos=2*/ (fItems=2.000000, Errors=0.000000)\n"
            "level2 yes /*relpos=3*/ (fItems=3.000000, Errors=0.000000)\n");
}

TEST_F(DumpTest, NameComesFromTheLastPathComponentOnly) {
  const auto tree = OneNodeTree(false);
  const struct {
    std::string given;
    std::string written;
  } cases[] = {
      {"tree", "tree.nprint"},
      {"tree.a.b", "tree.a.nprint"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    tree->DumpToFile((m_folder / c.given).string());
    // The root leaf's position 0.5 rounds up to 1.
    EXPECT_EQ(ReadFile(m_folder / c.written),
              "root yes /*relpos=1*/ (fItems=3.000000, Errors=1.000000)\n");
  }
  // Had the dot in the folder name counted, the file would have been run.nprint beside that
  // folder.
  EXPECT_FALSE(std::filesystem::exists(m_folder.parent_path() / "run.nprint"));
}

TEST_F(DumpTest, AnUnwritablePlaceWritesNothing) {
  const auto tree = OneNodeTree(false);
  // The folder "missing" does not exist, so the file cannot be opened; DumpToFile returns quietly
  // and creates no folder.
  tree->DumpToFile((m_folder / "missing" / "tree.data").string());
  EXPECT_FALSE(std::filesystem::exists(m_folder / "missing"));
}

}  // namespace
