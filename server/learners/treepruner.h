#pragma once

namespace velkor_server {

class CDecisionTree;

// Prunes a tree bottom up by pessimistic error estimates: a subtree becomes a
// leaf when the errors estimated for the leaf are no more than those
// estimated for the subtree's leaves together. A node's estimate is its
// training weight times the upper rate of CErrorEstimate at the confidence.
class CTreePruner {
 public:
  // dConfidence lies in (0, 1]; smaller values prune more.
  static void Prune(CDecisionTree& tree, double dConfidence);
};

}  // namespace velkor_server
