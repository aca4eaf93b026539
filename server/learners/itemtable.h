#pragma once

#include <cstdint>
#include <vector>

#include "server/learners/transactionbits.h"

class CData;
class CRuleData;

namespace velkor_server {

// The items of a data set: each value of a discrete attribute is an item
// "attribute = value", numbered from 1 by attribute, then by value; each case
// is a transaction, numbered from 1, holding the items of its known values.
class CItemTable {
 public:
  // The items the data set's attributes make, before building a table.
  static int64_t CountItems(const CData& data);

  explicit CItemTable(const CData& data);

  int GetItemCount() const { return static_cast<int>(m_itemTids.size()); }
  // Item k's transactions at entry k - 1.
  const std::vector<CTransactionBits>& GetItemTids() const { return m_itemTids; }
  // Transaction t's items, ascending, at entry t - 1.
  const std::vector<std::vector<int>>& GetTransactions() const { return m_transactions; }
  // Gives every item of the model its name and its transactions.
  void Describe(CRuleData& model) const;

 private:
  const CData& m_data;
  std::vector<int> m_itemsBefore;  // per attribute, the items of the attributes before it
  std::vector<CTransactionBits> m_itemTids;
  std::vector<std::vector<int>> m_transactions;
};

}  // namespace velkor_server
