/*
 * Builds the "Rule Detail" page: a one-row rule list and two bar charts, each placed just inside a
 * boxed frame. The setters only store the caller's values, spans and name table; OnInitDialog
 * fills the row, then BuildCharts turns the stored items into the page's own value and label
 * vectors, of which the charts keep views. Both setters must therefore come before the page
 * initialises, and the caller's spans and names need to last only until then.
 */
#include "implicor/ruledetailpage.h"

#include <QFrame>
#include <QLabel>

#include "core/platform/numbers.h"
#include "core/platform/stringarray.h"
#include "gui/platform/dialogunits.h"
#include "gui/platform/listctrl.h"
#include "gui/platform/qtgeometry.h"
#include "implicor/rulelist.h"

namespace implicor {

namespace {

constexpr int kRuleListID = 9002;
constexpr int kSupportFrameID = 9010;
constexpr int kConfidenceFrameID = 9011;
constexpr int kChartID = 9901;
// Pixel width of the antecedent and consequent columns, wider than the summary page's 170.
constexpr int kItemsetWidth = 250;

// A box 459 by 98 dialog units at x 7, drawn as a plain black outline; the chart later fits one
// pixel inside it.
QFrame* AddFrame(QWidget* pParent, int nID, int y) {
  auto* pFrame = AddControl<QFrame>(pParent, nID, 7, y, 459, 98);
  pFrame->setFrameStyle(QFrame::Box | QFrame::Plain);
  QPalette palette = pFrame->palette();
  palette.setColor(QPalette::WindowText, Qt::black);
  pFrame->setPalette(palette);
  return pFrame;
}

}  // namespace

CRuleDetailPage::CRuleDetailPage() : CPropertyPage("Rule Detail") {
  // Sizes are in dialog units, converted to pixels.
  setFixedSize(DialogSizeToPixels(473, 262));
  m_listRule = AddControl<CListCtrl>(this, kRuleListID, 7, 7, 459, 32);
  AddControl<QLabel>(this, 0, 7, 43, 62, 8, QStringLiteral("Support View:"));
  m_wndSupportFrame = AddFrame(this, kSupportFrameID, 51);
  AddControl<QLabel>(this, 0, 7, 152, 69, 8, QStringLiteral("Confidence View:"));
  m_wndConfidenceFrame = AddFrame(this, kConfidenceFrameID, 160);
}

void CRuleDetailPage::SetRuleText(int nNumber, const std::string& strAntecedent,
                                  const std::string& strConsequent, double dSupport,
                                  double dConfidence, bool bNumbers) {
  m_nNumber = nNumber;
  m_strAntecedent = strAntecedent;
  m_strConsequent = strConsequent;
  m_dSupport = dSupport;
  m_dConfidence = dConfidence;
  m_bNumbers = bNumbers;
}

void CRuleDetailPage::SetChartData(int32_t nTransactions, int32_t nSupportCount,
                                   std::span<const int32_t> antecedent,
                                   std::span<const int32_t> consequent,
                                   std::span<const int32_t> itemSupport,
                                   const CStringArray& itemNames, int32_t nAnteCount,
                                   int32_t nConsCount) {
  m_nTransactions = nTransactions;
  m_nSupportCount = nSupportCount;
  m_antecedent = antecedent;
  m_consequent = consequent;
  m_itemSupport = itemSupport;
  // Only the address is kept, so the name table must live until BuildCharts has read it.
  m_pItemNames = &itemNames;
  m_nAnteCount = nAnteCount;
  m_nConsCount = nConsCount;
}

bool CRuleDetailPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  m_listRule->SetExtendedStyle(CListCtrl::GridLines);
  // The columns must exist before the row is filled; the charts need only the stored data.
  InsertRuleColumns(*m_listRule, kItemsetWidth);
  FillRuleRow();
  BuildCharts();
  return true;
}

void CRuleDetailPage::FillRuleRow() {
  // Clearing first keeps the list at one row if the page initialises again.
  m_listRule->DeleteAllItems();
  AppendRuleRow(*m_listRule, m_nNumber, m_strAntecedent, m_strConsequent, m_dSupport,
                m_dConfidence);
}

std::string CRuleDetailPage::ItemLabel(int32_t nItem) const {
  if (m_bNumbers) {
    return FormatInt(nItem);
  }
  // Names are indexed by the item itself, so item 3 reads entry 3; a missing table or a number
  // outside it gives an empty label.
  return m_pItemNames != nullptr && nItem >= 0 && nItem < m_pItemNames->GetSize()
             ? m_pItemNames->GetAt(nItem)
             : std::string();
}

int32_t CRuleDetailPage::ItemSupport(int32_t nItem) const {
  // Supports are one off: item k reads entry k - 1, so item 0 and any item past the table count 0.
  return nItem >= 1 && static_cast<size_t>(nItem) <= m_itemSupport.size()
             ? m_itemSupport[static_cast<size_t>(nItem) - 1]
             : 0;
}

void CRuleDetailPage::BuildCharts() {
  // The whole itemset's label first, then one per item.
  m_supportValues = {m_nSupportCount};
  m_supportLabels = {"{"};
  for (const auto items : {m_antecedent, m_consequent}) {
    for (const int32_t nItem : items) {
      const std::string strLabel = ItemLabel(nItem);
      // A comma goes before every item but the first: the first item's value is pushed only after
      // this line, so the size is still 1 here. Items 3 and 7 named bread and milk give
      // "{bread,milk}".
      m_supportLabels[0] += (m_supportValues.size() > 1 ? "," : "") + strLabel;
      m_supportValues.push_back(ItemSupport(nItem));
      m_supportLabels.push_back("{" + strLabel + "}");
    }
  }
  m_supportLabels[0] += "}";
  // The last m_consequent.size() values are the consequent's items, which the chart colours in
  // blues.
  PlaceChart(m_chartSupport, *m_wndSupportFrame, CBarChart::Kind::Support, m_supportValues,
             m_supportLabels, static_cast<int>(m_consequent.size()));

  // The spans handed to the charts point into these members, which are filled once here and not
  // resized afterwards.
  m_confidenceValues = {m_nSupportCount, m_nAnteCount, m_nConsCount};
  // The antecedent and consequent labels are the row's texts as given, not rebuilt from the items.
  m_confidenceLabels = {m_supportLabels[0], m_strAntecedent, m_strConsequent};
  // The confidence chart colours its bars by position, so it needs no consequent count.
  PlaceChart(m_chartConfidence, *m_wndConfidenceFrame, CBarChart::Kind::Confidence,
             m_confidenceValues, m_confidenceLabels, 0);
}

void CRuleDetailPage::PlaceChart(CBarChart& chart, const QFrame& frame, CBarChart::Kind kind,
                                 std::span<const int32_t> values,
                                 std::span<const std::string> labels, int nConsequentCount) {
  CRect rect = FromQRect(frame.geometry());
  // One pixel in on each side keeps the frame's outline visible; the deflated width becomes the
  // chart's view width.
  rect.DeflateRect(1, 1);
  chart.SetData(kind, rect.Width(), m_nTransactions, values, labels, nConsequentCount);
  chart.Create(rect, this, kChartID);
}

}  // namespace implicor
