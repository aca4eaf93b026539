#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "gui/platform/propertypage.h"
#include "implicor/barchart.h"

class CListCtrl;
class CStringArray;
class QFrame;

namespace implicor {

// "Rule Detail": one rule in a one-row list and two bar charts of
// transaction counts: the "Support View" (the rule's whole itemset, then each
// of its items) and the "Confidence View" (the whole itemset, the antecedent
// and the consequent).
//
// The page is given everything before it is shown and builds the charts'
// data when it initialises; after that it reads nothing of its caller's.
class CRuleDetailPage : public CPropertyPage {
  Q_OBJECT

 public:
  CRuleDetailPage();

  // The row: the rule's number, its itemsets as texts, its support and
  // confidence; bNumbers says the texts show items by number, and so will the
  // charts' labels.
  void SetRuleText(int nNumber, const std::string& strAntecedent, const std::string& strConsequent,
                   double dSupport, double dConfidence, bool bNumbers);
  // The charts' counts: all transactions, those that hold the whole itemset,
  // the antecedent and the consequent. The item numbers (ascending), the item
  // supports (entry k - 1 for item k) and the item names (entry k for item k)
  // are read while the page initialises.
  void SetChartData(int32_t nTransactions, int32_t nSupportCount,
                    std::span<const int32_t> antecedent, std::span<const int32_t> consequent,
                    std::span<const int32_t> itemSupport, const CStringArray& itemNames,
                    int32_t nAnteCount, int32_t nConsCount);

  // What the charts show, once the page is initialised.
  const std::vector<int32_t>& GetSupportValues() const { return m_supportValues; }
  const std::vector<std::string>& GetSupportLabels() const { return m_supportLabels; }
  const std::array<std::string, 3>& GetConfidenceLabels() const { return m_confidenceLabels; }
  const CBarChart& GetSupportChart() const { return m_chartSupport; }
  const CBarChart& GetConfidenceChart() const { return m_chartConfidence; }

 protected:
  bool OnInitDialog() override;

 private:
  void FillRuleRow();
  void BuildCharts();
  // An item's name, or its number when items are shown by number.
  std::string ItemLabel(int32_t nItem) const;
  int32_t ItemSupport(int32_t nItem) const;
  // Puts the chart just inside the frame.
  void PlaceChart(CBarChart& chart, const QFrame& frame, CBarChart::Kind kind,
                  std::span<const int32_t> values, std::span<const std::string> labels,
                  int nConsequentCount);

  CListCtrl* m_listRule;
  QFrame* m_wndSupportFrame;
  QFrame* m_wndConfidenceFrame;
  int m_nNumber = 0;
  std::string m_strAntecedent;
  std::string m_strConsequent;
  double m_dSupport = 0;
  double m_dConfidence = 0;
  bool m_bNumbers = false;
  int32_t m_nTransactions = 0;
  int32_t m_nSupportCount = 0;
  std::span<const int32_t> m_antecedent;
  std::span<const int32_t> m_consequent;
  std::span<const int32_t> m_itemSupport;
  const CStringArray* m_pItemNames = nullptr;
  int32_t m_nAnteCount = 0;
  int32_t m_nConsCount = 0;
  std::vector<std::string> m_supportLabels;
  std::vector<int32_t> m_supportValues;
  std::array<std::string, 3> m_confidenceLabels;
  std::array<int32_t, 3> m_confidenceValues{};
  CBarChart m_chartSupport;
  CBarChart m_chartConfidence;
};

}  // namespace implicor
