/*
 * Tests the tree checks and the tree file reader. One table applies single changes that the checks
 * must accept, to a fresh built tree each time; another applies changes that FindTreeFault must
 * refuse. The last test stores a tree, reads it back through ReadTree, and requires storing the
 * result to give the same bytes. It then feeds ReadTree three archives it must reject with
 * CArchiveException.
 */
#include "dendrix/treecheck.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>

#include "core/models/tcontour.h"
#include "core/models/tedge.h"
#include "core/models/tnode.h"
#include "core/platform/archive.h"
#include "core/platform/memfile.h"
#include "dendrix/treefile.h"
#include "testing/archivebytes.h"
#include "testing/treebuilder.h"

namespace dendrix {
namespace {

using testing_support::BuildTree;

// Quiet NaN and infinity feed the finite-number checks; both fail std::isfinite.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

TEST(TreeCheckTest, TreesTheModelAllowsPass) {
  const struct {
    const char* pszWhat;
    std::function<void(CTContour&)> change;
  } cases[] = {
      {"as built", [](CTContour&) {}},
      {"without edges",
       [](CTContour& tree) {
         // Deleting the edges alone would leave the count and the flag claiming edges, so all
         // three are changed together.
         tree.DeleteEdges();
         tree.m_nEdges = 0;
         tree.m_bHasEdges = 0;
       }},
      {"a test node without gains",
       [](CTContour& tree) {
         CTNode& node = *tree.GetNode(0);
         node.m_pfGain.clear();
         node.m_pnGainAtt.clear();
         // -1 is the last-gain index that matches an empty gain list.
         node.m_nLastGain = -1;
       }},
      {"huge but finite positions", [](CTContour& tree) { tree.m_fMaxX = 3e38f; }},
  };
  // What passes holds the results the Summary sheet reads.
  for (const auto& c : cases) {
    // Each case starts from a fresh tree, so no change carries over into the next case.
    auto pTree = BuildTree(13, 3);
    c.change(*pTree);
    EXPECT_EQ(FindTreeFault(*pTree), std::nullopt) << c.pszWhat;
    EXPECT_TRUE(HoldsTrainResult(*pTree)) << c.pszWhat;
    // A built tree has no test result, so HoldsTestResult must be false even for trees that pass.
    EXPECT_FALSE(HoldsTestResult(*pTree)) << c.pszWhat << ": not tested";
  }
  EXPECT_EQ(FindTreeFault(*BuildTree(1, 2)), std::nullopt) << "a one-node tree";
  // A tested tree holds a test result and passes both checks.
  const auto pTested = testing_support::BuildTestedWeatherTree();
  EXPECT_EQ(FindTreeFault(*pTested), std::nullopt);
  EXPECT_TRUE(HoldsTestResult(*pTested));
}

TEST(TreeCheckTest, TreesTheDialogWouldReadOutOfBoundsAreRefused) {
  const struct {
    const char* pszWhat;
    std::function<void(CTContour&)> change;
  } cases[] = {
      {"no nodes",
       [](CTContour& tree) {
         // Edges are removed before the nodes, so only the missing nodes are wrong.
         tree.DeleteEdges();
         tree.m_nEdges = 0;
         tree.DeleteNodes();
       }},
      {"a last gain past the gains", [](CTContour& tree) { tree.GetNode(0)->m_nLastGain = 5; }},
      {"a child past the nodes", [](CTContour& tree) { tree.GetNode(1)->m_pnChildren[0] = 99; }},
      {"a parent after the node", [](CTContour& tree) { tree.GetNode(2)->m_nParent = 7; }},
      {"a branch past the parent's",
       [](CTContour& tree) { tree.GetNode(2)->m_nBranchInParent = 3; }},
      {"another class count",
       [](CTContour& tree) {
         // Node 4 gets one more class distribution entry than the tree has classes, with its last
         // class index set to match.
         CTNode& node = *tree.GetNode(4);
         node.m_pfClassDist.push_back(1);
         node.m_nLastClass = 2;
       }},
      {"a node count that is not held", [](CTContour& tree) { tree.m_nLastNode = 20; }},
      {"a position that is not a number",
       [](CTContour& tree) { tree.GetNode(5)->m_fRelPos = kNaN; }},
      {"an endless width", [](CTContour& tree) { tree.m_fMaxX = kInfinity; }},
      {"an endless gain", [](CTContour& tree) { tree.GetNode(1)->m_pfGain[0] = -kInfinity; }},
      {"an edge end that is not a number",
       [](CTContour& tree) { tree.GetEdge(3)->m_fChildX = kNaN; }},
      {"no training result", [](CTContour& tree) { tree.m_pnTrainMatrix.clear(); }},
      {"tested, without a test result", [](CTContour& tree) { tree.m_bUnseen = 1; }},
  };
  for (const auto& c : cases) {
    auto pTree = BuildTree(13, 3);
    c.change(*pTree);
    const std::optional<std::string> fault = FindTreeFault(*pTree);
    // Any fault passes; the cases do not test the message.
    EXPECT_NE(fault, std::nullopt) << c.pszWhat;
  }
  // The Summary sheet reads the results by the same rule.
  auto pTree = BuildTree(13, 3);
  // One class count fewer than there are classes.
  pTree->m_pnTrainClassCount.pop_back();
  EXPECT_FALSE(HoldsTrainResult(*pTree));
  // Setting the tested flag on a tree without test lists leaves HoldsTestResult false.
  pTree->m_bUnseen = 1;
  EXPECT_FALSE(HoldsTestResult(*pTree));
}

TEST(TreeCheckTest, ATreeFileReadsBackTheTreeAndRefusesWhatCannotBeShown) {
  const auto pTree = BuildTree(13, 3);
  // The reference bytes of a tree that the reader must accept.
  const testing_support::Bytes bytes = testing_support::StoreObject(pTree.get());
  {
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    const std::unique_ptr<CTContour> pRead = ReadTree(ar);
    // Storing the read tree must give the same bytes, so reading lost or changed nothing that
    // storing writes.
    EXPECT_EQ(testing_support::StoreObject(pRead.get()), bytes);
  }
  // A NaN position is stored without complaint; ReadTree must refuse it through its drawing check.
  pTree->GetNode(2)->m_fRelPos = kNaN;
  // The three bad archives are a tree with a NaN position, a null reference, and an edge in place
  // of a tree.
  const testing_support::Bytes damaged[] = {testing_support::StoreObject(pTree.get()),
                                            testing_support::StoreObject(nullptr),
                                            testing_support::StoreObject(pTree->GetEdge(0))};
  for (const auto& bad : damaged) {
    CMemFile file(bad);
    CArchive ar(&file, CArchive::load);
    EXPECT_THROW(ReadTree(ar), CArchiveException);
  }
}

}  // namespace
}  // namespace dendrix
