#pragma once

// Association-rule models built by hand, for window tests and benchmarks.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/models/cfidata.h"
#include "core/models/ruledata.h"
#include "core/models/sets.h"

namespace testing_support {

// A rule of an itemset: its consequent, its confidence, and how many
// transactions hold its antecedent and its consequent.
struct RuleSpec {
  std::vector<int32_t> consequent;
  double dConfidence = 0;
  int32_t nAnteCount = 0;
  int32_t nConsCount = 0;
};

// An itemset that the first nSupportCount transactions hold, with its rules.
struct ItemsetSpec {
  std::vector<int32_t> items;
  int32_t nSupportCount = 0;
  std::vector<RuleSpec> rules;
};

// A finished model of the named items (item k is names[k - 1]) over
// nTransactions transactions; item k is held by the first supports[k - 1].
inline std::unique_ptr<CRuleData> MakeRuleData(const std::vector<std::string>& names,
                                               int32_t nTransactions,
                                               const std::vector<int32_t>& supports,
                                               const std::vector<ItemsetSpec>& itemsets) {
  const auto nItems = static_cast<int32_t>(names.size());
  const auto Items = [nItems](const std::vector<int32_t>& members) {
    sets set(nItems);
    for (const int32_t nItem : members) {
      set.Add(nItem);
    }
    return set;
  };
  const auto FirstTransactions = [nTransactions](int32_t nCount) {
    sets set(nTransactions);
    for (int32_t nTid = 1; nTid <= nCount; ++nTid) {
      set.Add(nTid);
    }
    return set;
  };
  auto pModel = std::make_unique<CRuleData>(nItems + 1, nTransactions);
  for (int32_t k = 1; k <= nItems; ++k) {
    pModel->SetItemName(k, names[static_cast<size_t>(k - 1)]);
    pModel->SetItemTidset(k - 1, FirstTransactions(supports[static_cast<size_t>(k - 1)]));
  }
  for (const ItemsetSpec& itemset : itemsets) {
    auto pCFI = std::make_unique<CCFIData>(
        Items(itemset.items), FirstTransactions(itemset.nSupportCount), itemset.nSupportCount);
    for (const RuleSpec& rule : itemset.rules) {
      pCFI->AddRule(Items(rule.consequent), rule.dConfidence, rule.nAnteCount, rule.nConsCount);
    }
    pModel->AddCFI(pCFI.release());
  }
  pModel->Finalize();
  return pModel;
}

}  // namespace testing_support
