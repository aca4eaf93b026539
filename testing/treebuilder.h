#pragma once

// Decision trees built in memory for tests and benchmarks that need a tree of
// a shape or size no sample data set gives: of a given size, laid out as the
// stand-in server's learner lays them out, or node by node.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/models/tcontour.h"
#include "core/models/tnode.h"

namespace testing_support {

// Pointers to the texts of the names, which must outlive them.
inline std::vector<const char*> TextPointers(const std::vector<std::string>& names) {
  std::vector<const char*> texts;
  for (const std::string& strName : names) {
    texts.push_back(strName.c_str());
  }
  return texts;
}

// A tree of nNodes nodes (1 or more) filled breadth first: each test node has
// nBranches children (the last one maybe fewer) and every node without
// children is a leaf. Leaves stand one unit apart from left to right, each
// test node over the middle of its outer children. Tests on even levels are
// on a discrete attribute, on odd levels on a continuous one; leaf k holds
// 10 + k mod 7 training cases, all of class k mod nClasses but one when it
// holds more than 10. The tree has its training result, edges, rules and a
// text.
inline std::unique_ptr<CTContour> BuildTree(int nNodes, int nBranches, int nClasses = 2) {
  // The shape: parents, children and levels in node order.
  std::vector<int> parent(static_cast<size_t>(nNodes), -1);
  std::vector<std::vector<int>> children(static_cast<size_t>(nNodes));
  std::vector<int> level(static_cast<size_t>(nNodes), 0);
  for (int i = 1, nParent = 0; i < nNodes; ++i) {
    if (static_cast<int>(children[static_cast<size_t>(nParent)].size()) == nBranches) {
      ++nParent;
    }
    parent[static_cast<size_t>(i)] = nParent;
    children[static_cast<size_t>(nParent)].push_back(i);
    level[static_cast<size_t>(i)] = level[static_cast<size_t>(nParent)] + 1;
  }
  const int nDepth = level.back();

  // Positions and counts, children before their parents.
  std::vector<float> position(static_cast<size_t>(nNodes));
  std::vector<std::vector<float>> dist(static_cast<size_t>(nNodes),
                                       std::vector<float>(static_cast<size_t>(nClasses)));
  std::vector<float> items(static_cast<size_t>(nNodes));
  int nLeaves = 0;
  std::vector<int> order;  // depth first, each node after its children
  const auto visit = [&](const auto& self, int nNode) -> void {
    for (const int nChild : children[static_cast<size_t>(nNode)]) {
      self(self, nChild);
    }
    order.push_back(nNode);
  };
  visit(visit, 0);
  // Leaves take their positions from left to right in depth-first order.
  for (const int i : order) {
    const auto n = static_cast<size_t>(i);
    if (children[n].empty()) {
      const int k = nLeaves++;
      position[n] = static_cast<float>(k);
      items[n] = static_cast<float>(10 + k % 7);
      dist[n][static_cast<size_t>(k % nClasses)] = items[n] - (items[n] > 10 ? 1.0f : 0.0f);
      if (items[n] > 10) {
        dist[n][static_cast<size_t>((k + 1) % nClasses)] += 1.0f;
      }
    } else {
      position[n] = (position[static_cast<size_t>(children[n].front())] +
                     position[static_cast<size_t>(children[n].back())]) /
                    2;
      for (const int nChild : children[n]) {
        items[n] += items[static_cast<size_t>(nChild)];
        for (size_t c = 0; c < dist[n].size(); ++c) {
          dist[n][c] += dist[static_cast<size_t>(nChild)][c];
        }
      }
    }
  }

  std::vector<std::string> classNames;
  for (int c = 0; c < nClasses; ++c) {
    classNames.push_back("class" + std::to_string(c));
  }
  const std::vector<std::string> attNames = {"outlook", "temperature", "humidity"};
  auto pTree = std::make_unique<CTContour>(nDepth);
  pTree->SetAttNames(TextPointers(attNames).data(), static_cast<int32_t>(attNames.size()) - 1);
  pTree->SetClassNames(TextPointers(classNames).data(), nClasses - 1);

  for (int i = 0; i < nNodes; ++i) {
    const auto n = static_cast<size_t>(i);
    auto pNode = std::make_unique<CTNode>();
    const bool bLeaf = children[n].empty();
    const int nType = bLeaf ? CTNode::kLeaf : (level[n] % 2 == 0 ? 1 : 2);
    const auto nMajority =
        static_cast<size_t>(std::max_element(dist[n].begin(), dist[n].end()) - dist[n].begin());
    const std::string strName = bLeaf ? classNames[nMajority] : attNames[n % attNames.size()];
    pNode->Set(nType, i, strName, level[n], position[n], items[n] - dist[n][nMajority], items[n],
               static_cast<int32_t>(children[n].size()));
    pNode->SetClassDist(dist[n].data(), static_cast<int16_t>(nClasses - 1));
    if (!bLeaf) {
      const float gains[] = {0.05f, 0.1f + 0.01f * static_cast<float>(i % 20)};
      const int16_t atts[] = {static_cast<int16_t>((i + 1) % 3), static_cast<int16_t>(i % 3)};
      pNode->SetGains(gains, atts, 1);
      for (size_t b = 0; b < children[n].size(); ++b) {
        pNode->AddBranchLabel(nType == 1 ? " = value" + std::to_string(b)
                                         : (b == 0 ? " <= 7.5" : " > 7.5"));
      }
    }
    if (i == 0) {
      pTree->AddRoot(pNode.release());
    } else {
      pTree->InsertNode(level[n], *pNode);
    }
  }
  pTree->m_fMinX = 0.0f;
  pTree->m_fMaxX = static_cast<float>(std::max(nLeaves - 1, 0));
  const std::vector<int32_t> matrix(static_cast<size_t>(nClasses * nClasses), 0);
  const std::vector<int32_t> classErrors(static_cast<size_t>(nClasses), 0);
  pTree->SetTrainResult(0, 0.0f, matrix.data(), classErrors.data());
  pTree->SetRootTotals();
  pTree->BuildEdges();
  pTree->BuildRules();
  pTree->SetText("A tree of " + std::to_string(nNodes) + " nodes\n");
  return pTree;
}

// One node of a tree to build, given level by level.
struct TreeNodeSpec {
  int nLevel;
  int nType;  // 0 leaf, 1 a test of a discrete attribute, 2 of a threshold
  std::string strName;
  float fItems;
  std::vector<float> classDist;
  std::vector<std::string> branchLabels;  // one per child
};

// A tree of the nodes, in level order (each node's children follow one
// another on the next level), linked as the learner links them.
inline std::unique_ptr<CTContour> BuildTree(const std::vector<std::string>& attributes,
                                            const std::vector<std::string>& classes,
                                            const std::vector<TreeNodeSpec>& nodes) {
  auto pTree = std::make_unique<CTContour>(nodes.back().nLevel);
  for (size_t i = 0; i < nodes.size(); ++i) {
    const TreeNodeSpec& spec = nodes[i];
    CTNode node;
    node.Set(spec.nType, 0, spec.strName, spec.nLevel, static_cast<float>(i), 0.0f, spec.fItems,
             static_cast<int32_t>(spec.branchLabels.size()));
    node.SetClassDist(spec.classDist.data(), static_cast<int16_t>(spec.classDist.size() - 1));
    for (const std::string& strLabel : spec.branchLabels) {
      node.AddBranchLabel(strLabel);
    }
    if (i == 0) {
      pTree->AddRoot(new CTNode(node));
    } else {
      pTree->InsertNode(spec.nLevel, node);
    }
  }
  pTree->SetAttNames(TextPointers(attributes).data(), static_cast<int32_t>(attributes.size()) - 1);
  pTree->SetClassNames(TextPointers(classes).data(), static_cast<int32_t>(classes.size()) - 1);
  pTree->BuildRules();
  return pTree;
}

// Outlook, then humidity for sunny days, on the weather data set's
// attributes: node 0 outlook (= sunny, = overcast, = rainy), 1 humidity
// (<= 75, > 75), 2 leaf yes (overcast), 3 leaf yes (rainy, the most
// cases), 4 leaf yes (<= 75), 5 leaf no (> 75, the most cases).
inline std::unique_ptr<CTContour> BuildWeatherTree() {
  return BuildTree({"outlook", "temperature", "humidity", "windy"}, {"yes", "no"},
                   {{0, 1, "outlook", 14, {9, 5}, {" = sunny", " = overcast", " = rainy"}},
                    {1, 2, "humidity", 5, {2, 3}, {" <= 75", " > 75"}},
                    {1, 0, "yes", 3, {3, 0}, {}},
                    {1, 0, "yes", 6, {4, 2}, {}},
                    {2, 0, "yes", 2, {2, 0}, {}},
                    {2, 0, "no", 3, {0, 3}, {}}});
}

// The weather tree as a learner that also tested it gives it: errors at the
// nodes (as a leaf, the root would miss the 5 "no" cases, the humidity test
// 2, the rainy leaf misses 2 "no" cases), the training matrix (actual yes: 9
// right; actual no: 2 taken for yes, 3 right), a test matrix (actual yes: 4
// right, 1 taken for no; actual no: 2 right), and the root's totals in every
// node.
inline std::unique_ptr<CTContour> BuildTestedWeatherTree() {
  auto pTree = BuildWeatherTree();
  const float errors[] = {5, 2, 0, 2, 0, 0};
  for (int i = 0; i < pTree->GetNodeCount(); ++i) {
    pTree->GetNode(i)->m_fErrors = errors[i];
  }
  const int32_t trainMatrix[] = {9, 0, 2, 3};
  const int32_t trainMissed[] = {0, 2};
  pTree->SetTrainResult(2, 14.3f, trainMatrix, trainMissed);
  const int32_t testMatrix[] = {4, 1, 0, 2};
  const int32_t testMissed[] = {1, 0};
  pTree->SetUnseen(1);
  pTree->SetTestResult(1, 14.3f, testMatrix, testMissed);
  pTree->SetRootTotals();
  pTree->BuildEdges();
  return pTree;
}

}  // namespace testing_support
