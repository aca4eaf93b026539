#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "server/learners/closeditemsetminer.h"
#include "server/learners/learnstatus.h"

class CARData;
class CAROption;
class CCancelEvent;
class CData;
class CRuleData;

namespace velkor_server {

class CRuleDeriver;

// Learns association rules: every training case is a transaction, every
// value of a discrete attribute an item "attribute = value" (items numbered
// from 1 by attribute, then by value; continuous and ignored attributes give
// none, an unknown value is no item). The model holds the closed itemsets
// that at least the option's support (a fraction of the transactions) hold
// (CClosedItemsetMiner), each with its rules of at least the option's
// confidence (CRuleDeriver). An itemset's parameter is its support count.
//
// The work is bounded: more than kMaxItemsets itemsets, more than kMaxRules
// rules, item and transaction sets of more than kMaxSetWords words in all, or
// a search of more than kMaxWork steps (CWorkBudget) fail the run with a
// reason.
class CRuleLearner {
 public:
  static constexpr int kMaxItemsets = 50000;
  static constexpr int kMaxRules = 100000;
  static constexpr int64_t kMaxSetWords = int64_t{1} << 25;
  static constexpr int64_t kMaxWork = int64_t{4} << 30;

  // Learns the rules; on Done, result holds the model and reason a one-line
  // summary. Failed and Cancelled leave result empty and say why.
  static LearnStatus Learn(const CData& train, const CAROption& option, const CCancelEvent& cancel,
                           std::unique_ptr<CARData>& result, std::string& reason);
  // Learn within nMaxWork steps of work instead of kMaxWork.
  static LearnStatus LearnWithin(int64_t nMaxWork, const CData& train, const CAROption& option,
                                 const CCancelEvent& cancel, std::unique_ptr<CARData>& result,
                                 std::string& reason);

 private:
  static bool CheckOption(const CAROption& option, std::string& reason);
  // Adds the itemsets with their rules to the model, within the bounds.
  static void AddItemsets(const std::vector<CClosedItemsetMiner::Itemset>& itemsets,
                          const CRuleDeriver& deriver, CRuleData& model);
};

}  // namespace velkor_server
