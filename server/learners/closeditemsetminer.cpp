/*
 * Mines closed frequent itemsets depth first from a stack of tasks. The constructor numbers the
 * frequent items, and Mine starts from the closure of all transactions, then extends each kept set
 * by later frequent items. Closure tests candidate items against a set of transactions, and Keep
 * records each result within the count limits. Every subset and intersection test is charged to
 * the shared work budget.
 */
#include "server/learners/closeditemsetminer.h"

#include <algorithm>

#include "core/platform/numbers.h"
#include "server/learners/learnabort.h"
#include "server/learners/workbudget.h"

namespace velkor_server {

CClosedItemsetMiner::CClosedItemsetMiner(const std::vector<CTransactionBits>& itemTids,
                                         const std::vector<std::vector<int>>& transactions,
                                         int nMinSupport, int nMaxItemsets, CWorkBudget& budget)
    : m_itemTids(itemTids),
      m_transactions(transactions),
      m_nMinSupport(nMinSupport),
      m_nMaxItemsets(nMaxItemsets),
      m_budget(budget),
      m_index(itemTids.size() + 1, -1) {
  // m_index has one slot past the item count because item numbers start at 1; frequent indices
  // rise with item numbers, so ascending indices also list items in ascending number.
  for (size_t k = 1; k <= itemTids.size(); ++k) {
    if (itemTids[k - 1].Count() >= nMinSupport) {
      m_index[k] = static_cast<int>(m_frequent.size());
      m_frequent.push_back(static_cast<int>(k));
    }
  }
}

std::vector<int> CClosedItemsetMiner::Closure(const CTransactionBits& tids) {
  // Only the items of any one of the transactions can be in all of them.
  const std::vector<int>& candidates = m_transactions[static_cast<size_t>(tids.First()) - 1];
  // Each candidate costs one set step plus a pass over the transaction words for its subset test.
  m_budget.Spend(static_cast<int64_t>(candidates.size()) *
                 (CWorkBudget::kSetSteps + tids.GetWordCount()));
  std::vector<int> closure;
  for (const int nItem : candidates) {
    const int f = m_index[static_cast<size_t>(nItem)];
    if (f >= 0 && tids.IsSubsetOf(m_itemTids[static_cast<size_t>(nItem) - 1])) {
      closure.push_back(f);
    }
  }
  // Mine binary-searches these indices, so they must stay sorted.
  std::sort(closure.begin(), closure.end());
  return closure;
}

void CClosedItemsetMiner::Keep(const std::vector<int>& items, const CTransactionBits& tids,
                               int nSupport) {
  if (static_cast<int>(m_found.size()) >= m_nMaxItemsets) {
    throw CLearnAbort::Failed("more than " + FormatInt(m_nMaxItemsets) +
                              " closed itemsets reach the minimum support; raise it");
  }
  m_nFoundItems += static_cast<int64_t>(items.size());
  if (m_nFoundItems > kMaxFoundItems) {
    throw CLearnAbort::Failed("the closed itemsets hold more than " + FormatInt(kMaxFoundItems) +
                              " items in all; raise the minimum support");
  }
  Itemset itemset{{}, tids, nSupport};
  for (const int f : items) {
    itemset.items.push_back(m_frequent[static_cast<size_t>(f)]);
  }
  m_found.push_back(std::move(itemset));
}

std::vector<CClosedItemsetMiner::Itemset> CClosedItemsetMiner::Mine() {
  const int nTransactions = static_cast<int>(m_transactions.size());
  // With 3 transactions and a minimum support of 5, no set can qualify.
  if (nTransactions < m_nMinSupport || nTransactions == 0) {
    return {};
  }
  CTransactionBits all(nTransactions);
  for (int t = 1; t <= nTransactions; ++t) {
    all.Add(t);
  }
  // The root task holds the items common to all transactions; it is recorded only when non-empty
  // but is still extended, from index 0, since its last extension is -1.
  std::vector<Task> pending{{Closure(all), all, -1}};
  if (!pending.front().items.empty()) {
    Keep(pending.front().items, all, nTransactions);
  }
  while (!pending.empty()) {
    const Task task = std::move(pending.back());
    pending.pop_back();
    for (int e = task.nLastExtension + 1; e < static_cast<int>(m_frequent.size()); ++e) {
      m_budget.Spend(CWorkBudget::kSetSteps + task.tids.GetWordCount());
      if (std::binary_search(task.items.begin(), task.items.end(), e)) {
        continue;
      }
      const CTransactionBits& itemTids = m_itemTids[static_cast<size_t>(m_frequent[e]) - 1];
      const int nSupport = task.tids.CountCommon(itemTids);
      if (nSupport < m_nMinSupport) {
        continue;
      }
      CTransactionBits tids = task.tids;
      tids.Intersect(itemTids);
      std::vector<int> closure = Closure(tids);
      // The closure holds the task's items and e; any other item below e
      // means this set is reached from another one.
      const bool bNew = std::all_of(closure.begin(), closure.end(), [&](int f) {
        return f >= e || std::binary_search(task.items.begin(), task.items.end(), f);
      });
      if (bNew) {
        Keep(closure, tids, nSupport);
        // Recording e as the last extension makes later tasks from this set add only items above
        // e.
        pending.push_back({std::move(closure), std::move(tids), e});
      }
    }
  }
  std::sort(m_found.begin(), m_found.end(), [](const Itemset& a, const Itemset& b) {
    return a.items.size() != b.items.size() ? a.items.size() < b.items.size() : a.items < b.items;
  });
  return std::move(m_found);
}

}  // namespace velkor_server
