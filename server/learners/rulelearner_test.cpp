/*
 * Tests CRuleLearner on small and sample data by rebuilding its item numbering from the cases and
 * counting support directly. ModelByBruteForce tries every subset of items to find each closed
 * itemset and rule, and the first test compares that with the learner's model flattened by
 * ModelOf. Other tests check each model field against counted transactions, the cap on rules per
 * itemset, and that bad options, oversized inputs and exhausted work budgets fail or cancel.
 */
#include "server/learners/rulelearner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <set>

#include "core/data/data.h"
#include "core/models/ardata.h"
#include "core/models/aroption.h"
#include "core/models/cfidata.h"
#include "core/models/ruledata.h"
#include "core/models/sets.h"
#include "core/platform/archive.h"
#include "server/learners/learnertesting.h"
#include "testing/databuilder.h"

namespace velkor_server {
namespace {

using learners_test::ReadSample;
using RuleRun = learners_test::LearnRun<CARData>;

// Sets the support fraction and minimum confidence on a fresh option, then runs the learner
// through the shared harness, which returns status, reason and result together.
RuleRun Learn(const CData& train, double dSupport, double dConfidence) {
  CAROption option;
  option.Set(dSupport, dConfidence);
  return learners_test::RunLearner<CARData>(&CRuleLearner::Learn, train, option);
}

// Sizes the vector by Count so CopyMembers fills every element.
std::vector<int> Members(const sets& set) {
  std::vector<int> members(static_cast<size_t>(set.Count()));
  set.CopyMembers(members.data());
  return members;
}

// The items of each case, numbered as the learner numbers them.
std::vector<std::set<int>> Transactions(const CData& data) {
  // Holds one set of item numbers per case.
  std::vector<std::set<int>> transactions(static_cast<size_t>(data.NumItems()));
  for (int i = 0; i < data.NumItems(); ++i) {
    // Counts the items of the discrete attributes before a, so value v of attribute a is item
    // nItemsBefore + v. In vote, with two values per attribute, attribute 15's value 2 is 30 + 2 =
    // 32.
    int nItemsBefore = 0;
    for (int a = 0; a < data.NumAttributes(); ++a) {
      // Skipping non-discrete attributes without advancing the count keeps the numbering in step
      // with the learner, which gives them no items.
      if (data.m_pAttType[a] != ATT_DISCRETE) {
        continue;
      }
      // Value 0 is unknown and gives no item, but the attribute's values are still counted so
      // later items keep their numbers.
      if (data.m_ppItems[i][a].nValue > 0) {
        transactions[static_cast<size_t>(i)].insert(nItemsBefore + data.m_ppItems[i][a].nValue);
      }
      nItemsBefore += data.m_pnValueCount[a];
    }
  }
  return transactions;
}

// std::includes needs both ranges ascending: std::set keeps them so, and callers pass ascending
// items. An empty item list is held by every transaction, so it counts all the cases.
int CountHolding(const std::vector<std::set<int>>& transactions, const std::vector<int>& items) {
  int nCount = 0;
  for (const std::set<int>& transaction : transactions) {
    // The bool from includes adds 0 or 1.
    nCount += std::includes(transaction.begin(), transaction.end(), items.begin(), items.end());
  }
  return nCount;
}

// The first attributes and cases of a data set of discrete attributes.
std::unique_ptr<CData> FirstAttributes(const CData& data, int nAtts, int nCases) {
  // Rebuilds a data set from names rather than numbers, so MakeData numbers the kept values
  // afresh.
  std::vector<std::string> classes(data.m_ppszClassName, data.m_ppszClassName + data.NumClasses());
  std::vector<testing_support::AttributeSpec> attributes;
  for (int a = 0; a < nAtts; ++a) {
    char** ppszValues = data.m_pppszValueName[a];
    // Value names start at index 1 because slot 0 is the unknown value.
    attributes.push_back({data.m_ppszAttName[a],
                          ATT_DISCRETE,
                          {ppszValues + 1, ppszValues + 1 + data.m_pnValueCount[a]}});
  }
  std::vector<std::vector<std::string>> cases;
  for (int i = 0; i < nCases; ++i) {
    const AttValue* pRow = data.m_ppItems[i];
    std::vector<std::string> row;
    for (int a = 0; a < nAtts; ++a) {
      // Writes an unknown value as "?" so it reads back as unknown.
      row.push_back(pRow[a].nValue == 0 ? "?" : data.m_pppszValueName[a][pRow[a].nValue]);
    }
    // The class cell follows all of the source's attributes, not just the nAtts that are kept.
    row.push_back(data.m_ppszClassName[pRow[data.NumAttributes()].nValue]);
    cases.push_back(row);
  }
  return testing_support::MakeData(classes, attributes, cases);
}

// An itemset's items and, per rule, its consequent with its confidence.
using Rules = std::map<std::vector<int>, double>;
using Model = std::map<std::vector<int>, Rules>;

// Keys each rule by its consequent alone, because the antecedent is the rest of the itemset. An
// itemset with no rules still gets an empty entry, as it does in ModelByBruteForce.
Model ModelOf(const CRuleData& rules) {
  Model model;
  for (int i = 0; i < rules.GetCFICount(); ++i) {
    const CCFIData& cfi = *rules.GetCFI(i);
    Rules& itemsetRules = model[Members(cfi.m_setItems)];
    for (int r = 0; r < cfi.GetRuleCount(); ++r) {
      itemsetRules[Members(cfi.GetConsequent(r))] = cfi.GetConfidence(r);
    }
  }
  return model;
}

// Every closed itemset and every rule by trying every set of items.
Model ModelByBruteForce(const CData& data, int nItems, int nMinSupport, double dMinConfidence) {
  const std::vector<std::set<int>> transactions = Transactions(data);
  // Bit k - 1 of the mask stands for item k, so 0b101 gives items {1, 3}.
  const auto itemsOf = [](uint32_t nMask) {
    std::vector<int> items;
    for (int k = 1; nMask != 0; ++k, nMask >>= 1) {
      if ((nMask & 1) != 0) {
        items.push_back(k);
      }
    }
    return items;
  };
  // Counts support for all 2^nItems masks. Mask 0 counts every transaction.
  std::vector<int> support(size_t{1} << nItems);
  for (uint32_t nMask = 0; nMask < support.size(); ++nMask) {
    support[nMask] = CountHolding(transactions, itemsOf(nMask));
  }
  Model model;
  for (uint32_t nMask = 1; nMask < support.size(); ++nMask) {
    // An itemset is closed when it is frequent and adding any one missing item lowers its support.
    // Single-item additions are enough: if a larger superset kept the support, each item it adds
    // would keep it as well.
    bool bClosed = support[nMask] >= nMinSupport;
    for (int k = 0; bClosed && k < nItems; ++k) {
      // Bits already in the mask pass; for any other item k + 1, the one-item superset must have
      // less support.
      bClosed = (nMask & (1u << k)) != 0 || support[nMask | (1u << k)] < support[nMask];
    }
    if (!bClosed) {
      continue;
    }
    Rules& rules = model[itemsOf(nMask)];
    // Walks every non-empty proper submask as a consequent, downward. For mask 0b110 this gives
    // 0b100, then 0b010, then 0, which ends the loop.
    for (uint32_t nConsequent = (nMask - 1) & nMask; nConsequent != 0;
         nConsequent = (nConsequent - 1) & nMask) {
      // The antecedent is the mask without the consequent, so it is never empty, and its support
      // is at least the itemset's, which is at least 1, so the division never divides by zero.
      const double dConfidence =
          static_cast<double>(support[nMask]) / support[nMask & ~nConsequent];
      if (dConfidence >= dMinConfidence) {
        rules[itemsOf(nConsequent)] = dConfidence;
      }
    }
  }
  return model;
}

TEST(RuleLearnerTest, FindsEveryClosedItemsetAndRule) {
  const std::unique_ptr<CData> pWeather = ReadSample("weather");
  // Five attributes of vote: ten items.
  const std::unique_ptr<CData> pVote = FirstAttributes(*ReadSample("vote"), 5, 120);
  struct Case {
    const CData& data;
    int nItems;
    double dSupport;
    double dConfidence;
  };
  for (const Case& c :
       {Case{*pWeather, 5, 0.5, 0.7}, Case{*pWeather, 5, 0.1, 0.5}, Case{*pWeather, 5, 0.0, 0.0},
        Case{*pWeather, 5, 1.0, 1.0}, Case{*pVote, 10, 0.2, 0.8}, Case{*pVote, 10, 0.05, 0.3}}) {
    SCOPED_TRACE(testing::Message()
                 << c.nItems << " items, " << c.dSupport << ", " << c.dConfidence);
    const RuleRun run = Learn(c.data, c.dSupport, c.dConfidence);
    ASSERT_EQ(run.status, LearnStatus::Done) << run.reason;
    // Turns the fraction into a count the way the model must apply it. For example, 0.2 of 120
    // cases needs 24 transactions even if the product comes out a hair above 24; that is why 1e-9
    // is subtracted before ceil. The minimum of 1 means support 0 still requires an itemset to be
    // held by at least one transaction.
    const int nMinSupport =
        std::max(1, static_cast<int>(std::ceil(c.dSupport * c.data.NumItems() - 1e-9)));
    EXPECT_EQ(ModelOf(*run.result->GetRuleData()),
              ModelByBruteForce(c.data, c.nItems, nMinSupport, c.dConfidence));
  }
}

TEST(RuleLearnerTest, ModelFieldsAgreeWithTheData) {
  const std::unique_ptr<CData> pVote = ReadSample("vote");
  const double dSupport = 0.4;
  const double dConfidence = 0.699999988079071;
  const RuleRun run = Learn(*pVote, dSupport, dConfidence);
  ASSERT_EQ(run.status, LearnStatus::Done) << run.reason;
  const CRuleData& rules = *run.result->GetRuleData();
  const std::vector<std::set<int>> transactions = Transactions(*pVote);
  // Each case is one transaction.
  ASSERT_EQ(rules.GetTransactionCount(), pVote->NumItems());
  // Sixteen attributes of two values each give 32 items, plus slot 0, for 33 slots.
  ASSERT_EQ(rules.GetItemSlots(), 16 * 2 + 1);
  EXPECT_EQ(rules.GetItemName(1), "handicapped-infants = n");
  EXPECT_EQ(rules.GetItemName(32), "export-administration-act-south-africa = y");
  for (int k = 1; k < rules.GetItemSlots(); ++k) {
    // The item-support array is indexed from 0 for item 1.
    EXPECT_EQ(rules.GetItemSupport()[static_cast<size_t>(k) - 1], CountHolding(transactions, {k}));
  }
  EXPECT_GT(rules.GetCFICount(), 10);
  EXPECT_GT(rules.GetRuleCount(), 10);
  for (int i = 0; i < rules.GetCFICount(); ++i) {
    const CCFIData& cfi = *rules.GetCFI(i);
    const std::vector<int> items = Members(cfi.m_setItems);
    const std::vector<int> tids = Members(cfi.m_setTids);
    EXPECT_EQ(static_cast<int>(tids.size()), CountHolding(transactions, items));
    EXPECT_GE(tids.size(), dSupport * pVote->NumItems());
    EXPECT_EQ(cfi.GetParam(), static_cast<int>(tids.size()));
    for (const int nTid : tids) {
      // Transaction ids start at 1, so transaction t is element t - 1.
      const std::set<int>& transaction = transactions[static_cast<size_t>(nTid) - 1];
      EXPECT_TRUE(
          std::includes(transaction.begin(), transaction.end(), items.begin(), items.end()));
    }
    // Each rule splits the itemset into a non-empty antecedent and consequent whose union is the
    // whole itemset. Its confidence is the itemset's support divided by the antecedent's count.
    for (int r = 0; r < cfi.GetRuleCount(); ++r) {
      const std::vector<int> antecedent = Members(cfi.GetAntecedent(r));
      const std::vector<int> consequent = Members(cfi.GetConsequent(r));
      ASSERT_FALSE(antecedent.empty());
      ASSERT_FALSE(consequent.empty());
      std::vector<int> joined;
      std::set_union(antecedent.begin(), antecedent.end(), consequent.begin(), consequent.end(),
                     std::back_inserter(joined));
      EXPECT_EQ(joined, items);
      EXPECT_EQ(cfi.GetAnteCount(r), CountHolding(transactions, antecedent));
      EXPECT_EQ(cfi.GetConsCount(r), CountHolding(transactions, consequent));
      EXPECT_DOUBLE_EQ(cfi.GetConfidence(r),
                       static_cast<double>(tids.size()) / cfi.GetAnteCount(r));
      EXPECT_GE(cfi.GetConfidence(r), dConfidence);
    }
  }
  // The copy must yield the same itemsets, rules and confidences as the original.
  const std::unique_ptr<CObject> pCopy = CopyObject(*run.result);
  EXPECT_EQ(ModelOf(*static_cast<const CARData&>(*pCopy).GetRuleData()), ModelOf(rules));
}

TEST(RuleLearnerTest, ContinuousAttributesGiveNoItems) {
  const RuleRun run = Learn(*ReadSample("iris"), 0.1, 0.5);
  ASSERT_EQ(run.status, LearnStatus::Done) << run.reason;
  // Only slot 0 remains when no attribute is discrete.
  EXPECT_EQ(run.result->GetRuleData()->GetItemSlots(), 1);
  EXPECT_EQ(run.result->GetRuleData()->GetCFICount(), 0);
}

// All three transactions hold all twelve items, so every smaller itemset has the same support and
// is not closed. That leaves one closed itemset, whose 2^12 - 2 = 4094 rules all have confidence
// 1.
TEST(RuleLearnerTest, ALargeItemsetKeepsItsRuleCapacity) {
  // Twelve attributes of one value each: the itemset of all twelve has room
  // for 1024 rules of the 4094 that reach any confidence.
  std::vector<testing_support::AttributeSpec> attributes;
  for (const std::string& strName : learners_test::NumberedNames("a", 12)) {
    attributes.push_back({strName, ATT_DISCRETE, {"v"}});
  }
  std::vector<std::string> row(12, "v");
  row.emplace_back("x");
  const auto pData = testing_support::MakeData({"x"}, attributes, {row, row, row});
  const RuleRun run = Learn(*pData, 0.0, 0.0);
  ASSERT_EQ(run.status, LearnStatus::Done) << run.reason;
  const CRuleData& rules = *run.result->GetRuleData();
  ASSERT_EQ(rules.GetCFICount(), 1);
  EXPECT_EQ(rules.GetCFI(0)->GetRuleCount(), CCFIData::kMaxRules);
  // Smaller consequents first.
  EXPECT_EQ(Members(rules.GetCFI(0)->GetConsequent(0)), std::vector<int>{1});
  // Consequents 0 to 11 are the twelve single items, so index 12 is the first consequent with two
  // items.
  EXPECT_EQ(Members(rules.GetCFI(0)->GetConsequent(12)).size(), 2u);
}

TEST(RuleLearnerTest, BadRequestsFailWithAReason) {
  const std::unique_ptr<CData> pVote = ReadSample("vote");
  const std::unique_ptr<CData> pSoybean = ReadSample("soybean");
  // Keeps no case, so the data set has a schema but no transactions.
  const std::unique_ptr<CData> pNoCases =
      learners_test::SelectCases(*pVote, [](int) { return false; });
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  struct Case {
    const char* pszWhat;
    const CData& train;
    double dSupport;
    double dConfidence;
  };
  // Two attributes of 32767 values in 17000 cases: item sets beyond bounds.
  const std::vector<std::string> values = learners_test::NumberedNames("v", 32767);
  const auto pWide =
      testing_support::MakeData({"x"}, {{"a", ATT_DISCRETE, values}, {"b", ATT_DISCRETE, values}},
                                std::vector<std::vector<std::string>>(17000, {"v1", "v2", "x"}));
  const CData empty;
  for (const Case& c : {
           Case{"empty data set: declares no class", empty, 0.5, 0.5},
           Case{"no cases: holds no case", *pNoCases, 0.5, 0.5},
           Case{"negative support: outside 0 to 1", *pVote, -0.1, 0.5},
           Case{"support above 1: outside 0 to 1", *pVote, 1.5, 0.5},
           Case{"support not a number: outside 0 to 1", *pVote, kNaN, 0.5},
           Case{"confidence above 1: outside 0 to 1", *pVote, 0.5, 2.0},
           Case{"infinite confidence: outside 0 to 1", *pVote, 0.5, -kInfinity},
           Case{"support 0: closed itemsets", *pVote, 0.0, 0.0},
           Case{"low support and confidence: rules", *pSoybean, 0.5, 0.8},
           Case{"many items in many transactions: too large", *pWide, 0.5, 0.5},
       }) {
    CAROption option;
    option.Set(c.dSupport, c.dConfidence);
    learners_test::ExpectFailed<CARData>(c.pszWhat, &CRuleLearner::Learn, c.train, option);
  }
}

TEST(RuleLearnerTest, ManyItemsInFewTransactionsFailAtTheBoundOfTheWork) {
  // 8000 items in 20 transactions: so many closed itemsets, each over
  // thousands of items, that an unbounded search runs for minutes.
  const auto pWide = testing_support::RandomBinaryData(20, 4000);
  const auto learnWithin = [](const CData& train, const CAROption& option,
                              const CCancelEvent& cancel, std::unique_ptr<CARData>& result,
                              std::string& reason) {
    // Lowers the budget to 50 << 20 = 52428800 steps, the number that the expected reason quotes.
    return CRuleLearner::LearnWithin(int64_t{50} << 20, train, option, cancel, result, reason);
  };
  learners_test::ExpectFailed<CARData>(
      "wide: needs more than 52428800 steps of work; raise the minimum support or select fewer "
      "attributes",
      learnWithin, *pWide, CAROption());
  // Under the default budget, the same data is expected to end cancelled rather than finish.
  learners_test::ExpectCancelled<CARData>(&CRuleLearner::Learn, *pWide, CAROption());
}

TEST(RuleLearnerTest, CancelStopsTheRun) {
  // Many transactions of eight attributes of three random values: some 7000
  // closed itemsets, each over long transaction sets.
  std::vector<testing_support::AttributeSpec> attributes;
  for (const std::string& strName : learners_test::NumberedNames("a", 8)) {
    attributes.push_back({strName, ATT_DISCRETE, {"p", "q", "r"}});
  }
  // A fixed seed makes the random cases the same on every run.
  std::mt19937 random(11);
  std::vector<std::vector<std::string>> cases(100000);
  for (std::vector<std::string>& row : cases) {
    for (int a = 0; a < 8; ++a) {
      // Picks 'p', 'q' or 'r' with the remainder mod 3.
      row.push_back(std::string(1, static_cast<char>('p' + random() % 3)));
    }
    row.push_back("x");
  }
  CAROption option;
  // 0.005 of 100000 cases requires 500 transactions per itemset.
  option.Set(0.005, 0.9);
  learners_test::ExpectCancelled<CARData>(
      &CRuleLearner::Learn, *testing_support::MakeData({"x"}, attributes, cases), option);
}

}  // namespace
}  // namespace velkor_server
