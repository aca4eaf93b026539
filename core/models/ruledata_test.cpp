/*
 * Tests the itemset's rule capacity, count truncation and store checks, then the rule model from
 * the SmallRules fixture. They cover what Finalize derives, that storing and reloading give
 * identical bytes, and that storing or loading refuses disagreeing counts or out-of-range items
 * and transactions. Most checks compare raw archive bytes, either built with the I32, Hex, Str and
 * NewClass helpers or patched in place.
 */
#include "core/models/ruledata.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/models/cfidata.h"
#include "core/models/testmodels.h"

using namespace testing_support;

namespace {

std::vector<int32_t> Items(int32_t nCount) {
  std::vector<int32_t> items;
  // Yields 1 to nCount, so an itemset built from Items(n) has exactly n items.
  for (int32_t k = 1; k <= nCount; ++k) {
    items.push_back(k);
  }
  return items;
}

TEST(CFIDataTest, RuleCapacityIsTwoToTheItemsUpTo1024) {
  const struct {
    int32_t nItems;
    int32_t nCapacity;
  } cases[] = {{0, 1}, {3, 8}, {9, 512}, {10, 1024}, {12, 1024}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nItems);
    CCFIData cfi(MakeSet(16, Items(c.nItems)), MakeSet(4, {1}), 0);
    // One rule more than the capacity is offered, so the expected count shows that the extra rule
    // is dropped; with 12 items the capacity still stops at 1024.
    for (int32_t r = 0; r <= c.nCapacity; ++r) {
      cfi.AddRule(MakeSet(16, {1}), 0.5, 1.0, 1.0);
    }
    EXPECT_EQ(cfi.GetRuleCount(), c.nCapacity);
    EXPECT_EQ(cfi.m_pConsequents.size(), static_cast<size_t>(c.nCapacity));
  }
}

TEST(CFIDataTest, AddRuleTruncatesCountsTowardZero) {
  CCFIData cfi(MakeSet(5, {1, 2}), MakeSet(6, {1, 2, 6}), 42);
  // Counts are truncated toward zero: 3.99 becomes 3 and -2.5 becomes -2; in the next rule, 1e300
  // saturates at INT32_MAX and NaN becomes 0.
  cfi.AddRule(MakeSet(5, {2}), 0.75, 3.99, -2.5);
  cfi.AddRule(MakeSet(5, {1}), 0.5, 1e300, std::nan(""));
  EXPECT_EQ(cfi.GetParam(), 42);
  EXPECT_EQ(cfi.GetAnteCount(0), 3);
  EXPECT_EQ(cfi.GetConsCount(0), -2);
  EXPECT_EQ(cfi.GetAnteCount(1), INT32_MAX);
  EXPECT_EQ(cfi.GetConsCount(1), 0);
  EXPECT_EQ(cfi.GetConfidence(0), 0.75);
  EXPECT_EQ(Members(cfi.GetConsequent(0)), std::vector<int32_t>{2});
  EXPECT_EQ(Members(cfi.m_setTids), (std::vector<int32_t>{1, 2, 6}));
}

TEST(CFIDataTest, LoadedItemsetHoldsExactlyItsRules) {
  CCFIData cfi(MakeSet(5, {1, 2, 3}), MakeSet(6, {2, 4}), 9);
  cfi.AddRule(MakeSet(5, {3}), 0.5, 2.0, 3.0);
  cfi.AddRule(MakeSet(5, {1, 3}), 0.25, 1.0, 2.0);
  cfi.DeriveAntecedents();
  const Bytes stored = StoreObject(&cfi);
  const auto loaded = LoadObject<CCFIData>(stored);
  EXPECT_EQ(loaded->GetRuleCount(), 2);
  for (const size_t nSize :
       {loaded->m_pConsequents.size(), loaded->m_pAntecedents.size(), loaded->m_pdConfidence.size(),
        loaded->m_pnAnteCount.size(), loaded->m_pnConsCount.size()}) {
    EXPECT_EQ(nSize, 2u);
  }
  // Rule 1's antecedent is the itemset {1, 2, 3} less its consequent {1, 3}, which leaves {2}.
  EXPECT_EQ(Members(loaded->GetAntecedent(1)), std::vector<int32_t>{2});
  EXPECT_EQ(StoreObject(loaded.get()), stored);
  // A loaded itemset is sized to exactly its two rules, so this further rule is not kept.
  loaded->AddRule(MakeSet(5, {2}), 1.0, 1.0, 1.0);
  EXPECT_EQ(loaded->GetRuleCount(), 2);
}

