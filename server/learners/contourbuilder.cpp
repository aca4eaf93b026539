/*
 * Builds a CTContour from a CDecisionTree in three passes. A breadth-first walk from node 0 lists
 * the reachable nodes with their levels, and a recursive Place assigns horizontal positions. A
 * final pass converts each node with MakeNode, inserts it by level and tracks each level's extent,
 * before the contour's names, totals, edges and rules are set up.
 */
#include "server/learners/contourbuilder.h"

#include <algorithm>
#include <new>

#include "core/data/data.h"
#include "core/models/tcontour.h"
#include "core/models/tnode.h"
#include "server/learners/decisiontree.h"

namespace velkor_server {

namespace {

// A tree node's index with its depth below the root.
struct Placed {
  int nIndex;
  int nLevel;
};

int32_t TypeOf(CDecisionTree::Test test) {
  switch (test) {
    case CDecisionTree::Test::Discrete:
      return 1;
    case CDecisionTree::Test::Threshold:
      return 2;
    case CDecisionTree::Test::None:
      break;
  }
  // None, and any value the switch does not name, gives the leaf type.
  return CTNode::kLeaf;
}

CTNode MakeNode(const CDecisionTree& tree, const CData& train, const Placed& placed,
                float fPosition) {
  const CDecisionTree::Node& learned = tree.GetNode(placed.nIndex);
  const bool bLeaf = learned.test == CDecisionTree::Test::None;
  CTNode node;
  // A leaf stores its class where an inner node stores its tested attribute.
  node.Set(TypeOf(learned.test), bLeaf ? learned.nClass : learned.nAttribute,
           tree.NodeName(train, placed.nIndex), placed.nLevel, fPosition,
           static_cast<float>(learned.dErrors), static_cast<float>(learned.dItems),
           static_cast<int32_t>(learned.children.size()));
  const std::vector<float> classDist(learned.classWeights.begin(), learned.classWeights.end());
  node.SetClassDist(classDist.data(), train.m_nLastClass);
  if (!bLeaf) {
    std::vector<float> gains;
    std::vector<int16_t> attributes;
    for (const CDecisionTree::Gain& gain : learned.gains) {
      gains.push_back(gain.fValue);
      attributes.push_back(gain.nAttribute);
    }
    node.SetGains(gains.data(), attributes.data(), static_cast<int16_t>(gains.size() - 1));
  }
  // One label per child, in child order.
  for (size_t b = 0; b < learned.children.size(); ++b) {
    node.AddBranchLabel(tree.BranchLabel(train, placed.nIndex, static_cast<int>(b)));
  }
  return node;
}

}  // namespace

void CContourBuilder::Place(const CDecisionTree& tree, int nIndex, float& fNextLeaf,
                            std::vector<float>& positions) {
  const CDecisionTree::Node& node = tree.GetNode(nIndex);
  float& fPosition = positions[static_cast<size_t>(nIndex)];
  if (node.children.empty()) {
    // Leaves take consecutive positions in depth-first order.
    fPosition = fNextLeaf;
    fNextLeaf += 1.0f;
    return;
  }
  for (const int nChild : node.children) {
    Place(tree, nChild, fNextLeaf, positions);
  }
  // Example: a root with a leaf child and a child over two leaves puts the leaves at 0, 1 and 2,
  // that child at 1.5 and the root at 0.75.
  fPosition = (positions[static_cast<size_t>(node.children.front())] +
               positions[static_cast<size_t>(node.children.back())]) /
              2.0f;
}

std::unique_ptr<CTContour> CContourBuilder::Build(const CDecisionTree& tree, const CData& train,
                                                  int nTag) {
  // Level order: each node's children follow one another, and the children
  // of consecutive parents follow each other.
  std::vector<Placed> order{{0, 0}};
  // order grows while it is walked, so each appended child is visited in turn.
  for (size_t i = 0; i < order.size(); ++i) {
    for (const int nChild : tree.GetNode(order[i].nIndex).children) {
      order.push_back({nChild, order[i].nLevel + 1});
    }
  }
  // Entries for nodes not reachable from the root stay 0.
  std::vector<float> positions(static_cast<size_t>(tree.GetListSize()));
  float fNextLeaf = 0.0f;
  Place(tree, 0, fNextLeaf, positions);

  // Breadth-first order ends with a deepest node, so its level is the depth.
  const int nDepth = order.back().nLevel;
  auto contour = std::make_unique<CTContour>(nDepth);
  // Left bounds start at fNextLeaf, which no position reaches, and right bounds at 0, the smallest
  // position, so the first node of each level sets both.
  std::vector<float> levelLeft(static_cast<size_t>(nDepth) + 1, fNextLeaf);
  std::vector<float> levelRight(static_cast<size_t>(nDepth) + 1, 0.0f);
  for (size_t i = 0; i < order.size(); ++i) {
    const Placed& placed = order[i];
    const float fPosition = positions[static_cast<size_t>(placed.nIndex)];
    const CTNode node = MakeNode(tree, train, placed, fPosition);
    if (i == 0) {
      contour->AddRoot(new CTNode(node));
    } else {
      contour->InsertNode(placed.nLevel, node);
    }
    const size_t nLevel = static_cast<size_t>(placed.nLevel);
    levelLeft[nLevel] = std::min(levelLeft[nLevel], fPosition);
    levelRight[nLevel] = std::max(levelRight[nLevel], fPosition);
  }
  // A node that found no memory was left out.
  if (contour->GetNodeCount() != static_cast<int32_t>(order.size())) {
    throw std::bad_alloc();
  }
  for (int l = 0; l <= nDepth; ++l) {
    contour->SetLevelLeft(levelLeft[static_cast<size_t>(l)], l);
    contour->SetLevelRight(levelRight[static_cast<size_t>(l)], l);
  }
  contour->m_fMinX = 0.0f;
  // With n leaves at 0 to n - 1, the width spans exactly those positions.
  contour->m_fMaxX = fNextLeaf - 1.0f;
  contour->m_nTreeTag = nTag;
  contour->SetAttNames(train.m_ppszAttName, train.m_nLastAtt);
  contour->SetClassNames(train.m_ppszClassName, train.m_nLastClass);
  contour->SetRootTotals();
  contour->BuildEdges();
  contour->BuildRules();
  return contour;
}

}  // namespace velkor_server
