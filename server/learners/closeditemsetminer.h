#pragma once

#include <cstdint>
#include <vector>

#include "server/learners/transactionbits.h"

namespace velkor_server {

class CWorkBudget;

// Finds every closed frequent itemset: every set of items that at least the
// minimum support of transactions hold together and that no further item
// joins in all of those transactions. Each is reached once, by extending a
// closed set P with a frequent item e above P's last extension and taking
// the closure, kept only when it adds no item below e that P lacks.
class CClosedItemsetMiner {
 public:
  // The items of all itemsets found together; the itemsets still to extend
  // hold as many again.
  static constexpr int64_t kMaxFoundItems = int64_t{1} << 24;

  struct Itemset {
    std::vector<int> items;  // item numbers, ascending
    CTransactionBits tids;
    int nSupport;
  };

  // itemTids holds item k's transactions at entry k - 1; transactions holds
  // transaction t's item numbers, ascending, at entry t - 1. More than
  // nMaxItemsets itemsets, or itemsets of more than kMaxFoundItems items in
  // all, fail the run; the search spends its steps from the budget.
  CClosedItemsetMiner(const std::vector<CTransactionBits>& itemTids,
                      const std::vector<std::vector<int>>& transactions, int nMinSupport,
                      int nMaxItemsets, CWorkBudget& budget);

  // The itemsets, the smaller first, then by their items.
  std::vector<Itemset> Mine();

 private:
  // A closed set still to extend: its frequent items' indices, ascending,
  // its transactions and the index of its last extension.
  struct Task {
    std::vector<int> items;
    CTransactionBits tids;
    int nLastExtension;
  };

  // The frequent items (their indices, ascending) that every one of the
  // transactions holds.
  std::vector<int> Closure(const CTransactionBits& tids);
  void Keep(const std::vector<int>& items, const CTransactionBits& tids, int nSupport);

  const std::vector<CTransactionBits>& m_itemTids;
  const std::vector<std::vector<int>>& m_transactions;
  const int m_nMinSupport;
  const int m_nMaxItemsets;
  CWorkBudget& m_budget;
  std::vector<int> m_frequent;  // item numbers of the frequent items, ascending
  std::vector<int> m_index;     // per item number, its frequent index or -1
  std::vector<Itemset> m_found;
  int64_t m_nFoundItems = 0;
};

}  // namespace velkor_server
