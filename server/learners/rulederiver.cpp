/*
 * Derives the association rules of one itemset by growing consequents a size at a time. Derive
 * starts from one-item consequents, takes each one's antecedent as the rest of the itemset, and
 * measures confidence with CountHolding, which intersects the items' transaction bits. Passing
 * consequents become rules in the CCFIData and are joined by Grow into the next size's candidates.
 * Every step spends from the shared CWorkBudget, and derivation ends when the itemset takes no
 * more rules.
 */
#include "server/learners/rulederiver.h"

#include <algorithm>
#include <iterator>

#include "core/models/cfidata.h"
#include "core/models/sets.h"
#include "server/learners/workbudget.h"

namespace velkor_server {

namespace {

// Confidences this close under the minimum count as reaching it, so that a
// minimum given as a fraction of whole counts is met by those counts.
constexpr double kSlack = 1e-12;

}  // namespace

CRuleDeriver::CRuleDeriver(const std::vector<CTransactionBits>& itemTids, int nItems,
                           double dMinConfidence, CWorkBudget& budget)
    : m_itemTids(itemTids), m_nItems(nItems), m_dMinConfidence(dMinConfidence), m_budget(budget) {}

sets CRuleDeriver::MakeSet(const std::vector<int>& items) const {
  sets set(m_nItems);
  for (const int nItem : items) {
    set.Add(nItem);
  }
  return set;
}

int CRuleDeriver::CountHolding(const std::vector<int>& items) const {
  // Item k's bits lie at entry k - 1; the copy is intersected in place with each further item, and
  // its last count is the result.
  CTransactionBits tids = m_itemTids[static_cast<size_t>(items.front()) - 1];
  int nCount = tids.Count();
  for (size_t i = 1; i < items.size(); ++i) {
    nCount = tids.Intersect(m_itemTids[static_cast<size_t>(items[i]) - 1]);
  }
  return nCount;
}

std::vector<std::vector<int>> CRuleDeriver::Grow(
    const std::vector<std::vector<int>>& passed) const {
  std::vector<std::vector<int>> grown;
  for (size_t i = 0; i < passed.size(); ++i) {
    for (size_t j = i + 1; j < passed.size(); ++j) {
      m_budget.Spend(static_cast<int64_t>(passed[i].size()) + 1);
      // Sorted consequents that share all but their last item lie together.
      if (!std::equal(passed[i].begin(), passed[i].end() - 1, passed[j].begin())) {
        break;
      }
      std::vector<int> candidate = passed[i];
      candidate.push_back(passed[j].back());
      bool bPartsPassed = true;
      // Dropping either of the last two items gives passed[i] or passed[j], already passing, so
      // only earlier positions are checked; for {1,2,3} only {2,3} is sought.
      for (size_t drop = 0; bPartsPassed && drop + 2 < candidate.size(); ++drop) {
        std::vector<int> part = candidate;
        part.erase(part.begin() + static_cast<std::ptrdiff_t>(drop));
        // The binary search needs passed in ascending order, which consequents keep from one size
        // to the next.
        bPartsPassed = std::binary_search(passed.begin(), passed.end(), part);
      }
      if (bPartsPassed) {
        grown.push_back(std::move(candidate));
      }
    }
  }
  return grown;
}

void CRuleDeriver::Derive(const std::vector<int>& items, int nSupport, CCFIData& cfi) const {
  std::vector<std::vector<int>> consequents;
  for (const int nItem : items) {
    consequents.push_back({nItem});
  }
  // Consequents stay smaller than the itemset, so no antecedent is empty and CountHolding always
  // has a first item.
  while (!consequents.empty() && consequents.front().size() < items.size()) {
    std::vector<std::vector<int>> passed;
    for (const std::vector<int>& consequent : consequents) {
      // The antecedent's and the consequent's transactions, item by item.
      m_budget.Spend((static_cast<int64_t>(items.size()) + 1) *
                     (CWorkBudget::kSetSteps + m_itemTids.front().GetWordCount()));
      std::vector<int> antecedent;
      std::set_difference(items.begin(), items.end(), consequent.begin(), consequent.end(),
                          std::back_inserter(antecedent));
      const int nAntecedent = CountHolding(antecedent);
      // With 3 supporting transactions and 4 holding the antecedent, confidence is 0.75.
      const double dConfidence = static_cast<double>(nSupport) / nAntecedent;
      if (dConfidence < m_dMinConfidence - kSlack) {
        continue;
      }
      const int nRules = cfi.GetRuleCount();
      cfi.AddRule(MakeSet(consequent), dConfidence, nAntecedent, CountHolding(consequent));
      // An unchanged count means the rule was refused, so no later consequent is tried.
      if (cfi.GetRuleCount() == nRules) {
        return;  // the itemset has no room for more
      }
      passed.push_back(consequent);
    }
    consequents = Grow(passed);
  }
}

}  // namespace velkor_server
