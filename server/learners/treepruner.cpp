#include "server/learners/treepruner.h"

#include <vector>

#include "server/learners/decisiontree.h"
#include "server/learners/errorestimate.h"

namespace velkor_server {

namespace {

// Leaves that barely differ from the subtree they replace are preferred.
constexpr double kTolerance = 1e-6;

}  // namespace

void CTreePruner::Prune(CDecisionTree& tree, double dConfidence) {
  // Children follow their parents in the list, so walking it backwards meets
  // every subtree before its root.
  std::vector<double> estimates(static_cast<size_t>(tree.GetListSize()));
  for (int i = tree.GetListSize() - 1; i >= 0; --i) {
    const CDecisionTree::Node& node = tree.GetNode(i);
    const double dAsLeaf =
        node.dItems * CErrorEstimate::UpperRate(node.dErrors, node.dItems, dConfidence);
    double dSubtree = 0.0;
    for (const int nChild : node.children) {
      dSubtree += estimates[static_cast<size_t>(nChild)];
    }
    if (node.test != CDecisionTree::Test::None && dAsLeaf <= dSubtree + kTolerance) {
      tree.MakeLeaf(i);
    }
    estimates[static_cast<size_t>(i)] =
        tree.GetNode(i).test == CDecisionTree::Test::None ? dAsLeaf : dSubtree;
  }
}

}  // namespace velkor_server
