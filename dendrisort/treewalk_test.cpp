/*
 * Tests FindLeaf, which takes a tree and one case, returns the node the case reaches and fills a
 * string when it cannot walk. The first test runs a table of cases against the weather tree. Each
 * case fills some cells of a four-cell instance and names the index of the node it must reach,
 * with an empty error. The second test changes a fresh tree or shortens the instance, then expects
 * a null node and an exact message. The third learns trees on a split of credit-g and checks the
 * reached leaves against the learner's test matrix.
 */
#include "dendrisort/treewalk.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/data/data.h"
#include "core/data/instance.h"
#include "core/models/tcontour.h"
#include "core/models/tnode.h"
#include "core/models/treedata.h"
#include "testing/datasets.h"
#include "testing/trainedmodels.h"
#include "testing/treebuilder.h"

namespace dendrisort {
namespace {

using testing_support::BuildWeatherTree;

// outlook: sunny 1, overcast 2, rainy 3; humidity a number.
void Outlook(CInstance& inst, int nValue, const char* pszName) {
  // Attribute 0 is outlook; its cell gets both the value number and the value's name.
  inst.SetDiscrete(0, nValue);
  inst.SetName(0, pszName);
}

// Where a needed value is unknown, the walk takes the branch with the most cases. An unknown
// outlook reaches node 3 (rainy), and sunny with unknown humidity reaches node 5 (above 75).
// Humidity 75 reaches node 4 but 75.00001 reaches node 5, so the threshold itself falls on the
// lower branch. 1e300, past the float range, still goes above.
TEST(TreeWalkTest, FollowsTheCasesValuesAndTheMostCasesWhereItHasNone) {
  const auto pTree = BuildWeatherTree();
  const struct {
    const char* pszCase;
    void (*fill)(CInstance&);
    int nLeaf;
  } cases[] = {
      {"outlook unknown: rainy has the most cases", [](CInstance&) {}, 3},
      {"overcast", [](CInstance& c) { Outlook(c, 2, "overcast"); }, 2},
      {"sunny, humidity 70",
       [](CInstance& c) {
         Outlook(c, 1, "sunny");
         c.SetContinuous(2, 70);
       },
       4},
      {"sunny, humidity on the threshold",
       [](CInstance& c) {
         Outlook(c, 1, "sunny");
         c.SetContinuous(2, 75);
       },
       4},
      {"sunny, humidity just above it",
       [](CInstance& c) {
         Outlook(c, 1, "sunny");
         c.SetContinuous(2, 75.00001);
       },
       5},
      {"sunny, humidity beyond the float range",
       [](CInstance& c) {
         Outlook(c, 1, "sunny");
         c.SetContinuous(2, 1e300);
       },
       5},
      {"sunny, humidity unknown: above 75 has the most cases",
       [](CInstance& c) { Outlook(c, 1, "sunny"); }, 5},
      {"a value no branch names", [](CInstance& c) { Outlook(c, 4, "foggy"); }, 3},
      {"an attribute no node tests",
       [](CInstance& c) {
         Outlook(c, 2, "overcast");
         c.SetContinuous(1, 20);
         c.SetDiscrete(3, 9);
       },
       2},
  };
  for (const auto& c : cases) {
    // A fresh four-cell instance per case, so any cell the case does not fill stays unknown.
    CInstance inst(4);
    c.fill(inst);
    std::string strError;
    // Leaves are compared by pointer with the node at the expected index of the same tree.
    EXPECT_EQ(FindLeaf(*pTree, inst, strError), pTree->GetNode(c.nLeaf)) << c.pszCase;
    EXPECT_EQ(strError, "") << c.pszCase;
  }
}

// Each case may damage the tree, shorten the instance, or both. Messages are compared character
// for character, so any change to FindLeaf's wording must be repeated here.
TEST(TreeWalkTest, RefusesACaseOrTreeItCannotWalk) {
  const struct {
    const char* pszCase;
    void (*change)(CTContour&);
    void (*fill)(CInstance&);
    int nCells;
    const char* pszError;
  } cases[] = {
      {"a cell short", [](CTContour&) {}, [](CInstance&) {}, 3,
       "The case does not match the model: it holds 3 values for 4 attributes."},
      {"a number for outlook", [](CTContour&) {}, [](CInstance& c) { c.SetContinuous(0, 1); }, 4,
       "The case does not match the model: attribute \"outlook\" takes one of its values, not a "
       "number."},
      {"a value for humidity", [](CTContour&) {}, [](CInstance& c) { c.SetDiscrete(2, 1); }, 4,
       "The case does not match the model: attribute \"humidity\" takes a number."},
      {"a threshold that is no condition",
       [](CTContour& tree) { tree.GetNode(1)->m_saBranchLabels.SetAt(0, " about 75"); },
       [](CInstance& c) {
         Outlook(c, 1, "sunny");
         c.SetContinuous(2, 70);
       },
       4, "The tree's branch \"humidity about 75\" is no condition on a number."},
      {"a test of no attribute", [](CTContour& tree) { tree.GetRoot()->m_strName = "sky"; },
       [](CInstance&) {}, 4, "The tree tests \"sky\", which is none of its attributes."},
      {"a branch back up the tree", [](CTContour& tree) { tree.GetNode(1)->m_pnChildren[1] = 1; },
       [](CInstance& c) { Outlook(c, 1, "sunny"); }, 4,
       "The branches of the tree's node \"humidity\" lead to no node below it."},
      {"a branch past the last node", [](CTContour& tree) { tree.GetRoot()->m_pnChildren[2] = 6; },
       [](CInstance&) {}, 4,
       "The branches of the tree's node \"outlook\" lead to no node below it."},
      {"no nodes", [](CTContour& tree) { tree.DeleteNodes(); }, [](CInstance&) {}, 4,
       "The tree has no nodes."},
  };
  for (const auto& c : cases) {
    // A fresh tree per case, since several cases change the tree in place.
    const auto pTree = BuildWeatherTree();
    c.change(*pTree);
    CInstance inst(c.nCells);
    c.fill(inst);
    std::string strError;
    EXPECT_EQ(FindLeaf(*pTree, inst, strError), nullptr) << c.pszCase;
    EXPECT_EQ(strError, c.pszError) << c.pszCase;
  }
}

// For both the raw and the pruned tree, the number of test rows whose leaf is named after their
// actual class must equal the test matrix's diagonal.
TEST(TreeWalkTest, ReachesTheLeafTheLearnerClassifiedEachTestCaseBy) {
  // credit-g has no unknown values, so each case reaches one leaf, whose
  // class the learner counted in the test matrix.
  const auto split = testing_support::SplitSample("credit-g", 3);
  const auto pTrees = testing_support::LearnTrees(*split.train, *split.test);
  for (const CTContour* pTree : {pTrees->GetRawTree(), pTrees->GetPrunedTree()}) {
    const int nClasses = pTree->m_nLastClass + 1;
    int nCorrect = 0;
    for (int c = 0; c < nClasses; ++c) {
      // The matrix is nClasses by nClasses, row by row; entry (c, c) sits at c * nClasses + c.
      // With 2 classes these are entries 0 and 3.
      nCorrect += pTree->m_pnTestMatrix[static_cast<size_t>(c * nClasses + c)];
    }
    int nReached = 0;
    const CData& test = *split.test;
    for (int i = 0; i < test.NumItems(); ++i) {
      std::string strError;
      const CTNode* pLeaf = FindLeaf(*pTree, testing_support::CaseOfRow(test, i), strError);
      ASSERT_NE(pLeaf, nullptr) << strError;
      // The class of row i is held in the cell after the last attribute.
      const int nActual = test.m_ppItems[i][test.NumAttributes()].nValue;
      // The bool adds 1 when the leaf's name equals the row's class name.
      nReached += pLeaf->m_strName == test.m_ppszClassName[nActual];
    }
    EXPECT_EQ(nReached, nCorrect);
  }
}

}  // namespace
}  // namespace dendrisort