TEST(CFIDataTest, StoringRefusesRuleArraysOfAnotherLength) {
  CCFIData cfi(MakeSet(5, {1, 2}), MakeSet(6, {1}), 0);
  cfi.AddRule(MakeSet(5, {1}), 0.5, 1.0, 1.0);
  // Each change leaves one rule in the arrays while the count or the confidence list says
  // otherwise.
  cfi.m_nRules = 2;
  EXPECT_THROW(StoreObject(&cfi), CArchiveException);
  cfi.m_nRules = 1;
  cfi.m_pdConfidence.clear();
  EXPECT_THROW(StoreObject(&cfi), CArchiveException);
}

TEST(RuleDataTest, FinalizeDerivesAntecedentsAndTotals) {
  const auto rules = SmallRules();
  EXPECT_EQ(rules->GetRuleCount(), 5);
  EXPECT_EQ(rules->GetCFICount(), 2);
  const CCFIData* pSecond = rules->GetCFI(1);
  EXPECT_EQ(Members(pSecond->GetAntecedent(0)), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(Members(pSecond->GetAntecedent(1)), std::vector<int32_t>{2});
  EXPECT_EQ(Members(pSecond->GetAntecedent(2)), std::vector<int32_t>{1});
  // Five supports for the five slots, counted from the transaction sets, against six names, one
  // more than the slots.
  EXPECT_EQ(rules->GetItemSupport(), (std::vector<int32_t>{4, 3, 3, 1, 0}));
  EXPECT_EQ(rules->GetItemName(2), "milk");
  EXPECT_EQ(rules->GetItemNames().GetSize(), 6);
  // Entry 1 of the transaction sets belongs to item 2.
  EXPECT_EQ(Members(rules->GetItemTidset(1)), (std::vector<int32_t>{1, 2, 4}));
}

TEST(RuleDataTest, RoundTripKeepsTheWholeModel) {
  const auto rules = SmallRules();
  const Bytes stored = StoreObject(rules.get());
  const auto loaded = LoadObject<CRuleData>(stored);
  EXPECT_EQ(loaded->GetItemSlots(), 5);
  EXPECT_EQ(loaded->GetTransactionCount(), 6);
  EXPECT_EQ(loaded->GetRuleCount(), 5);
  EXPECT_EQ(loaded->GetCFI(1)->GetParam(), 12);
  EXPECT_EQ(loaded->GetItemName(4), "jam");
  EXPECT_EQ(StoreObject(loaded.get()), stored);
}

TEST(RuleDataTest, ModelWithoutItemsetsArchivesItsCountsNamesAndItems) {
  CRuleData rules(2, 3);
  rules.SetItemName(1, "a");
  rules.SetItemTidset(0, MakeSet(3, {2}));
  rules.SetItemTidset(1, MakeSet(3, {}));
  rules.Finalize();
  // Names are a count followed by three strings (slots + 1). Each item set is a word count of 1, a
  // capacity of 3 and one word: item 1's set {2} is the word 2 (bit 1), and item 2's empty set is
  // 0. The supports 1 and 0 follow from those sets.
  const Bytes fields = I32(2) + I32(3) + I32(0) + I32(0) +                    // counts
                       Hex("0300") + Str("") + Str("a") + Str("") +           // item names
                       Hex("0000") +                                          // no itemsets
                       I32(1) + I32(3) + I32(2) + I32(1) + I32(3) + I32(0) +  // item sets
                       I32(1) + I32(0);                                       // supports
  EXPECT_EQ(StoreObject(&rules), NewClass("CRuleData") + fields);
  // Loading the hand-built bytes and storing them again must reproduce them exactly.
  EXPECT_EQ(StoreObject(LoadObject<CRuleData>(NewClass("CRuleData") + fields).get()),
            NewClass("CRuleData") + fields);
}

TEST(RuleDataTest, StoringRefusesCountsThatDisagreeWithTheLists) {
  // Each change breaks one agreement between a count and a list that Validate checks before
  // storing.
  const std::function<void(CRuleData&)> breaks[] = {
      [](CRuleData& r) { r.m_nRuleCount = 4; },
      [](CRuleData& r) { r.m_nCFICount = 3; },
      [](CRuleData& r) { r.m_saItemNames.RemoveAt(0); },
      [](CRuleData& r) { r.m_pnItemSupport.pop_back(); },
      [](CRuleData& r) { r.m_pItemTidsets.emplace_back(); },
  };
  for (const auto& breakIt : breaks) {
    auto rules = SmallRules();
    breakIt(*rules);
    EXPECT_THROW(StoreObject(rules.get()), CArchiveException);
  }
}

// Loads of models whose itemsets point outside the items or transactions,
// made by swapping a stored itemset for a broken one.
TEST(RuleDataTest, LoadRefusesItemsAndTransactionsOutOfRange) {
  const struct {
    const char* pszName;
    std::function<void(CCFIData&)> breakIt;
    const char* pszReason;
  } cases[] = {
      {"item of the itemset", [](CCFIData& c) { c.m_setItems.Add(5); }, "item above 4"},
      {"item of a consequent", [](CCFIData& c) { c.m_pConsequents[0].Add(9); }, "item above 4"},
      {"item of an antecedent", [](CCFIData& c) { c.m_pAntecedents[1] = MakeSet(40, {33}); },
       "item above 4"},
      {"transaction", [](CCFIData& c) { c.m_setTids.Add(7); }, "transaction above 6"},
  };
  const auto rules = SmallRules();
  const Bytes stored = StoreObject(rules.get());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszName);
    // A copy of the first itemset is broken and its stored fields are swapped into the archive, so
    // only that itemset is out of range; SmallRules has 5 slots and 6 transactions, hence the
    // limits 4 and 6.
    CCFIData broken = *rules->GetCFI(0);
    c.breakIt(broken);
    const Bytes bytes = ReplaceOnce(stored, Fields(*rules->GetCFI(0)), Fields(broken));
    ExpectLoadRefused<CRuleData>(bytes, c.pszReason);
  }
}

