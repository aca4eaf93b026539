/*
 * Stores a set of transactions, numbered from 1, as one bit each in 64-bit words. Counts, subset
 * tests and intersections go word by word with popcount. Those loops run over this set's words, so
 * the other set must have at least as many.
 */
#include "server/learners/transactionbits.h"

#include <bit>

#include "core/models/sets.h"

namespace velkor_server {

CTransactionBits::CTransactionBits(int nTransactions)
    : m_nTransactions(nTransactions), m_words((static_cast<size_t>(nTransactions) + 63) / 64) {}

void CTransactionBits::Add(int nTransaction) {
  const size_t nBit = static_cast<size_t>(nTransaction) - 1;
  // For transaction 0, nBit wraps to the largest size_t, so at() throws std::out_of_range, as it
  // does for any number past the last word.
  m_words.at(nBit / 64) |= uint64_t{1} << (nBit % 64);
}

int CTransactionBits::Count() const {
  int nCount = 0;
  for (const uint64_t nWord : m_words) {
    nCount += std::popcount(nWord);
  }
  return nCount;
}

int CTransactionBits::First() const {
  for (size_t w = 0; w < m_words.size(); ++w) {
    if (m_words[w] != 0) {
      // Word w starts at transaction w * 64 + 1. For example, bit 3 of word 1 gives 64 + 3 + 1 =
      // 68.
      return static_cast<int>(w * 64) + std::countr_zero(m_words[w]) + 1;
    }
  }
  return 0;
}

bool CTransactionBits::IsSubsetOf(const CTransactionBits& other) const {
  for (size_t w = 0; w < m_words.size(); ++w) {
    // Any bit set here but not in other means this set is not a subset.
    if ((m_words[w] & ~other.m_words[w]) != 0) {
      return false;
    }
  }
  return true;
}

int CTransactionBits::CountCommon(const CTransactionBits& other) const {
  int nCount = 0;
  for (size_t w = 0; w < m_words.size(); ++w) {
    nCount += std::popcount(m_words[w] & other.m_words[w]);
  }
  return nCount;
}

int CTransactionBits::Intersect(const CTransactionBits& other) {
  int nCount = 0;
  for (size_t w = 0; w < m_words.size(); ++w) {
    m_words[w] &= other.m_words[w];
    nCount += std::popcount(m_words[w]);
  }
  return nCount;
}

sets CTransactionBits::ToSets() const {
  sets members(m_nTransactions);
  for (size_t w = 0; w < m_words.size(); ++w) {
    // nWord & (nWord - 1) clears the lowest set bit, so the loop adds each member once, in
    // ascending order.
    for (uint64_t nWord = m_words[w]; nWord != 0; nWord &= nWord - 1) {
      members.Add(static_cast<int>(w * 64) + std::countr_zero(nWord) + 1);
    }
  }
  return members;
}

}  // namespace velkor_server
