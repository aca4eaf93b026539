#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/platform/stringarray.h"
#include "gui/platform/propertypage.h"

class CListCtrl;
class CPropertySheet;
class CRuleData;
class QComboBox;

namespace implicor {

class CRuleDetailPage;

// "Rule Summary": every rule of a model with its support and confidence,
// ordered by one of five keys, its itemsets shown by item name or by item
// number (with the list from numbers to names enabled beside it). A click on
// a row opens one more "Rule no." sheet with that rule's details.
//
// The page reads the model once, in SetRuleData, and keeps everything that it
// and its detail sheets show, so the model may go while the page lives. The
// detail sheets and pages it opens are its own and live until it is deleted.
class CRuleSummaryPage : public CPropertyPage {
  Q_OBJECT

 public:
  // The sort keys, in the order of the sort box.
  enum SortKey {
    keyRuleNo,
    keyAntecedentSize,
    keyConsequentSize,
    keySupport,
    keyConfidence,
    kSortKeys
  };

  CRuleSummaryPage();
  // Closes and frees the detail sheets, then the detail pages.
  ~CRuleSummaryPage() override;

  // Reads the rules in the model's order (itemsets in list order, the rules
  // of each in order) and the item names and supports. Call it before the
  // page is shown; a null model has no rules.
  void SetRuleData(const CRuleData* pModel);

  int GetRuleCount() const { return static_cast<int>(m_rules.size()); }
  // Entry i: the index of the rule shown in row i under the key.
  const std::vector<int>& GetOrder(SortKey key) const { return m_orders[key]; }

 public slots:
  void OnSelChangeSortBy();
  void OnUseAttItemNo();
  void OnClickRuleList(int nItem);

 protected:
  void DoDataExchange(DataExchange& dx) override;
  bool OnInitDialog() override;

 private:
  // What the page keeps of one rule.
  struct Rule {
    std::vector<int32_t> antecedent;  // item numbers, ascending
    std::vector<int32_t> consequent;
    std::string strAntecedentNames;  // "{bread, milk}"
    std::string strConsequentNames;
    std::string strAntecedentNumbers;  // "{3, 7}"
    std::string strConsequentNumbers;
    int32_t nSupportCount = 0;  // transactions that hold the whole itemset
    double dSupport = 0;        // the support count as a share of all transactions
    double dConfidence = 0;
    int32_t nAnteCount = 0;  // transactions that hold the antecedent
    int32_t nConsCount = 0;  // transactions that hold the consequent
  };

  std::string ItemName(int32_t nItem) const;
  // "{" and the items' names or numbers separated by ", ", then "}".
  std::string ItemsetText(const std::vector<int32_t>& items, bool bNumbers) const;
  void FillItemList();
  void BuildSortOrders();
  // Shows the rules in the key's order, or opens the rule of the row last
  // clicked; any other key does nothing.
  void SortView(int nKey, bool bOpen);
  void RefillRuleList(const std::vector<int>& order, bool bNumbers);
  void OpenRuleDetail(const std::vector<int>& order);

  CListCtrl* m_listRules;
  CListCtrl* m_listItems;
  QComboBox* m_comboSortBy;
  int m_nTransactions = 0;
  int32_t m_nItemSlots = 0;
  CStringArray m_saItemNames;          // entry k names item k
  std::vector<int32_t> m_itemSupport;  // entry k - 1: transactions that hold item k
  std::vector<Rule> m_rules;
  std::array<std::vector<int>, kSortKeys> m_orders;
  int m_bUseAttItemNo = 0;
  int m_nClickedRow = -1;
  std::vector<std::unique_ptr<CRuleDetailPage>> m_detailPages;
  std::vector<std::unique_ptr<CPropertySheet>> m_detailSheets;
};

}  // namespace implicor