TEST(RuleDataTest, LoadRefusesCountsThatDisagreeWithTheLists) {
  const auto rules = SmallRules();
  // Offsets count from the end of the class header: slots at 0, transactions at 4, itemset count
  // at 8 and rule count at 12.
  const size_t nCounts = NewClass("CRuleData").size();
  const struct {
    size_t nOffset;
    int32_t nValue;
  } cases[] = {
      {nCounts + 8, 1},   // itemsets counted
      {nCounts + 12, 6},  // rules counted
      {nCounts + 0, 4},   // item slots against the names
      {nCounts + 4, 1},   // transactions below the sets' members
      {nCounts + 0, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nOffset);
    Bytes bytes = StoreObject(rules.get());
    // Each patch changes a single count. A slot count of 4 disagrees with the stored lists, and -1
    // is refused right after the counts are read.
    PatchI32(bytes, c.nOffset, c.nValue);
    EXPECT_THROW(LoadObject<CRuleData>(bytes), CArchiveException);
  }
}

TEST(RuleDataTest, AnItemsetReferenceOfAnotherClassIsRefused) {
  const Bytes bytes = NewClass("CRuleData") + I32(0) + I32(0) + I32(0) + I32(0) + Hex("0100") +
                      Str("") + Hex("0100") + NewClass("sets") + I32(0) + I32(0);
  // The itemset list holds one object of class sets, which loading must refuse as not an itemset.
  EXPECT_THROW(LoadObject<CRuleData>(bytes), CArchiveException);
}

}  // namespace
