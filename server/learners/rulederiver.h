#pragma once

#include <vector>

#include "server/learners/transactionbits.h"

class CCFIData;
class sets;

namespace velkor_server {

class CWorkBudget;

// Draws the rules of one itemset: each split into a non-empty antecedent and
// a non-empty consequent whose confidence (the transactions holding the
// itemset over those holding the antecedent) reaches the minimum. The
// consequents come by size, then by their items, until the itemset holds as
// many rules as it has room for. A consequent that fails the minimum fails
// it inside every larger consequent too (the antecedent shrinks, so its
// transactions only grow), so a larger consequent is tried only when every
// consequent one item smaller within it passed.
class CRuleDeriver {
 public:
  // itemTids holds item k's transactions at entry k - 1; item sets are sized
  // for items 1 to nItems. Drawing rules spends its steps from the budget.
  CRuleDeriver(const std::vector<CTransactionBits>& itemTids, int nItems, double dMinConfidence,
               CWorkBudget& budget);

  // Adds the rules of the itemset (item numbers, ascending, held by
  // nSupport transactions) to cfi.
  void Derive(const std::vector<int>& items, int nSupport, CCFIData& cfi) const;
  // The items as a set of the rule model.
  sets MakeSet(const std::vector<int>& items) const;

 private:
  // The transactions that hold all the items.
  int CountHolding(const std::vector<int>& items) const;
  // The consequents one item larger whose every part one item smaller passed
  // (passed holds consequents of one size, in ascending order).
  std::vector<std::vector<int>> Grow(const std::vector<std::vector<int>>& passed) const;

  const std::vector<CTransactionBits>& m_itemTids;
  const int m_nItems;
  const double m_dMinConfidence;
  CWorkBudget& m_budget;
};

}  // namespace velkor_server
