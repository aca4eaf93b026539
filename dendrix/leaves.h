#pragma once

#include <string>
#include <vector>

class CTContour;
class CTNode;

namespace dendrix {

// Leaves are numbered 0, 1, 2, ... in node order, as the drawing numbers
// them.

// The leaves of a tree by leaf number: their nodes and node indices.
struct Leaves {
  std::vector<CTNode*> nodes;
  std::vector<int> nodeIndices;
};
Leaves CollectLeaves(const CTContour& tree);
// A leaf's name in the pages: "Leaf" and its number.
std::string LeafName(int nLeaf);

}  // namespace dendrix
