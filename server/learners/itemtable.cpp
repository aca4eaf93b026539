/*
 * Numbers a data set's discrete values as items and builds both views of its cases, each item's
 * transactions and each transaction's items, in one pass over the cases. Describe hands the names
 * and transactions to a rule model in the same numbering.
 */
#include "server/learners/itemtable.h"

#include <string>

#include "core/data/data.h"
#include "core/models/ruledata.h"

namespace velkor_server {

namespace {

int ItemsOf(const CData& data, int nAtt) {
  return data.m_pAttType[nAtt] == ATT_DISCRETE ? data.m_pnValueCount[nAtt] : 0;
}

}  // namespace

int64_t CItemTable::CountItems(const CData& data) {
  int64_t nItems = 0;
  for (int a = 0; a < data.NumAttributes(); ++a) {
    nItems += ItemsOf(data, a);
  }
  return nItems;
}

CItemTable::CItemTable(const CData& data)
    : m_data(data), m_transactions(static_cast<size_t>(data.NumItems())) {
  int nItems = 0;
  for (int a = 0; a < data.NumAttributes(); ++a) {
    // Example: attributes of 3 values, a continuous one and 2 values start at 0, 3 and 3, so the
    // last attribute's second value is item 5.
    m_itemsBefore.push_back(nItems);
    nItems += ItemsOf(data, a);
  }
  m_itemTids.assign(static_cast<size_t>(nItems), CTransactionBits(data.NumItems()));
  for (int t = 0; t < data.NumItems(); ++t) {
    const AttValue* pRow = data.m_ppItems[t];
    for (int a = 0; a < data.NumAttributes(); ++a) {
      // An unknown value (0) makes no item.
      if (data.m_pAttType[a] == ATT_DISCRETE && pRow[a].nValue > 0) {
        const int nItem = m_itemsBefore[static_cast<size_t>(a)] + pRow[a].nValue;
        m_itemTids[static_cast<size_t>(nItem) - 1].Add(t + 1);
        // Attributes go in order with rising offsets, which keeps each transaction's items
        // ascending.
        m_transactions[static_cast<size_t>(t)].push_back(nItem);
      }
    }
  }
}

void CItemTable::Describe(CRuleData& model) const {
  for (int a = 0; a < m_data.NumAttributes(); ++a) {
    for (int v = 1; v <= ItemsOf(m_data, a); ++v) {
      const int nItem = m_itemsBefore[static_cast<size_t>(a)] + v;
      model.SetItemName(
          nItem, std::string(m_data.m_ppszAttName[a]) + " = " + m_data.m_pppszValueName[a][v]);
      model.SetItemTidset(nItem - 1, m_itemTids[static_cast<size_t>(nItem) - 1].ToSets());
    }
  }
}

}  // namespace velkor_server
