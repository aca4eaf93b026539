/*
 * Tests the set's word layout and sizing through raw inline bytes, then membership bounds,
 * counting and listing, HasMembersAbove, and parsing. It also covers word-wise algebra across
 * widths, Assign, debug output and the load checks on word count and capacity. Inline and
 * LoadInline call Serialize directly on a memory archive, so their bytes carry no class header.
 */
#include "core/models/sets.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "core/models/testmodels.h"
#include "core/platform/sinks.h"

using namespace testing_support;

namespace {

// A set's fields as archived inline: word count, capacity, words.
Bytes Inline(const sets& set) {
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  // Serialize is non-const even when storing, hence the cast.
  const_cast<sets&>(set).Serialize(ar);
  ar.Close();
  return file.GetBytes();
}

sets LoadInline(const Bytes& bytes) {
  CMemFile file(bytes);
  CArchive ar(&file, CArchive::load);
  sets set;
  set.Serialize(ar);
  return set;
}

TEST(SetsTest, ItemKIsBitKMinusOneOfItsWord) {
  const struct {
    int32_t nItem;
    Bytes words;
  } cases[] = {
      {1, I32(1) + I32(0)},
      {32, I32(INT32_MIN) + I32(0)},
      {33, I32(0) + I32(1)},
      {40, I32(0) + I32(0x80)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nItem);
    sets set(32);
    set.Add(c.nItem);
    // sets(32) has two words and capacity 32: item 32 is the top bit of word 0 (INT32_MIN), item
    // 33 is bit 0 of word 1, and item 40 is bit 7 of word 1 (0x80).
    EXPECT_EQ(Inline(set), I32(2) + I32(32) + c.words);
    EXPECT_EQ(set.Contains(c.nItem), 1);
    EXPECT_EQ(Members(set), std::vector<int32_t>{c.nItem});
  }
}

TEST(SetsTest, SizingGivesCountDivThirtyTwoPlusOneWords) {
  EXPECT_EQ(Inline(sets()), I32(0) + I32(0));
  // The default set has no words. Beyond that, 31 items fit one word (12 bytes with the two
  // counts) and 32 items need two (16 bytes).
  EXPECT_EQ(Inline(sets(1)), I32(1) + I32(1) + I32(0));
  EXPECT_EQ(Inline(sets(31)).size(), 12u);
  EXPECT_EQ(Inline(sets(32)).size(), 16u);
  sets set;
  set.InitDefault();
  EXPECT_EQ(Inline(set).size(), 8u + 200 * 4);
  set.InitFull(10);
  // InitFull fills all 32 bits of the word even though the capacity is 10.
  EXPECT_EQ(Inline(set), I32(1) + I32(10) + I32(-1));
}

TEST(SetsTest, NumbersOutsideTheWordsAreNotMembers) {
  sets set(10);
  EXPECT_EQ(set.Contains(0), -1);
  EXPECT_EQ(set.Contains(33), -1);
  // 32 lies inside the single word despite the capacity of 10, so it is reported as a non-member,
  // not as unholdable.
  EXPECT_EQ(set.Contains(32), 0);
  for (const int32_t nItem : {0, -3, 33, INT32_MAX}) {
    set.Add(nItem);
    set.Remove(nItem);
  }
  EXPECT_EQ(set.Count(), 0);
  set.Add(32);
  set.Add(5);
  set.Remove(5);
  EXPECT_EQ(Members(set), std::vector<int32_t>{32});
}

TEST(SetsTest, CountsSumsAndListsMembers) {
  const sets set = MakeSet(70, {3, 64, 65, 1, 70});
  EXPECT_EQ(set.Count(), 5);
  EXPECT_EQ(set.SumOfMembers(), 203);
  EXPECT_EQ(Members(set), (std::vector<int32_t>{1, 3, 64, 65, 70}));
  int32_t* pnMembers = set.GetMembers(3);
  EXPECT_EQ(std::vector<int32_t>(pnMembers, pnMembers + 3), (std::vector<int32_t>{1, 3, 64}));
  std::free(pnMembers);
  pnMembers = set.GetMembers(7);
  // Asking for seven members gives the five members followed by two zeros.
  EXPECT_EQ(std::vector<int32_t>(pnMembers, pnMembers + 7),
            (std::vector<int32_t>{1, 3, 64, 65, 70, 0, 0}));
  std::free(pnMembers);
}

TEST(SetsTest, FindsMembersAboveABound) {
  const struct {
    std::vector<int32_t> members;
    int32_t nLast;
    bool bAbove;
  } cases[] = {
      {{}, 0, false},      {{1}, 0, true},       {{1}, -5, true},     {{32}, 31, true},
      {{32}, 32, false},   {{33}, 32, true},     {{5, 64}, 63, true}, {{5, 64}, 64, false},
      {{2, 40}, 39, true}, {{2, 40}, 41, false},
  };
  for (const auto& c : cases) {
    // Member 32 is above nLast 31 but not above 32, and a negative nLast counts every member as
    // above.
    EXPECT_EQ(MakeSet(64, c.members).HasMembersAbove(c.nLast), c.bAbove) << c.nLast;
  }
}

TEST(SetsTest, ParseReadsEveryRunOfDigits) {
  const struct {
    const char* pszText;
    std::vector<int32_t> members;
  } cases[] = {
      {"3, 17 5", {3, 5, 17}},
      {"12abc7,0,  3", {3, 7, 12}},
      {"", {}},
      {"007", {7}},
      {"99999999999999999999 4", {4}},
      {"64 65", {64}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszText);
    // Starting from {9} shows that Parse clears first. MakeSet(63) gives two words, so 64 is added
    // while 65 and the clamped 20-digit number are ignored.
    sets set = MakeSet(63, {9});
    set.Parse(c.pszText);
    EXPECT_EQ(Members(set), c.members);
  }
}

TEST(SetsTest, AlgebraWorksWordByWord) {
  const sets a = MakeSet(40, {1, 2, 33, 40});
  const sets b = MakeSet(40, {2, 3, 40});
  EXPECT_EQ(Members(a.Union(b)), (std::vector<int32_t>{1, 2, 3, 33, 40}));
  EXPECT_EQ(Members(a.Intersection(b)), (std::vector<int32_t>{2, 40}));
  EXPECT_EQ(Members(a.Difference(b)), (std::vector<int32_t>{1, 33}));
  EXPECT_EQ(Members(a.SymmetricDifference(b)), (std::vector<int32_t>{1, 3, 33}));
  // Two words hold 64 bits, so the complement of four members has 60.
  EXPECT_EQ(a.Complement().Count(), 64 - 4);
}

TEST(SetsTest, ComplementOfAnEmptySetFillsItsWord) {
  std::vector<int32_t> all;
  for (int32_t k = 1; k <= 32; ++k) {
    all.push_back(k);
  }
  EXPECT_EQ(Members(sets(10).Complement()), all);
}

TEST(SetsTest, SetsOfDifferentWordCountsCombineOverTheWordsBothHave) {
  const sets wide = MakeSet(100, {1, 90});
  const sets narrow = MakeSet(10, {1, 2});
  EXPECT_EQ(Members(wide.Difference(narrow)), std::vector<int32_t>{90});
  // The union takes the narrow set's single word, so 90 is lost.
  EXPECT_EQ(Members(narrow.Union(wide)), (std::vector<int32_t>{1, 2}));
  sets set;
  set.InitDefault();
  // 6400 is the last bit of the 200 default words and survives intersecting with itself.
  set.Add(6400);
  EXPECT_EQ(Members(set.Intersection(set)), std::vector<int32_t>{6400});
}

TEST(SetsTest, AssignSizesAnEmptySetThenCopiesWords) {
  const sets source = MakeSet(50, {4, 50});
  sets target;
  target.Assign(source);
  EXPECT_EQ(Inline(target), Inline(source));
  sets narrow = MakeSet(10, {1});
  narrow.Assign(source);
  // The one-word target keeps its width, so only 4 of {4, 50} arrives; self-assignment then
  // changes nothing.
  EXPECT_EQ(Members(narrow), std::vector<int32_t>{4});
  narrow.Assign(narrow);
  EXPECT_EQ(Members(narrow), std::vector<int32_t>{4});
  const sets copy(source);
  EXPECT_EQ(Inline(copy), Inline(source));
}

TEST(SetsTest, DebugOutputListsBitsAndMembers) {
  const sets set = MakeSet(10, {1, 6});
  testing::internal::CaptureStdout();
  set.PrintBits();
  // Items 1 and 6 are bits 0 and 5, printed low bit first.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), " 1000 0100 0000 0000 0000 0000 0000 0000");
  std::string traced;
  const TraceSink previous = SetTraceSink([&traced](const std::string& text) { traced += text; });
  testing::internal::CaptureStdout();
  set.Print("tids:");
  // Print sends only the label and the newline to standard output; the members go to the trace
  // sink.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "tids:\n");
  SetTraceSink(previous);
  EXPECT_EQ(traced, "{ 1 6 }");
}

TEST(SetsTest, RoundTripKeepsWordsCountAndCapacity) {
  const sets set = MakeSet(70, {2, 35, 70});
  EXPECT_EQ(Inline(LoadInline(Inline(set))), Inline(set));
  EXPECT_EQ(Inline(sets(1)).size(), 12u);
  const auto loaded = LoadObject<sets>(StoreObject(&set));
  EXPECT_EQ(Members(*loaded), (std::vector<int32_t>{2, 35, 70}));
}

TEST(SetsTest, LoadRefusesImpossibleCounts) {
  // In order: a negative word count, a negative capacity, capacity 33 in one word, three words
  // with only one present, and a word count above the maximum.
  const Bytes cases[] = {
      I32(-1) + I32(0),         I32(1) + I32(-5) + I32(0), I32(1) + I32(33) + I32(0),
      I32(3) + I32(0) + I32(0), I32(0x7FFFFFFF) + I32(0),
  };
  for (const Bytes& bytes : cases) {
    EXPECT_THROW(LoadInline(bytes), CArchiveException);
  }
}

}  // namespace
