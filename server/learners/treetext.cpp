/*
 * Renders a learned decision tree and its error counts as indented text. Describe writes a header
 * with node and leaf counts, then either one "always" line when the root is a leaf, or hands the
 * root to AppendBranches. AppendBranches walks the children depth first, writing one "if" line per
 * branch and recursing into inner nodes one indent deeper. Counts formats a leaf's weight and
 * misclassified weight, and Errors sets the raw and pruned confusion matrices side by side through
 * ErrorLine.
 */
#include "server/learners/treetext.h"

#include "core/platform/numbers.h"
#include "server/learners/confusionmatrix.h"
#include "server/learners/decisiontree.h"

namespace velkor_server {

namespace {

// Misclassified weight below this goes unmentioned.
constexpr double kNegligible = 0.005;

// Each error line sits two spaces under the Errors title with the percent at two decimals, in the
// form "  raw tree: 3 misclassified (1.50%)".
std::string ErrorLine(const std::string& strTree, const CConfusionMatrix& matrix) {
  return "  " + strTree + ": " + FormatInt(matrix.GetErrors()) + " misclassified (" +
         FormatFixed(matrix.GetErrorPercent(), 2) + "%)\n";
}

}  // namespace

std::string CTreeText::Describe(const CDecisionTree& tree, const CData& train,
                                const std::string& strTitle) {
  std::string strText = strTitle + ": " + FormatInt(tree.CountNodes()) + " nodes, " +
                        FormatInt(tree.CountLeaves()) + " leaves\n";
  const CDecisionTree::Node& root = tree.GetNode(0);
  // A root that is a leaf has no branches to walk, so the whole tree is reported as a single line
  // carrying the root's name and counts.
  if (root.test == CDecisionTree::Test::None) {
    return strText + "always " + tree.NodeName(train, 0) + " " + Counts(root.dItems, root.dErrors) +
           "\n";
  }
  AppendBranches(tree, train, 0, 0, strText);
  return strText;
}

void CTreeText::AppendBranches(const CDecisionTree& tree, const CData& train, int nIndex,
                               int nDepth, std::string& strText) {
  const CDecisionTree::Node& node = tree.GetNode(nIndex);
  // b is the branch index passed to BranchLabel, so each child's line shows the condition leading
  // to it, and the order of children sets the order of lines.
  for (size_t b = 0; b < node.children.size(); ++b) {
    const int nChild = node.children[b];
    const CDecisionTree::Node& child = tree.GetNode(nChild);
    // The indent is two spaces per level: depth 0 gets none and depth 2 gets four. The condition
    // is named from the parent nIndex, not from the child.
    strText += std::string(static_cast<size_t>(nDepth) * 2, ' ') + "if " +
               tree.NodeName(train, nIndex) + tree.BranchLabel(train, nIndex, static_cast<int>(b));
    // A leaf child ends its line with " then" and its counts. An inner child ends the line bare,
    // and its own tests follow one level deeper, so nesting shows only by indentation.
    if (child.test == CDecisionTree::Test::None) {
      strText += " then " + tree.NodeName(train, nChild) + " " +
                 Counts(child.dItems, child.dErrors) + "\n";
    } else {
      strText += "\n";
      AppendBranches(tree, train, nChild, nDepth + 1, strText);
    }
  }
}

std::string CTreeText::Counts(double dItems, double dErrors) {
  // Weights may be fractional, so they print through FormatGeneral, and only exactly 1.0 takes the
  // singular "case".
  std::string strCounts = FormatGeneral(dItems) + (dItems == 1.0 ? " case" : " cases");
  // A misclassified weight such as 0.004 falls below kNegligible and is dropped, leaving just "(3
  // cases)".
  if (dErrors >= kNegligible) {
    strCounts += ", " + FormatGeneral(dErrors) + " misclassified";
  }
  return '(' + strCounts + ')';
}

std::string CTreeText::Errors(const std::string& strTitle, const CConfusionMatrix& raw,
                              const CConfusionMatrix& pruned) {
  return strTitle + ": " + FormatInt(raw.GetCases()) + "\n" + ErrorLine("raw tree", raw) +
         ErrorLine("pruned tree", pruned);
}

}  // namespace velkor_server
