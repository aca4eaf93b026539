/*
 * Drives CTreeLearner::Learn end to end on sample data sets and on small built ones, and checks
 * the drawable trees it returns through shared helpers. ExpectConsistentNodes checks the nodes'
 * counts, class distributions and layout, ExpectConsistentMatrix checks a confusion matrix against
 * the data, and WalkByLabels classifies a case from the printed names and labels alone. The tests
 * cover the exact weather tree and its text, consistency and copying of several samples' trees,
 * test sets numbered differently, pruning against the confidence factor, missing test results,
 * tiny data, unknown values, rejected requests and cancellation. Every run gets the same memory
 * budget of 1 GiB.
 */
#include "server/learners/treelearner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>

#include "core/data/data.h"
#include "core/models/dtoption.h"
#include "core/models/tcontour.h"
#include "core/models/tedge.h"
#include "core/models/tnode.h"
#include "core/models/treedata.h"
#include "core/platform/archive.h"
#include "core/platform/numbers.h"
#include "server/learners/learnertesting.h"
#include "testing/databuilder.h"

namespace velkor_server {
namespace {

using learners_test::ReadSample;
using learners_test::SplitSample;

// Fragment weights are floats summed over many nodes, so sums are compared within a thousandth.
constexpr float kTolerance = 1e-3f;

using TreeRun = learners_test::LearnRun<CTreeData>;

// Enough for every tree of these tests.
constexpr uint64_t kMemory = uint64_t{1} << 30;

TreeRun Learn(const CData& train, const CData& test, const CDTOption& option = {}) {
  // Binds the memory budget, so each test passes only the data, the test set and the option.
  return learners_test::RunLearner<CTreeData>(&CTreeLearner::Learn, train, test, option, kMemory);
}

float Sum(const std::vector<float>& values) {
  return std::accumulate(values.begin(), values.end(), 0.0f);
}

// The counts of the nodes agree with each other and with the data set.
void ExpectConsistentNodes(const CTContour& tree, const CData& train) {
  const int nNodes = tree.GetNodeCount();
  // Nodes are numbered from 0 to m_nLastNode without gaps.
  ASSERT_EQ(tree.m_nLastNode + 1, nNodes);
  EXPECT_NEAR(tree.GetRoot()->m_fItems, static_cast<float>(train.NumItems()), kTolerance);
  float fLeafItems = 0.0f;
  std::vector<float> leafPositions;
  for (int i = 0; i < nNodes; ++i) {
    const CTNode& node = *tree.GetNode(i);
    // Each node has one rule condition per level above it, and the root at level 0 still has one.
    EXPECT_EQ(node.m_nConditions, std::max(node.m_nLevel, 1)) << "node " << i;
    EXPECT_NEAR(node.m_fItems, Sum(node.m_pfClassDist), kTolerance) << "node " << i;
    // The errors are the weight outside the majority class, as the grower computes them.
    EXPECT_NEAR(
        node.m_fErrors,
        node.m_fItems - *std::max_element(node.m_pfClassDist.begin(), node.m_pfClassDist.end()),
        kTolerance)
        << "node " << i;
    // Every node carries the root's weight.
    EXPECT_EQ(node.m_fRootItems, tree.GetRoot()->m_fItems);
    if (node.m_nType == CTNode::kLeaf) {
      fLeafItems += node.m_fItems;
      leafPositions.push_back(node.m_fRelPos);
      continue;
    }
    // The tested attribute's gain comes last.
    ASSERT_GE(node.m_nLastGain, 0);
    EXPECT_EQ(tree.m_saAttNames.GetAt(node.m_pnGainAtt.back()), node.m_strName);
    std::vector<float> childDist(node.m_pfClassDist.size());
    // Children's class weights add up to the parent's, since unknown cases are split by shares
    // summing to 1 and empty leaves carry none.
    for (const int32_t nChild : node.m_pnChildren) {
      const CTNode& child = *tree.GetNode(nChild);
      EXPECT_EQ(child.m_nParent, i);
      EXPECT_EQ(child.m_nLevel, node.m_nLevel + 1);
      for (size_t c = 0; c < childDist.size(); ++c) {
        childDist[c] += child.m_pfClassDist[c];
      }
    }
    for (size_t c = 0; c < childDist.size(); ++c) {
      EXPECT_NEAR(childDist[c], node.m_pfClassDist[c], kTolerance) << "node " << i;
    }
    const float fFirst = tree.GetNode(node.m_pnChildren.front())->m_fRelPos;
    const float fLast = tree.GetNode(node.m_pnChildren.back())->m_fRelPos;
    // Positions are small binary fractions, exact in float, so exact equality is expected.
    EXPECT_EQ(node.m_fRelPos, (fFirst + fLast) / 2) << "a parent sits over its children";
  }
  // Leaf weights sum to the number of cases, so no fraction of a case is lost.
  EXPECT_NEAR(fLeafItems, static_cast<float>(train.NumItems()), kTolerance);
  // The leaves stand one unit apart.
  std::sort(leafPositions.begin(), leafPositions.end());
  for (size_t i = 0; i < leafPositions.size(); ++i) {
    EXPECT_EQ(leafPositions[i], static_cast<float>(i));
  }
  // The widest position is that of the rightmost leaf.
  EXPECT_EQ(tree.m_fMaxX, leafPositions.back());
  // A tree has one edge per node except the root.
  EXPECT_EQ(tree.m_nEdges, nNodes - 1);
}

// A confusion matrix of the tree agrees with its error counts and the data.
void ExpectConsistentMatrix(const std::vector<int32_t>& matrix,
                            const std::vector<int32_t>& classErrors, int32_t nErrors,
                            const CData& data) {
  const size_t nClasses = static_cast<size_t>(data.NumClasses());
  ASSERT_EQ(matrix.size(), nClasses * nClasses);
  std::vector<int32_t> actual(nClasses);
  for (int i = 0; i < data.NumItems(); ++i) {
    // Each case's class sits after its last attribute.
    ++actual[static_cast<size_t>(data.m_ppItems[i][data.NumAttributes()].nValue)];
  }
  int32_t nOffDiagonal = 0;
  for (size_t i = 0; i < nClasses; ++i) {
    // Row i holds the cases of actual class i, and its diagonal cell counts those the tree got
    // right.
    const auto row = matrix.begin() + static_cast<std::ptrdiff_t>(i * nClasses);
    const int32_t nRow = std::accumulate(row, row + static_cast<std::ptrdiff_t>(nClasses), 0);
    EXPECT_EQ(nRow, actual[i]) << "row " << i;
    EXPECT_EQ(classErrors[i], nRow - matrix[i * nClasses + i]) << "row " << i;
    nOffDiagonal += classErrors[i];
  }
  EXPECT_EQ(nErrors, nOffDiagonal);
}

void ExpectConsistent(const CTContour& tree, const CData& train, const CData* pTest) {
  ExpectConsistentNodes(tree, train);
  ASSERT_EQ(tree.m_bHasTrainResult, 1);
  ExpectConsistentMatrix(tree.m_pnTrainMatrix, tree.m_pnTrainClassCount, tree.m_nTrainErrors,
                         train);
  for (int c = 0; c < train.NumClasses(); ++c) {
    // The root's class distribution equals the training matrix's row sums, since every training
    // case reaches the root with weight 1.
    EXPECT_NEAR(tree.GetRoot()->m_pfClassDist[static_cast<size_t>(c)],
                static_cast<float>(std::accumulate(
                    tree.m_pnTrainMatrix.begin() + c * train.NumClasses(),
                    tree.m_pnTrainMatrix.begin() + (c + 1) * train.NumClasses(), 0)),
                kTolerance);
  }
  ASSERT_EQ(tree.m_bUnseen, pTest != nullptr ? 1 : 0);
  if (pTest != nullptr) {
    ExpectConsistentMatrix(tree.m_pnTestMatrix, tree.m_pnTestClassCount, tree.m_nTestErrors,
                           *pTest);
    // The test matrix's row sums add up to the number of test cases.
    EXPECT_EQ(Sum(tree.m_pfTestRowSum), static_cast<float>(pTest->NumItems()));
  }
}

// Classifies a case the way a reader of the model must: by the node names
// and branch labels alone. -1 when it meets an unknown value.
int WalkByLabels(const CTContour& tree, const CData& data, const AttValue* pRow) {
  const CTNode* pNode = tree.GetRoot();
  while (pNode->m_nType != CTNode::kLeaf) {
    int a = 0;
    // The attribute is found by its name, as a reader of the model would find it.
    while (data.m_ppszAttName[a] != pNode->m_strName) {
      ++a;
    }
    int nBranch = -1;
    for (int b = 0; b < pNode->m_nBranches; ++b) {
      const std::string strLabel = pNode->GetBranchLabel(b);
      // Type 1 nodes are read as discrete tests labelled " = value"; any other test as a threshold
      // labelled " <= t" on its first branch and " > t" on its second.
      if (pNode->m_nType == 1) {
        if (pRow[a].nValue == 0) {
          // Returning -1 makes the caller count the case as misclassified, since -1 is no class
          // index.
          return -1;
        }
        if (strLabel == std::string(" = ") + data.m_pppszValueName[a][pRow[a].nValue]) {
          nBranch = b;
        }
      } else if (strLabel.rfind(" <= ", 0) == 0) {
        if (pRow[a].fValue == UNKNOWN_VALUE) {
          return -1;
        }
        float fThreshold = 0.0f;
        EXPECT_TRUE(ParseFloat(strLabel.substr(4), fThreshold)) << strLabel;
        // Parsing the printed threshold back checks that the label keeps enough precision to send
        // each case down the branch the tree used.
        nBranch = pRow[a].fValue <= fThreshold ? 0 : 1;
        EXPECT_EQ(pNode->GetBranchLabel(1), " > " + strLabel.substr(4));
      }
    }
    EXPECT_GE(nBranch, 0);
    pNode = tree.GetNode(pNode->m_pnChildren[static_cast<size_t>(nBranch)]);
  }
  // A leaf is named after its class.
  for (int c = 0; c < data.NumClasses(); ++c) {
    if (data.m_ppszClassName[c] == pNode->m_strName) {
      return c;
    }
  }
  return -1;
}

TEST(TreeLearnerTest, LearnsTheWeatherTree) {
  const std::unique_ptr<CData> pWeather = ReadSample("weather");
  // An empty CData as test set gives no test results.
  const TreeRun run = Learn(*pWeather, CData());
  ASSERT_EQ(run.status, LearnStatus::Done) << run.reason;
  EXPECT_FALSE(run.reason.empty());
  const CTContour& raw = *run.result->GetRawTree();
  const std::string strTree =
      "if outlook = sunny\n"
      "  if humidity <= 75 then yes (2 cases)\n"
      "  if humidity > 75 then no (3 cases)\n"
      "if outlook = overcast then yes (4 cases)\n"
      "if outlook = rainy\n"
      "  if windy = TRUE then no (2 cases)\n"
      "  if windy = FALSE then yes (3 cases)\n";
  // Three tests and five leaves make eight nodes; pruning keeps the whole tree, so both halves of
  // the text are the same.
  EXPECT_EQ(raw.GetText(), "Raw tree: 8 nodes, 5 leaves\n" + strTree +
                               "\nPruned tree: 8 nodes, 5 leaves\n" + strTree +
                               "\nTraining cases: 14\n"
                               "  raw tree: 0 misclassified (0.00%)\n"
                               "  pruned tree: 0 misclassified (0.00%)\n");
  EXPECT_EQ(run.result->GetPrunedTree()->GetText(), raw.GetText());
  for (const CTContour* pTree :
       {&raw, static_cast<const CTContour*>(run.result->GetPrunedTree())}) {
    ExpectConsistent(*pTree, *pWeather, nullptr);
  }
  // Level order with the layout: the root over the middle of five leaves.
  EXPECT_EQ(raw.m_nDepth, 2);
  // Level 0 holds the root, level 1 the humidity test, the overcast leaf and the windy test, and
  // level 2 the four leaves below the two tests.
  EXPECT_EQ(raw.m_pnLevelCount, (std::vector<int32_t>{1, 3, 4}));
  EXPECT_EQ(raw.GetRoot()->m_strName, "outlook");
  // Leaves stand at 0, 1, 2, 3 and 4. Humidity sits over 0 and 1 at 0.5, windy over 3 and 4 at
  // 3.5, and the root over 0.5 and 3.5 at 2.
  EXPECT_EQ(raw.GetRoot()->m_fRelPos, 2.0f);
  EXPECT_EQ(raw.GetNode(1)->m_strName, "humidity");
  EXPECT_EQ(raw.GetNode(1)->m_nType, 2);
  EXPECT_EQ(raw.GetNode(1)->m_fRelPos, 0.5f);
  EXPECT_EQ(raw.GetNode(2)->m_strName, "yes");
  EXPECT_EQ(raw.GetNode(2)->m_fRelPos, 2.0f);
  // Node 4, the first leaf of level 2, holds the root's condition at index 0 and its own at index
  // 1.
  EXPECT_EQ(raw.GetNode(4)->m_saConditions.GetAt(1), "humidity <= 75");
  // Per level, the leftmost and the rightmost position.
  EXPECT_EQ(raw.m_pfLevelLeft, (std::vector<float>{2.0f, 0.5f, 0.0f}));
  EXPECT_EQ(raw.m_pfLevelRight, (std::vector<float>{2.0f, 3.5f, 4.0f}));
  EXPECT_EQ(raw.GetEdge(0)->m_nMark, CTEdge::kMainPath);
}

TEST(TreeLearnerTest, TreesOfTheSamplesAreConsistentAndTravel) {
  struct Sample {
    const char* pszName;
    int32_t bGainRatio;
  };
  // Samples with continuous and discrete attributes, some tested by gain ratio and some by plain
  // gain.
  for (const Sample& sample : {Sample{"iris", 1}, Sample{"labor", 1}, Sample{"vote", 0},
                               Sample{"credit-g", 1}, Sample{"soybean", 0}}) {
    SCOPED_TRACE(sample.pszName);
    const learners_test::Split split = SplitSample(sample.pszName, 3);
    CDTOption option;
    option.m_bGainRatio = sample.bGainRatio;
    const TreeRun run = Learn(*split.train, *split.test, option);
    ASSERT_EQ(run.status, LearnStatus::Done) << run.reason;
    const CTContour& raw = *run.result->GetRawTree();
    const CTContour& pruned = *run.result->GetPrunedTree();
    EXPECT_LE(pruned.GetNodeCount(), raw.GetNodeCount());
    EXPECT_EQ(pruned.m_nTreeTag, 1);
    for (const CTContour* pTree : {&raw, &pruned}) {
      ExpectConsistent(*pTree, *split.train, split.test.get());
      // A copy made through CopyObject must keep the node count, the test matrix and the text.
      const std::unique_ptr<CObject> pCopy = CopyObject(*pTree);
      const auto& copy = static_cast<const CTContour&>(*pCopy);
      EXPECT_EQ(copy.GetNodeCount(), pTree->GetNodeCount());
      EXPECT_EQ(copy.m_pnTestMatrix, pTree->m_pnTestMatrix);
      EXPECT_EQ(copy.GetText(), pTree->GetText());
    }
  }
}

TEST(TreeLearnerTest, ATestSetThatNumbersItsValuesApartIsReadByName) {
  // The training cases as test cases, their outlook numbered the other way
  // round and with one value more: the trees score them as training cases.
  const std::unique_ptr<CData> pWeather = ReadSample("weather");
  const std::unique_ptr<CData> pTest = learners_test::Renumbered(*pWeather, 0, "foggy");
  const TreeRun run = Learn(*pWeather, *pTest);
  ASSERT_EQ(run.status, LearnStatus::Done) << run.reason;
  for (const CTContour* pTree : {run.result->GetRawTree(), run.result->GetPrunedTree()}) {
    EXPECT_EQ(pTree->m_bUnseen, 1);
    EXPECT_EQ(pTree->m_pnTestMatrix, pTree->m_pnTrainMatrix);
    EXPECT_EQ(pTree->m_nTestErrors, pTree->m_nTrainErrors);
  }
}

TEST(TreeLearnerTest, LabelsClassifyAsTheTreeDid) {
  const learners_test::Split split = SplitSample("iris", 3);
  const TreeRun run = Learn(*split.train, *split.test);
  ASSERT_EQ(run.status, LearnStatus::Done) << run.reason;
  const CTContour& pruned = *run.result->GetPrunedTree();
  for (const CData* pData : {split.train.get(), split.test.get()}) {
    int nErrors = 0;
    for (int i = 0; i < pData->NumItems(); ++i) {
      const AttValue* pRow = pData->m_ppItems[i];
      // A case counts as an error when the walk's class, or -1, differs from its actual class.
      nErrors += WalkByLabels(pruned, *pData, pRow) != pRow[pData->NumAttributes()].nValue;
    }
    EXPECT_EQ(nErrors, pData == split.train.get() ? pruned.m_nTrainErrors : pruned.m_nTestErrors);
  }
  // The pruned tree misclassifies at most a tenth of the test cases.
  EXPECT_LE(pruned.m_nTestErrors, split.test->NumItems() / 10);
}

TEST(TreeLearnerTest, PruningFollowsTheConfidenceFactor) {
  const learners_test::Split split = SplitSample("credit-g", 4);
  int nPreviousNodes = 0;
  // Raising the factor must never leave fewer pruned nodes than a lower factor did.
  for (const float fPruningCF : {1.0f, 25.0f, 100.0f}) {
    CDTOption option;
    option.m_fPruningCF = fPruningCF;
    const TreeRun run = Learn(*split.train, *split.test, option);
    ASSERT_EQ(run.status, LearnStatus::Done) << run.reason;
    const int nNodes = run.result->GetPrunedTree()->GetNodeCount();
    EXPECT_GE(nNodes, nPreviousNodes) << "a higher confidence factor prunes less";
    EXPECT_LE(nNodes, run.result->GetRawTree()->GetNodeCount());
    if (fPruningCF == 25.0f) {
      // At 25% pruning must remove at least one node from this sample's tree.
      EXPECT_LT(nNodes, run.result->GetRawTree()->GetNodeCount());
    }
    nPreviousNodes = nNodes;
  }
}

TEST(TreeLearnerTest, UnevaluatedOrEmptyTestSetsGiveNoTestResult) {
  const learners_test::Split split = SplitSample("iris", 3);
  CDTOption option;
  option.m_bEvaluateTest = 0;
  // One run turns evaluation off and the other passes an empty test set; both must omit every test
  // result and the test part of the text.
  const TreeRun runs[] = {Learn(*split.train, *split.test, option), Learn(*split.train, CData())};
  for (const TreeRun& run : runs) {
    ASSERT_EQ(run.status, LearnStatus::Done) << run.reason;
    EXPECT_EQ(run.result->GetRawTree()->m_bUnseen, 0);
    EXPECT_EQ(run.result->GetRawTree()->m_bHasTestResult, 0);
    EXPECT_EQ(run.result->GetRawTree()->GetText().find("Test cases"), std::string::npos);
  }
}

TEST(TreeLearnerTest, FewCasesGiveOneLeaf) {
  const std::unique_ptr<CData> pWeather = ReadSample("weather");
  CDTOption option;
  // A minimum of 8 needs 16 cases to split, so the weather set's 14 stay in one leaf of the
  // majority class yes, with its 5 other cases as errors.
  option.m_nMinCases = 8;
  const TreeRun run = Learn(*pWeather, CData(), option);
  ASSERT_EQ(run.status, LearnStatus::Done) << run.reason;
  const CTContour& raw = *run.result->GetRawTree();
  ASSERT_EQ(raw.GetNodeCount(), 1);
  EXPECT_EQ(raw.GetRoot()->m_strName, "yes");
  EXPECT_EQ(raw.GetRoot()->m_fErrors, 5.0f);
  EXPECT_EQ(raw.m_nEdges, 0);
  EXPECT_EQ(raw.m_nTrainErrors, 5);
  EXPECT_NE(raw.GetText().find("always yes (14 cases, 5 misclassified)"), std::string::npos);
  ExpectConsistent(raw, *pWeather, nullptr);

  // With no attributes at all the tree is one leaf of the majority class, b, which has two of the
  // three cases.
  const auto pNoAttributes = testing_support::MakeData({"a", "b"}, {}, {{"a"}, {"b"}, {"b"}});
  const TreeRun bare = Learn(*pNoAttributes, CData());
  ASSERT_EQ(bare.status, LearnStatus::Done) << bare.reason;
  ASSERT_EQ(bare.result->GetPrunedTree()->GetNodeCount(), 1);
  EXPECT_EQ(bare.result->GetPrunedTree()->GetRoot()->m_strName, "b");
}

TEST(TreeLearnerTest, UnknownValuesFollowEveryBranch) {
  using testing_support::MakeData;
  const auto pData =
      MakeData({"a", "b"}, {{"x", ATT_DISCRETE, {"p", "q"}}},
               {{"p", "a"}, {"p", "a"}, {"p", "a"}, {"q", "b"}, {"q", "b"}, {"?", "b"}});
  const TreeRun run = Learn(*pData, CData());
  ASSERT_EQ(run.status, LearnStatus::Done) << run.reason;
  const CTContour& raw = *run.result->GetRawTree();
  ASSERT_EQ(raw.GetNodeCount(), 3);
  // The unknown case goes 3/5 to p and 2/5 to q.
  EXPECT_FLOAT_EQ(raw.GetNode(1)->m_fItems, 3.6f);
  EXPECT_FLOAT_EQ(raw.GetNode(1)->m_fErrors, 0.6f);
  EXPECT_FLOAT_EQ(raw.GetNode(2)->m_fItems, 2.4f);
  // Classified with the same shares it counts as an "a".
  EXPECT_EQ(raw.m_pnTrainMatrix, (std::vector<int32_t>{3, 0, 1, 2}));
  ExpectConsistent(raw, *pData, nullptr);
}

TEST(TreeLearnerTest, BadRequestsFailWithAReason) {
  using testing_support::MakeData;
  const std::unique_ptr<CData> pWeather = ReadSample("weather");
  const std::unique_ptr<CData> pNoCases =
      learners_test::SelectCases(*pWeather, [](int) { return false; });
  const auto option = [](float fPruningCF, int32_t nMinCases) {
    CDTOption o;
    o.m_fPruningCF = fPruningCF;
    o.m_nMinCases = nMinCases;
    return o;
  };
  const auto pListed = MakeData({"a"}, {{"x", ATT_LISTED, {"p"}}}, {{"p", "a"}});
  const auto pNotANumber = MakeData({"a"}, {{"x", ATT_CONTINUOUS, {}}}, {{"1", "a"}});
  // The NaN is written into the cell after MakeData builds the set.
  pNotANumber->m_ppItems[0][0].fValue = std::numeric_limits<float>::quiet_NaN();
  const auto pOtherClasses =
      MakeData({"a", "b", "c"}, {{"outlook", ATT_DISCRETE, {"s"}}}, {{"s", "a"}});
  struct Case {
    const char* pszWhat;
    const CData& train;
    const CData& test;
    CDTOption option;
  };
  const CData empty;
  // Each request must fail, and each case's text names what is wrong with it for ExpectFailed.
  for (const Case& c : {
           Case{"empty data set: declares no class", empty, empty, {}},
           Case{"no cases: holds no case", *pNoCases, empty, {}},
           Case{"confidence factor 0: confidence factor", *pWeather, empty, option(0.0f, 2)},
           Case{"confidence factor above 100: confidence factor", *pWeather, empty,
                option(100.5f, 2)},
           Case{"confidence factor not a number: confidence factor", *pWeather, empty,
                option(std::numeric_limits<float>::quiet_NaN(), 2)},
           Case{"minimum cases 0: minimum number of cases", *pWeather, empty, option(25.0f, 0)},
           Case{"listed attribute: of kind 254", *pListed, empty, {}},
           Case{"value not a number: impossible value", *pNotANumber, empty, {}},
           Case{"test set of another schema: test set", *pWeather, *pOtherClasses, {}},
       }) {
    learners_test::ExpectFailed<CTreeData>(c.pszWhat, &CTreeLearner::Learn, c.train, c.test,
                                           c.option, kMemory);
  }
}

TEST(TreeLearnerTest, CancelStopsTheRun) {
  // Cases enough that growing a tree takes a while.
  learners_test::ExpectCancelled<CTreeData>(&CTreeLearner::Learn,
                                            *testing_support::RandomNumberData(40000, 12), CData(),
                                            CDTOption(), kMemory);
}

}  // namespace
}  // namespace velkor_server
