/*
 * Gathers a tree's leaf nodes in node order, so that a leaf's position in both vectors is its leaf
 * number, and builds a leaf's display name.
 */
#include "dendrix/leaves.h"

#include "core/models/tcontour.h"
#include "core/models/tnode.h"
#include "core/platform/numbers.h"

namespace dendrix {

Leaves CollectLeaves(const CTContour& tree) {
  Leaves leaves;
  for (int i = 0; i < tree.GetNodeCount(); ++i) {
    CTNode* pNode = tree.GetNode(i);
    if (pNode->m_nType == CTNode::kLeaf) {
      leaves.nodes.push_back(pNode);
      leaves.nodeIndices.push_back(i);
    }
  }
  return leaves;
}

std::string LeafName(int nLeaf) {
  return "Leaf" + FormatInt(nLeaf);
}

}  // namespace dendrix
