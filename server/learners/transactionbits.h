#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class sets;

namespace velkor_server {

// The transactions, numbered from 1, that hold an item or an itemset: one bit
// per transaction, transaction t at bit t - 1.
class CTransactionBits {
 public:
  explicit CTransactionBits(int nTransactions = 0);

  void Add(int nTransaction);
  int Count() const;
  // The 64-bit words the set takes: what one pass over it costs.
  int64_t GetWordCount() const { return static_cast<int64_t>(m_words.size()); }
  // The lowest member, or 0 when there is none.
  int First() const;
  bool IsSubsetOf(const CTransactionBits& other) const;
  // How many members the other set has too.
  int CountCommon(const CTransactionBits& other) const;
  // Keeps the members the other set has too; returns how many remain.
  int Intersect(const CTransactionBits& other);
  // The same members in the rule model's set, sized for the transactions.
  sets ToSets() const;

 private:
  int m_nTransactions;
  std::vector<uint64_t> m_words;
};

}  // namespace velkor_server
