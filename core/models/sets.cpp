/*
 * Keeps a set of positive item numbers as 32-bit words, with m_nWords matching the vector's length
 * and m_nCapacity at most 32 × m_nWords. Contains, Add and Remove accept any number the words can
 * hold, not only numbers up to the capacity. The algebra goes through Combine, which reads missing
 * words as zero, and listing, sums and tracing go through ForEachMember.
 */
#include "core/models/sets.h"

#include <algorithm>
#include <bit>
#include <iostream>

#include "core/platform/archive.h"
#include "core/platform/heapblock.h"
#include "core/platform/numbers.h"
#include "core/platform/sinks.h"

IMPLEMENT_SERIAL(sets, CObject, 1)

namespace {

constexpr int32_t kDefaultWords = 200;
// Every member number of the largest set still fits in 32 bits.
constexpr int32_t kMaxWords = INT32_MAX / 32;

int32_t WordsFor(int32_t nItems) {
  // Gives one word more than nItems / 32, so 31 items take one word and 32 take two; negative
  // counts act as zero and the result is capped at kMaxWords.
  return std::min(std::max(nItems, 0) / 32 + 1, kMaxWords);
}

}  // namespace

sets::sets(int32_t nItems) {
  Init(nItems);
}

void sets::SizeWords(int32_t nWords, uint32_t nFill) {
  m_pWords.assign(static_cast<size_t>(nWords), nFill);
  m_nWords = nWords;
}

uint32_t sets::WordAt(int32_t nIndex) const {
  return nIndex < m_nWords ? m_pWords[static_cast<size_t>(nIndex)] : 0;
}

void sets::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << m_nWords << m_nCapacity;
    for (const uint32_t nWord : m_pWords) {
      ar << nWord;
    }
    return;
  }
  // The counts are checked and the words are read into a local vector first, so a refused or short
  // archive leaves the set's fields unchanged.
  int32_t nWords = 0;
  int32_t nCapacity = 0;
  ar >> nWords >> nCapacity;
  if (nWords < 0 || nCapacity < 0 || nWords > kMaxWords) {
    throw CArchiveException(CArchiveException::genericException,
                            "item set: a word count of " + std::to_string(nWords) +
                                " or a capacity of " + std::to_string(nCapacity));
  }
  // One word holds only items 1 to 32, so a capacity of 33 in one word is refused.
  if (nCapacity > nWords * 32) {
    throw CArchiveException(CArchiveException::genericException,
                            "item set: a capacity of " + std::to_string(nCapacity) + " items in " +
                                std::to_string(nWords) + " words");
  }
  ar.CheckAvailable(static_cast<uint64_t>(nWords), 4);
  std::vector<uint32_t> words(static_cast<size_t>(nWords));
  for (uint32_t& nWord : words) {
    ar >> nWord;
  }
  m_pWords = std::move(words);
  m_nWords = nWords;
  m_nCapacity = nCapacity;
}

void sets::Init(int32_t nItems) {
  SizeWords(WordsFor(nItems), 0);
  m_nCapacity = std::min(std::max(nItems, 0), m_nWords * 32);
}

void sets::InitDefault() {
  SizeWords(kDefaultWords, 0);
  m_nCapacity = kDefaultWords * 32;
}

void sets::InitFull(int32_t nItems) {
  SizeWords(WordsFor(nItems), ~uint32_t{0});
  m_nCapacity = std::min(std::max(nItems, 0), m_nWords * 32);
}

int32_t sets::Contains(int32_t nItem) const {
  // The bound is the words, not the capacity: a set sized for 10 items has one word, so 32 gives 0
  // and 33 gives -1.
  if (nItem < 1 || nItem > m_nWords * 32) {
    return -1;
  }
  const int32_t k = nItem - 1;
  return (m_pWords[static_cast<size_t>(k / 32)] >> (k % 32)) & 1u;
}

void sets::Add(int32_t nItem) {
  if (Contains(nItem) >= 0) {
    const int32_t k = nItem - 1;
    m_pWords[static_cast<size_t>(k / 32)] |= uint32_t{1} << (k % 32);
  }
}

void sets::Remove(int32_t nItem) {
  if (Contains(nItem) >= 0) {
    const int32_t k = nItem - 1;
    m_pWords[static_cast<size_t>(k / 32)] &= ~(uint32_t{1} << (k % 32));
  }
}

void sets::Clear() {
  std::fill(m_pWords.begin(), m_pWords.end(), 0);
}

int32_t sets::Count() const {
  int32_t nCount = 0;
  for (const uint32_t nWord : m_pWords) {
    nCount += std::popcount(nWord);
  }
  return nCount;
}

