/*
 * Routes cases through a decision tree held as a node list, and counts and names its nodes.
 * Classify starts Weigh at the root. Weigh follows the branch BranchOf picks, or splits the weight
 * over the branches by branchShares when the value is unknown. Each leaf adds its weight to its
 * class's vote. ForEachReachable follows children only, so subtrees that MakeLeaf cut off are
 * never counted.
 */
#include "server/learners/decisiontree.h"

#include <algorithm>
#include <charconv>
#include <iterator>

namespace velkor_server {

namespace {

// The shortest text that reads back as the same float.
std::string ShortestText(float fValue) {
  char szText[32];
  // Without a precision, to_chars writes the shortest text that reads back as the same float; it
  // writes no terminator, so the string ends at result.ptr.
  const auto result = std::to_chars(std::begin(szText), std::end(szText), fValue);
  return std::string(szText, result.ptr);
}

}  // namespace

int CDecisionTree::AddNode(Node node) {
  m_nodes.push_back(std::move(node));
  return GetListSize() - 1;
}

void CDecisionTree::MakeLeaf(int nIndex) {
  // nClass, classWeights, dItems and dErrors stay, so the new leaf votes for the node's majority
  // class; the old children stay in the list but are no longer reached.
  Node& node = GetNode(nIndex);
  node.test = Test::None;
  node.nAttribute = -1;
  node.children.clear();
  node.branchShares.clear();
  node.gains.clear();
}

int CDecisionTree::BranchOf(const Node& node, const AttValue* pRow) {
  const AttValue& cell = pRow[node.nAttribute];
  if (node.test == Test::Threshold) {
    if (cell.fValue == UNKNOWN_VALUE) {
      return -1;
    }
    return cell.fValue <= node.fThreshold ? 0 : 1;
  }
  const int nValue = cell.nValue;
  // Discrete values count from 1, so with three branches value 3 takes branch 2, while 0 or a
  // value beyond the branches gives -1 and the case is split.
  return nValue >= 1 && nValue <= static_cast<int>(node.branchShares.size()) ? nValue - 1 : -1;
}

void CDecisionTree::Weigh(int nIndex, const AttValue* pRow, double dWeight,
                          std::vector<double>& votes) const {
  const Node& node = GetNode(nIndex);
  if (node.test == Test::None) {
    votes.at(static_cast<size_t>(node.nClass)) += dWeight;
    return;
  }
  const int nBranch = BranchOf(node, pRow);
  if (nBranch >= 0) {
    Weigh(node.children[static_cast<size_t>(nBranch)], pRow, dWeight, votes);
    return;
  }
  // An unknown value splits the weight: shares 0.75 and 0.25 send 0.75 and 0.25 of a weight of 1
  // down the two branches, and a branch of share 0 gets nothing.
  for (size_t b = 0; b < node.children.size(); ++b) {
    if (node.branchShares[b] > 0.0) {
      Weigh(node.children[b], pRow, dWeight * node.branchShares[b], votes);
    }
  }
}

int CDecisionTree::Classify(const AttValue* pRow) const {
  std::vector<double> votes(GetNode(0).classWeights.size());
  Weigh(0, pRow, 1.0, votes);
  // max_element returns the first of equal maxima, so ties go to the lowest class index.
  return static_cast<int>(std::max_element(votes.begin(), votes.end()) - votes.begin());
}

template <typename Fn>
void CDecisionTree::ForEachReachable(Fn fn) const {
  std::vector<int> pending{0};
  while (!pending.empty()) {
    const Node& node = GetNode(pending.back());
    pending.pop_back();
    fn(node);
    pending.insert(pending.end(), node.children.begin(), node.children.end());
  }
}

int CDecisionTree::CountNodes() const {
  int nCount = 0;
  ForEachReachable([&nCount](const Node&) { ++nCount; });
  return nCount;
}

int CDecisionTree::CountLeaves() const {
  int nCount = 0;
  ForEachReachable([&nCount](const Node& node) { nCount += node.test == Test::None; });
  return nCount;
}

std::string CDecisionTree::NodeName(const CData& data, int nIndex) const {
  const Node& node = GetNode(nIndex);
  return node.test == Test::None ? data.m_ppszClassName[node.nClass]
                                 : data.m_ppszAttName[node.nAttribute];
}

std::string CDecisionTree::BranchLabel(const CData& data, int nIndex, int nBranch) const {
  const Node& node = GetNode(nIndex);
  if (node.test == Test::Threshold) {
    return (nBranch == 0 ? " <= " : " > ") + ShortestText(node.fThreshold);
  }
  return std::string(" = ") + data.m_pppszValueName[node.nAttribute][nBranch + 1];
}

}  // namespace velkor_server
