#include "dendrisort/treewalk.h"

#include <climits>
#include <cmath>
#include <limits>
#include <string_view>
#include <vector>

#include "core/data/casecheck.h"
#include "core/data/instance.h"
#include "core/models/tcontour.h"
#include "core/models/tnode.h"
#include "core/platform/numbers.h"

namespace dendrisort {

namespace {

constexpr int32_t kDiscreteTest = 1;
constexpr int32_t kThresholdTest = 2;

std::string_view SkipBlanks(std::string_view text) {
  const size_t nStart = text.find_first_not_of(" \t");
  return nStart == std::string_view::npos ? std::string_view() : text.substr(nStart);
}

int AttributeIndex(const CTContour& tree, const std::string& strName) {
  for (int a = 0; a < tree.m_saAttNames.GetSize(); ++a) {
    if (tree.m_saAttNames[a] == strName) {
      return a;
    }
  }
  return -1;
}

// What a case must hold for the tree: a value of the attributes that
// discrete tests name, a number for those that threshold tests name; the
// values of the others go unread.
std::vector<CaseAttribute> AttributesOf(const CTContour& tree) {
  std::vector<CaseAttribute> attributes;
  for (int a = 0; a <= tree.m_nLastAtt; ++a) {
    attributes.push_back({a < tree.m_saAttNames.GetSize() ? tree.m_saAttNames[a] : std::string(),
                          CaseAttribute::Ignored, INT_MAX});
  }
  for (int i = 0; i < tree.GetNodeCount(); ++i) {
    const CTNode& node = *tree.GetNode(i);
    const int a = AttributeIndex(tree, node.m_strName);
    if (a >= 0 && a < static_cast<int>(attributes.size()) && node.m_nBranches > 0) {
      if (node.m_nType == kDiscreteTest) {
        attributes[static_cast<size_t>(a)].kind = CaseAttribute::Discrete;
      } else if (node.m_nType == kThresholdTest) {
        attributes[static_cast<size_t>(a)].kind = CaseAttribute::Continuous;
      }
    }
  }
  return attributes;
}

// The branch whose label names the value: " = value", or the value alone.
int BranchOfValue(const CTNode& node, const std::string& strValue) {
  for (int b = 0; b < node.m_saBranchLabels.GetSize(); ++b) {
    std::string_view label = SkipBlanks(node.m_saBranchLabels[b]);
    if (!label.empty() && label.front() == '=') {
      label = SkipBlanks(label.substr(1));
    }
    if (label == strValue) {
      return b;
    }
  }
  return -1;
}

// Whether the value meets a threshold condition ("<= t", "> t", "< t",
// ">= t"); false in bMet and false returned when the label is none of them.
bool MeetsCondition(std::string_view label, float fValue, bool& bMet) {
  label = SkipBlanks(label);
  const bool bLess = label.starts_with('<');
  if (!bLess && !label.starts_with('>')) {
    return false;
  }
  const bool bOrEqual = label.size() > 1 && label[1] == '=';
  float fThreshold = 0;
  if (!ParseFloat(SkipBlanks(label.substr(bOrEqual ? 2 : 1)), fThreshold)) {
    return false;
  }
  bMet = bLess ? (bOrEqual ? fValue <= fThreshold : fValue < fThreshold)
               : (bOrEqual ? fValue >= fThreshold : fValue > fThreshold);
  return true;
}

// The value as the data sets hold numbers: a float, infinite beyond its range.
float AsStored(double dValue) {
  if (std::fabs(dValue) > std::numeric_limits<float>::max()) {
    return std::copysign(std::numeric_limits<float>::infinity(), static_cast<float>(dValue));
  }
  return static_cast<float>(dValue);
}

}  // namespace

const CTNode* FindLeaf(const CTContour& tree, const CInstance& inst, std::string& strError) {
  const int nNodes = tree.GetNodeCount();
  if (nNodes == 0) {
    strError = "The tree has no nodes.";
    return nullptr;
  }
  strError = CheckCase(inst, AttributesOf(tree));
  if (!strError.empty()) {
    return nullptr;
  }
  int nIndex = 0;
  while (true) {
    const CTNode& node = *tree.GetNode(nIndex);
    if (node.m_nType == CTNode::kLeaf || node.m_nBranches <= 0) {
      return &node;
    }
    const int a = AttributeIndex(tree, node.m_strName);
    if (a < 0 || a >= inst.GetCount()) {
      strError = "The tree tests \"" + node.m_strName + "\", which is none of its attributes.";
      return nullptr;
    }
    if (node.m_pnChildren.size() != static_cast<size_t>(node.m_nBranches) ||
        node.m_saBranchLabels.GetSize() != node.m_nBranches) {
      strError = "The branches of the tree's node \"" + node.m_strName + "\" are incomplete.";
      return nullptr;
    }
    // Children come after their parent: a walk always ends.
    for (const int32_t nChild : node.m_pnChildren) {
      if (nChild <= nIndex || nChild >= nNodes) {
        strError =
            "The branches of the tree's node \"" + node.m_strName + "\" lead to no node below it.";
        return nullptr;
      }
    }
    int nBranch = -1;
    if (!inst.IsUnknown(a) && node.m_nType == kDiscreteTest && !inst.IsContinuous(a)) {
      nBranch = BranchOfValue(node, inst.GetName(a));
    } else if (!inst.IsUnknown(a) && node.m_nType == kThresholdTest && inst.IsContinuous(a)) {
      const float fValue = AsStored(inst.GetContinuous(a));
      for (int b = 0; b < node.m_nBranches; ++b) {
        bool bMet = false;
        if (!MeetsCondition(node.m_saBranchLabels[b], fValue, bMet)) {
          strError = "The tree's branch \"" + node.m_strName + node.m_saBranchLabels[b] +
                     "\" is no condition on a number.";
          return nullptr;
        }
        if (bMet && nBranch < 0) {
          nBranch = b;
        }
      }
    }
    if (nBranch < 0) {
      // Unknown, or a value no branch names: where most training cases went.
      nBranch = 0;
      for (int b = 1; b < node.m_nBranches; ++b) {
        if (tree.GetNode(node.m_pnChildren[static_cast<size_t>(b)])->m_fItems >
            tree.GetNode(node.m_pnChildren[static_cast<size_t>(nBranch)])->m_fItems) {
          nBranch = b;
        }
      }
    }
    nIndex = node.m_pnChildren[static_cast<size_t>(nBranch)];
  }
}

}  // namespace dendrisort
