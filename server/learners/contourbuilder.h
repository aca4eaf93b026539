#pragma once

#include <memory>
#include <vector>

class CData;
class CTContour;

namespace velkor_server {

class CDecisionTree;

// Turns a learned tree into the drawable model: the reachable nodes level by
// level with their counts, gains and branch labels, a layout (leaves one unit
// apart from left to right, each parent centred over its first and last
// child, one level per row), the attribute and class names, the root totals,
// the edges and the rules. The results are the caller's to add.
class CContourBuilder {
 public:
  // nTag goes into the tree's tag: 0 for the raw tree, 1 for the pruned one.
  static std::unique_ptr<CTContour> Build(const CDecisionTree& tree, const CData& train, int nTag);

 private:
  // Gives the leaves under a node their positions from fNextLeaf on, and
  // the node the middle of its outer children.
  static void Place(const CDecisionTree& tree, int nIndex, float& fNextLeaf,
                    std::vector<float>& positions);
};

}  // namespace velkor_server
