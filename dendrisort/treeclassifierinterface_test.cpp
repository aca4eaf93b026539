/*
 * Runs the classifier on built trees with scripted message boxes and result dialogs, then checks
 * the rows shown or the message given.
 */
#include "dendrisort/treeclassifierinterface.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/data/instance.h"
#include "core/models/tcontour.h"
#include "core/models/tnode.h"
#include "testing/messageboxscript.h"
#include "testing/resultscript.h"
#include "testing/treebuilder.h"

namespace {

using testing_support::MessageBoxScript;
using testing_support::ResultScript;

class TreeClassifierTest : public ::testing::Test {
 protected:
  // Classifies the case; the rows of the result shown, and how many were.
  void Classify(CTContour& tree, const CInstance& inst) {
    // It is set up before the call and read after it, so it holds what this one call showed.
    const ResultScript results;
    CTreeClassifierInterface().InvokeClassifier(&tree, &inst);
    m_attributes = results.Attributes();
    m_classes = results.Classes();
    m_nResults = results.GetRuns();
  }

  // As a fixture member, it lets the checks see message boxes from any call in the test.
  MessageBoxScript m_boxes;
  std::vector<std::string> m_attributes;
  std::vector<std::string> m_classes;
  int m_nResults = 0;
};

TEST_F(TreeClassifierTest, ShowsTheClassesOfTheTrainingCasesAtTheLeaf) {
  const auto pTree = testing_support::BuildWeatherTree();
  CInstance inst(4);
  // Only attribute 1 is given; the test expects the other attributes to be left out of the dialog.
  inst.SetContinuous(1, 21.5);
  Classify(*pTree, inst);
  ASSERT_EQ(m_nResults, 1);
  EXPECT_EQ(m_attributes, std::vector<std::string>{"temperature|21.50"});
  // 4 and 2 of 6 cases give 0.667 and 0.333.
  EXPECT_EQ(m_classes, (std::vector<std::string>{"yes|4|0.667", "no|2|0.333"})) << "the rainy leaf";
  EXPECT_TRUE(m_boxes.GetShown().empty());
}

TEST_F(TreeClassifierTest, ALeafWithoutTrainingCasesAnswersItsOwnClass) {
  const auto pTree =
      testing_support::BuildTree({"windy"}, {"yes", "no"},
                                 {{0, 1, "windy", 4, {2, 2}, {" = TRUE", " = FALSE"}},
                                  {1, 0, "yes", 4, {2, 2}, {}},
                                  {1, 0, "no", 0, {0, 0}, {}}});
  CInstance inst(1);
  inst.SetDiscrete(0, 2);
  inst.SetName(0, "FALSE");
  // FALSE matches the second label, " = FALSE", so the walk ends at the no leaf, which holds no
  // cases: no scores 1.0 and yes 0.0.
  Classify(*pTree, inst);
  EXPECT_EQ(m_attributes, std::vector<std::string>{"windy|FALSE"});
  EXPECT_EQ(m_classes, (std::vector<std::string>{"yes|0|0.0", "no|0|1.0"}));
}

TEST_F(TreeClassifierTest, ACaseTheTreeCannotTakeIsRefused) {
  CTContour empty;
  // An empty tree fails before the case is checked, so no dialog opens and only the message is
  // shown.
  Classify(empty, CInstance(4));
  EXPECT_EQ(m_nResults, 0);
  EXPECT_EQ(m_boxes.GetTexts(), std::vector<std::string>{"The tree has no nodes."});
}

}  // namespace
