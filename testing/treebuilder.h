#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/models/tcontour.h"
#include "core/models/tnode.h"

namespace testing_support {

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
  const auto Texts = [](const std::vector<std::string>& names) {
    std::vector<const char*> texts;
    for (const std::string& strName : names) {
      texts.push_back(strName.c_str());
    }
    return texts;
  };
  pTree->SetAttNames(Texts(attributes).data(), static_cast<int32_t>(attributes.size()) - 1);
  pTree->SetClassNames(Texts(classes).data(), static_cast<int32_t>(classes.size()) - 1);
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

}  // namespace testing_support
