#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/data/data.h"

namespace velkor_server {

// A decision tree while it is learned and pruned: the nodes in one list, each
// parent before its children, the root first. Pruning turns nodes into leaves
// and leaves their former subtrees in the list, unreachable; every walk
// starts at the root.
class CDecisionTree {
 public:
  enum class Test { None, Discrete, Threshold };

  // One candidate attribute of a test and the value it was ranked by.
  struct Gain {
    int16_t nAttribute;
    float fValue;
  };

  struct Node {
    Test test = Test::None;  // None for a leaf
    int nAttribute = -1;
    // Values up to the threshold take branch 0, larger ones branch 1. A
    // discrete value v takes branch v - 1.
    float fThreshold = 0.0f;
    int nClass = 0;  // the class of most weight here, the first of equals
    std::vector<double> classWeights;
    double dItems = 0.0;        // training weight that reaches the node
    double dErrors = 0.0;       // of it, the weight of other classes than nClass
    std::vector<int> children;  // one per branch once the node is in the tree
    // Each branch's share of the known training weight; a case whose value
    // is unknown follows every branch with these shares.
    std::vector<double> branchShares;
    // Every candidate attribute, ascending, the tested one last.
    std::vector<Gain> gains;
  };

  // Returns the index of the new node.
  int AddNode(Node node);
  Node& GetNode(int nIndex) { return m_nodes.at(static_cast<size_t>(nIndex)); }
  const Node& GetNode(int nIndex) const { return m_nodes.at(static_cast<size_t>(nIndex)); }
  // Nodes held, reachable or not.
  int GetListSize() const { return static_cast<int>(m_nodes.size()); }
  void MakeLeaf(int nIndex);

  // The branch a case takes at a test node, or -1 when its value is unknown.
  static int BranchOf(const Node& node, const AttValue* pRow);

  // Walks from the root: the class with the most weight, the first of equals.
  int Classify(const AttValue* pRow) const;

  // Of the nodes reachable from the root.
  int CountNodes() const;
  int CountLeaves() const;

  // The name a test node shows: its attribute's; a leaf's: its class's.
  std::string NodeName(const CData& data, int nIndex) const;
  // The text after the test's name for one branch: " = value", " <= t" or
  // " > t", t written so that it reads back as the same float.
  std::string BranchLabel(const CData& data, int nIndex, int nBranch) const;

 private:
  void Weigh(int nIndex, const AttValue* pRow, double dWeight, std::vector<double>& votes) const;
  template <typename Fn>
  void ForEachReachable(Fn fn) const;

  std::vector<Node> m_nodes;
};

}  // namespace velkor_server