bool sets::HasMembersAbove(int32_t nLast) const {
  // Item k is bit (k - 1) % 32 of word (k - 1) / 32: items above nLast start at bit nLast.
  const int64_t nFirstBit = std::max<int64_t>(nLast, 0);
  for (int64_t w = nFirstBit / 32; w < m_nWords; ++w) {
    // Only the first word scanned has low bits to skip. For nLast = 39 that is word 1 with 7 bits
    // skipped (items 33 to 39), so item 40 at bit 7 makes the result true; later words are tested
    // whole.
    const int64_t nSkip = std::max<int64_t>(nFirstBit - w * 32, 0);
    if ((m_pWords[static_cast<size_t>(w)] >> nSkip) != 0) {
      return true;
    }
  }
  return false;
}

template <typename Fn>
void sets::ForEachMember(Fn fn) const {
  for (int32_t w = 0; w < m_nWords; ++w) {
    // nWord & (nWord - 1) clears the lowest set bit, so each pass yields the next member, found by
    // counting trailing zeros.
    for (uint32_t nWord = m_pWords[static_cast<size_t>(w)]; nWord != 0; nWord &= nWord - 1) {
      fn(w * 32 + std::countr_zero(nWord) + 1);
    }
  }
}

int64_t sets::SumOfMembers() const {
  int64_t nSum = 0;
  ForEachMember([&nSum](int32_t nItem) { nSum += nItem; });
  return nSum;
}

void sets::CopyMembers(int32_t* pnMembers) const {
  ForEachMember([&pnMembers](int32_t nItem) { *pnMembers++ = nItem; });
}

int32_t* sets::GetMembers(int32_t nCount) const {
  const size_t nSize = static_cast<size_t>(std::max(nCount, 0));
  int32_t* pnMembers = HeapAlloc<int32_t>(nSize);
  size_t n = 0;
  ForEachMember([&](int32_t nItem) {
    // Members past nCount are skipped, keeping the writes within the nSize slots allocated.
    if (n < nSize) {
      pnMembers[n++] = nItem;
    }
  });
  return pnMembers;
}

void sets::Parse(std::string_view text) {
  Clear();
  int64_t nNumber = -1;  // -1 between numbers
  for (size_t i = 0; i <= text.size(); ++i) {
    // A space is fed after the last character so that a number ending the text is still added.
    const char c = i < text.size() ? text[i] : ' ';
    if (c >= '0' && c <= '9') {
      // A number beyond any item stays beyond: Add ignores it.
      nNumber = std::min<int64_t>(std::max<int64_t>(nNumber, 0) * 10 + (c - '0'), INT32_MAX);
    } else if (nNumber >= 0) {
      // Zero is not an item, so a run such as "0" adds nothing; "007" adds 7 because the leading
      // zeros only multiply zero.
      if (nNumber != 0) {
        Add(static_cast<int32_t>(nNumber));
      }
      nNumber = -1;
    }
  }
}

void sets::Assign(const sets& other) {
  if (&other == this) {
    return;
  }
  // Only a set with no words is resized; otherwise it keeps its own width, so assigning {4, 50}
  // into a one-word set keeps only 4.
  if (m_nWords == 0) {
    Init(other.m_nCapacity);
  }
  for (int32_t w = 0; w < m_nWords; ++w) {
    m_pWords[static_cast<size_t>(w)] = other.WordAt(w);
  }
}

template <typename Op>
sets sets::Combine(const sets& other, Op op) const {
  // The result takes this set's capacity and hence its word count, so a one-word set's Union with
  // a wider set drops members above 32.
  sets result(m_nCapacity);
  for (int32_t w = 0; w < result.m_nWords; ++w) {
    result.m_pWords[static_cast<size_t>(w)] = op(WordAt(w), other.WordAt(w));
  }
  return result;
}

sets sets::Complement() const {
  // Whole words are inverted, so bits past the capacity become members too: the complement of an
  // empty 10-item set is 1 to 32.
  return Combine(*this, [](uint32_t a, uint32_t) { return ~a; });
}

sets sets::Union(const sets& other) const {
  return Combine(other, [](uint32_t a, uint32_t b) { return a | b; });
}

sets sets::Intersection(const sets& other) const {
  return Combine(other, [](uint32_t a, uint32_t b) { return a & b; });
}

sets sets::Difference(const sets& other) const {
  return Combine(other, [](uint32_t a, uint32_t b) { return a & ~b; });
}

sets sets::SymmetricDifference(const sets& other) const {
  return Combine(other, [](uint32_t a, uint32_t b) { return a ^ b; });
}

void sets::PrintBits() const {
  std::string text;
  for (const uint32_t nWord : m_pWords) {
    for (int b = 0; b < 32; ++b) {
      // Bit 0 is printed first, in groups of four, each preceded by a space.
      if (b % 4 == 0) {
        text += ' ';
      }
      text += (nWord >> b) & 1u ? '1' : '0';
    }
  }
  std::cout << text;
}

void sets::Trace() const {
  std::string text = "{ ";
  ForEachMember([&text](int32_t nItem) { text += FormatInt(nItem) + " "; });
  ::Trace(text + "}");
}

void sets::Print(const std::string& strLabel) const {
  std::cout << strLabel;
  Trace();
  std::cout << '\n';
}
