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
#include "server/learners/closeditemsetminer.h"
#include "server/learners/datacheck.h"
#include "server/learners/learnabort.h"
#include "server/learners/rulederiver.h"
#include "server/learners/transactionbits.h"

namespace velkor_server {

namespace {

// Words of a rule model's set sized for n members.
int64_t SetWords(int64_t nMembers) {
  return nMembers / 32 + 1;
}

}  // namespace

bool CRuleLearner::CheckOption(const CAROption& option, std::string& reason) {
  for (const auto& [pszName, dValue] :
       {std::pair{"support", option.m_dSupport}, std::pair{"confidence", option.m_dConfidence}}) {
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
  result.reset();
  reason.clear();
  if (!CheckOption(option, reason) || !CDataCheck::CheckTraining(train, reason)) {
    return LearnStatus::Failed;
  }
  // Item k of attribute a's value v: the values of the discrete attributes
  // before a, plus v.
  std::vector<int64_t> itemsBefore(static_cast<size_t>(train.NumAttributes()));
  int64_t nItems = 0;
  for (int a = 0; a < train.NumAttributes(); ++a) {
    itemsBefore[static_cast<size_t>(a)] = nItems;
    nItems += train.m_pAttType[a] == ATT_DISCRETE ? train.m_pnValueCount[a] : 0;
  }
  const int nTransactions = train.NumItems();
  if (nItems * SetWords(nTransactions) > kMaxSetWords) {
    reason = FormatInt(nItems) + " items in " + FormatInt(nTransactions) +
             " transactions make too large a rule model";
    return LearnStatus::Failed;
  }
  return CLearnAbort::Run(reason, [&] {
    const int nAtts = train.NumAttributes();
    std::vector<CTransactionBits> itemTids(static_cast<size_t>(nItems),
                                           CTransactionBits(nTransactions));
    std::vector<std::vector<int>> transactions(static_cast<size_t>(nTransactions));
    for (int t = 0; t < nTransactions; ++t) {
      const AttValue* pRow = train.m_ppItems[t];
      for (int a = 0; a < nAtts; ++a) {
        if (train.m_pAttType[a] == ATT_DISCRETE && pRow[a].nValue > 0) {
          const int nItem = static_cast<int>(itemsBefore[static_cast<size_t>(a)]) + pRow[a].nValue;
          itemTids[static_cast<size_t>(nItem) - 1].Add(t + 1);
          transactions[static_cast<size_t>(t)].push_back(nItem);
        }
      }
    }
    // The least count that reaches the support; a fraction of whole counts
    // is met by those counts despite rounding.
    const int nMinSupport =
        std::max(1, static_cast<int>(std::ceil(option.m_dSupport * nTransactions - 1e-9)));
    const std::vector<CClosedItemsetMiner::Itemset> itemsets =
        CClosedItemsetMiner(itemTids, transactions, nMinSupport, kMaxItemsets, cancel).Mine();

    const int nItemSlots = static_cast<int>(nItems) + 1;
    auto pModel = std::make_unique<CRuleData>(nItemSlots, nTransactions);
    const CRuleDeriver deriver(itemTids, nItemSlots - 1, option.m_dConfidence, cancel);
    int64_t nWords = nItems * SetWords(nTransactions);
    int nRules = 0;
    for (const CClosedItemsetMiner::Itemset& itemset : itemsets) {
      auto pCFI = std::make_unique<CCFIData>(deriver.MakeSet(itemset.items), itemset.tids.ToSets(),
                                             itemset.nSupport);
      deriver.Derive(itemset.items, itemset.nSupport, *pCFI);
      nRules += pCFI->GetRuleCount();
      if (nRules > kMaxRules) {
        throw CLearnAbort::Failed("more than " + FormatInt(kMaxRules) +
                                  " rules reach the minimum support and confidence; raise them");
      }
      // The itemset's transactions and items, each rule's consequent and
      // antecedent.
      nWords += SetWords(nTransactions) + SetWords(nItems) * (1 + 2 * pCFI->GetRuleCount());
      if (nWords > kMaxSetWords) {
        throw CLearnAbort::Failed("the rule model would exceed " + FormatInt(kMaxSetWords) +
                                  " words of item and transaction sets; raise the minimum support");
      }
      pModel->AddCFI(pCFI.release());
    }
    for (int a = 0; a < nAtts; ++a) {
      for (int v = 1; train.m_pAttType[a] == ATT_DISCRETE && v <= train.m_pnValueCount[a]; ++v) {
        const int nItem = static_cast<int>(itemsBefore[static_cast<size_t>(a)]) + v;
        pModel->SetItemName(
            nItem, std::string(train.m_ppszAttName[a]) + " = " + train.m_pppszValueName[a][v]);
        pModel->SetItemTidset(nItem - 1, itemTids[static_cast<size_t>(nItem) - 1].ToSets());
      }
    }
    pModel->Finalize();
    reason = FormatInt(pModel->GetCFICount()) + " closed itemsets held by " +
             FormatInt(nMinSupport) + " or more of " + FormatInt(nTransactions) +
             " transactions, " + FormatInt(pModel->GetRuleCount()) + " rules";
    auto pARData = std::make_unique<CARData>();
    pARData->SetRuleData(pModel.release());
    result = std::move(pARData);
  });
}

}  // namespace velkor_server
