#pragma once

// Models many times the size of the sample sets, for the tests and
// screenshots of windows that must show large figures and long names whole:
// trees whose counts run into the millions over seven classes with long
// names, and rule sets of about a thousand rules over long item names.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/models/ruledata.h"
#include "core/models/tcontour.h"
#include "core/models/tnode.h"
#include "testing/largedata.h"
#include "testing/rulebuilder.h"
#include "testing/treebuilder.h"

namespace testing_support {

// Multiplies every count of the tree by the factor, as if it had been learned
// from that many times its cases: the nodes' items, errors and class counts,
// and the confusion matrices with their misclassified counts.
inline void ScaleCounts(CTContour& tree, float fFactor) {
  for (int i = 0; i < tree.GetNodeCount(); ++i) {
    CTNode& node = *tree.GetNode(i);
    node.m_fItems *= fFactor;
    node.m_fErrors *= fFactor;
    for (float& fCount : node.m_pfClassDist) {
      fCount *= fFactor;
    }
  }
  tree.SetRootTotals();
  const auto scale = [fFactor](std::vector<int32_t>& counts) {
    for (int32_t& nCount : counts) {
      nCount = static_cast<int32_t>(static_cast<float>(nCount) * fFactor);
    }
  };
  for (std::vector<int32_t>* pCounts : {&tree.m_pnTrainMatrix, &tree.m_pnTrainClassCount,
                                        &tree.m_pnTestMatrix, &tree.m_pnTestClassCount}) {
    scale(*pCounts);
  }
  for (float& fSum : tree.m_pfTestRowSum) {
    fSum *= fFactor;
  }
  tree.m_nTrainErrors = static_cast<int32_t>(static_cast<float>(tree.m_nTrainErrors) * fFactor);
  tree.m_nTestErrors = static_cast<int32_t>(static_cast<float>(tree.m_nTestErrors) * fFactor);
}

// A tree of 40 nodes over the seven long class names, tested on attributes
// with long names, whose training set holds millions of cases of each class,
// up to 12,000,000; its training and test matrices count millions.
inline std::unique_ptr<CTContour> BuildLargeTree() {
  const std::vector<std::string> classes = SevenClasses();
  const int nClasses = static_cast<int>(classes.size());
  auto pTree = BuildTree(40, 3, nClasses);
  // Gives the names in order, and each node named after one of the old
  // names the new one.
  const auto rename = [&pTree](CStringArray& names, const std::vector<std::string>& newNames) {
    for (int n = 0; n < names.GetSize(); ++n) {
      const std::string strOld = names.GetAt(n);
      names.SetAt(n, newNames[static_cast<size_t>(n)]);
      for (int i = 0; i < pTree->GetNodeCount(); ++i) {
        if (pTree->GetNode(i)->m_strName == strOld) {
          pTree->GetNode(i)->m_strName = newNames[static_cast<size_t>(n)];
        }
      }
    }
  };
  rename(pTree->m_saClassNames, classes);
  rename(pTree->m_saAttNames,
         {"other_payment_plans_of_the_applicant", "duration_of_the_credit_in_months",
          "number_of_existing_credits_at_this_bank"});
  std::vector<int32_t> matrix(static_cast<size_t>(nClasses * nClasses));
  std::vector<int32_t> missed(static_cast<size_t>(nClasses));
  for (int i = 0; i < nClasses; ++i) {
    for (int j = 0; j < nClasses; ++j) {
      const int32_t nCount = i == j ? 45 : (i + j) % 3;
      matrix[static_cast<size_t>(i * nClasses + j)] = nCount;
      missed[static_cast<size_t>(i)] += i == j ? 0 : nCount;
    }
  }
  pTree->SetTrainResult(50, 10.0f, matrix.data(), missed.data());
  pTree->SetUnseen(1);
  pTree->SetTestResult(50, 10.0f, matrix.data(), missed.data());
  // Each class holds 43 to 62 of the built tree's cases.
  ScaleCounts(*pTree, 200'000.0f);
  // The rules again, on the new names.
  for (int i = 0; i < pTree->GetNodeCount(); ++i) {
    pTree->GetNode(i)->m_saConditions.RemoveAll();
    pTree->GetNode(i)->m_nConditions = 0;
  }
  pTree->BuildRules();
  return pTree;
}

// About a thousand rules over 32 items with long names and 5,000
// transactions: itemset k, when its three items differ, holds the first
// 4,000 - 3k transactions and has two rules.
inline std::unique_ptr<CRuleData> BuildLargeRules() {
  std::vector<std::string> names;
  std::vector<int32_t> supports;
  for (int32_t nItem = 1; nItem <= 32; ++nItem) {
    names.push_back("adoption-of-the-budget-resolution-" + std::to_string(nItem) +
                    (nItem % 2 == 0 ? "=y" : "=n"));
    supports.push_back(5000 - 40 * nItem);
  }
  std::vector<ItemsetSpec> itemsets;
  for (int32_t k = 0; k < 500; ++k) {
    const int32_t a = 1 + k % 32;
    const int32_t b = 1 + (k / 32 + a) % 32;
    const int32_t c = 1 + (b + 1 + k % 5) % 32;
    if (a == b || b == c || a == c) {
      continue;
    }
    const int32_t nSupport = 4000 - 3 * k;
    itemsets.push_back({{a, b, c},
                        nSupport,
                        {{{c}, 0.95, nSupport + 100, nSupport + 300},
                         {{b, c}, 0.9, nSupport + 200, nSupport + 400}}});
  }
  return MakeRuleData(names, 5000, supports, itemsets);
}

}  // namespace testing_support
