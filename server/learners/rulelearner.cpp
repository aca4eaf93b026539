/*
 * Mines association rules from a training set. Learn checks the options and data, then refuses a
 * data set whose item transaction sets alone would be too large. Inside CLearnAbort::Run it mines
 * closed itemsets reaching the minimum support count, derives each one's rules with CRuleDeriver,
 * and wraps the rule model in a CARData. Mining and derivation share one CWorkBudget tied to the
 * cancel event, and AddItemsets keeps running totals of rules and set words, throwing a failure
 * when either passes its limit.
 */
#include "server/learners/rulelearner.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/data/data.h"
#include "core/models/ardata.h"
#include "core/models/aroption.h"
#include "core/models/cfidata.h"
#include "core/models/ruledata.h"
#include "core/platform/numbers.h"
#include "server/learners/datacheck.h"
#include "server/learners/itemtable.h"
#include "server/learners/learnabort.h"
#include "server/learners/rulederiver.h"
#include "server/learners/workbudget.h"

namespace velkor_server {

namespace {

// Words of a rule model's set sized for n members.
int64_t SetWords(int64_t nMembers) {
  // For example 31 members take 1 word, 32 take 2 and 64 take 3.
  return nMembers / 32 + 1;
}

}  // namespace

bool CRuleLearner::CheckOption(const CAROption& option, std::string& reason) {
  for (const auto& [pszName, dValue] :
       {std::pair{"support", option.m_dSupport}, std::pair{"confidence", option.m_dConfidence}}) {
    // NaN fails isfinite; 0 and 1 themselves are accepted.
    if (!std::isfinite(dValue) || dValue < 0.0 || dValue > 1.0) {
      reason = std::string("the minimum ") + pszName + " " + FormatGeneral(dValue) +
               " lies outside 0 to 1";
      return false;
    }
  }
  return true;
}

LearnStatus CRuleLearner::Learn(const CData& train, const CAROption& option,
                                const CCancelEvent& cancel, std::unique_ptr<CARData>& result,
                                std::string& reason) {
  return LearnWithin(kMaxWork, train, option, cancel, result, reason);
}

LearnStatus CRuleLearner::LearnWithin(int64_t nMaxWork, const CData& train, const CAROption& option,
                                      const CCancelEvent& cancel, std::unique_ptr<CARData>& result,
                                      std::string& reason) {
  // Clearing first leaves result empty and reason fresh on every return path.
  result.reset();
  reason.clear();
  if (!CheckOption(option, reason) || !CDataCheck::CheckTraining(train, reason)) {
    return LearnStatus::Failed;
  }
  const int64_t nItems = CItemTable::CountItems(train);
  const int nTransactions = train.NumItems();
  // Each item holds one transaction set; 1000 items over 100 transactions need 1000 x 4 = 4000
  // words.
  if (nItems * SetWords(nTransactions) > kMaxSetWords) {
    reason = FormatInt(nItems) + " items in " + FormatInt(nTransactions) +
             " transactions make too large a rule model";
    return LearnStatus::Failed;
  }
  return CLearnAbort::Run(reason, [&] {
    CWorkBudget budget(nMaxWork, cancel, "raise the minimum support or select fewer attributes");
    const CItemTable items(train);
    // The least count that reaches the support; a fraction of whole counts
    // is met by those counts despite rounding.
    const int nMinSupport =
        std::max(1, static_cast<int>(std::ceil(option.m_dSupport * nTransactions - 1e-9)));
    const std::vector<CClosedItemsetMiner::Itemset> itemsets =
        CClosedItemsetMiner(items.GetItemTids(), items.GetTransactions(), nMinSupport, kMaxItemsets,
                            budget)
            .Mine();
    // Item numbers start at 1, so the model has one slot more than there are items.
    auto pModel = std::make_unique<CRuleData>(items.GetItemCount() + 1, nTransactions);
    const CRuleDeriver deriver(items.GetItemTids(), items.GetItemCount(), option.m_dConfidence,
                               budget);
    AddItemsets(itemsets, deriver, *pModel);
    items.Describe(*pModel);
    pModel->Finalize();
    reason = FormatInt(pModel->GetCFICount()) + " closed itemsets held by " +
             FormatInt(nMinSupport) + " or more of " + FormatInt(nTransactions) +
             " transactions, " + FormatInt(pModel->GetRuleCount()) + " rules";
    auto pARData = std::make_unique<CARData>();
    // The rule model's ownership passes to the CARData through the released pointer.
    pARData->SetRuleData(pModel.release());
    result = std::move(pARData);
  });
}

void CRuleLearner::AddItemsets(const std::vector<CClosedItemsetMiner::Itemset>& itemsets,
                               const CRuleDeriver& deriver, CRuleData& model) {
  const int64_t nTidWords = SetWords(model.GetTransactionCount());
  const int64_t nItemWords = SetWords(model.GetItemSlots() - 1);
  // The count starts with one transaction set per item, matching the check made before mining.
  int64_t nWords = (model.GetItemSlots() - 1) * nTidWords;
  int nRules = 0;
  for (const CClosedItemsetMiner::Itemset& itemset : itemsets) {
    auto pCFI = std::make_unique<CCFIData>(deriver.MakeSet(itemset.items), itemset.tids.ToSets(),
                                           itemset.nSupport);
    deriver.Derive(itemset.items, itemset.nSupport, *pCFI);
    nRules += pCFI->GetRuleCount();
    // The total is checked after each itemset, so an itemset may carry it past kMaxRules before
    // the throw.
    if (nRules > kMaxRules) {
      throw CLearnAbort::Failed("more than " + FormatInt(kMaxRules) +
                                " rules reach the minimum support and confidence; raise them");
    }
    // The itemset's transactions and items, each rule's consequent and
    // antecedent.
    nWords += nTidWords + nItemWords * (1 + 2 * int64_t{pCFI->GetRuleCount()});
    if (nWords > kMaxSetWords) {
      throw CLearnAbort::Failed("the rule model would exceed " + FormatInt(kMaxSetWords) +
                                " words of item and transaction sets; raise the minimum support");
    }
    // The itemset is released only after both checks, so a throw still frees it.
    model.AddCFI(pCFI.release());
  }
}

}  // namespace velkor_server
