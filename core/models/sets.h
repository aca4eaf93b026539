#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/platform/object.h"

// A set of item numbers counted from 1, kept as 32-bit words: item k is bit
// (k - 1) mod 32 of word (k - 1) div 32. A set sized for n items has
// n div 32 + 1 words, and every number up to 32 x its words can be a member.
//
// The algebra returns a new set sized for this set's capacity. Sets of
// different word counts combine over the words both have; a missing word
// counts as empty.
class sets : public CObject {
  DECLARE_SERIAL(sets)

 public:
  sets() = default;
  explicit sets(int32_t nItems);
  sets(const sets& other) = default;
  sets& operator=(const sets& other) = default;
  ~sets() override = default;

  // Written inline by the object that holds the set: the word count, the
  // capacity, then the words.
  void Serialize(CArchive& ar) override;

  void Init(int32_t nItems);
  void InitDefault();
  // Sized for nItems with every bit of every word set.
  void InitFull(int32_t nItems);

  // 1 for a member, 0 for a number that is not one, -1 for a number the words
  // cannot hold.
  int32_t Contains(int32_t nItem) const;
  // Both leave the set alone for a number the words cannot hold.
  void Add(int32_t nItem);
  void Remove(int32_t nItem);
  void Clear();
  int32_t Count() const;
  // True when some member is above nLast.
  bool HasMembersAbove(int32_t nLast) const;
  int64_t SumOfMembers() const;
  // Writes the members in ascending order; the array holds at least Count().
  void CopyMembers(int32_t* pnMembers) const;
  // A block of the C heap (free it with free) holding the first nCount
  // members in ascending order, zeros after the last member.
  int32_t* GetMembers(int32_t nCount) const;
  // Clears the set, then adds every non-zero run of decimal digits in the
  // text; any other character separates numbers.
  void Parse(std::string_view text);

  // Sizes an empty-worded set for the other's capacity, then copies the
  // other's words.
  void Assign(const sets& other);
  sets Complement() const;
  sets Union(const sets& other) const;
  sets Intersection(const sets& other) const;
  sets Difference(const sets& other) const;
  sets SymmetricDifference(const sets& other) const;

  // Debug output: the bits on the standard output, the members to the trace.
  void PrintBits() const;
  void Trace() const;
  void Print(const std::string& strLabel) const;

 private:
  void SizeWords(int32_t nWords, uint32_t nFill);
  uint32_t WordAt(int32_t nIndex) const;
  // Calls fn with every member in ascending order.
  template <typename Fn>
  void ForEachMember(Fn fn) const;
  template <typename Op>
  sets Combine(const sets& other, Op op) const;

  std::vector<uint32_t> m_pWords;
  int32_t m_nWords = 0;
  int32_t m_nCapacity = 0;
};
