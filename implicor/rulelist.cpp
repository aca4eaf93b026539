/*
 * Sets up and fills the rule lists shared by the summary and detail pages: six columns, then one
 * row per call.
 */
#include "implicor/rulelist.h"

#include "core/platform/numbers.h"
#include "gui/platform/listctrl.h"

namespace implicor {

void InsertRuleColumns(CListCtrl& list, int nItemsetWidth) {
  using Align = CListCtrl::ColumnAlign;
  // Column 0 takes each row's item text, which stays empty; the visible values go into columns 1
  // to 5.
  list.InsertColumn(0, "", Align::Left, 0);
  list.InsertColumn(1, "No.", Align::Center, 40);
  list.InsertColumn(2, "Antecedent", Align::Left, nItemsetWidth);
  list.InsertColumn(3, "Consequent", Align::Left, nItemsetWidth);
  list.InsertColumn(4, "Support", Align::Center, 70);
  list.InsertColumn(5, "Confidence", Align::Center, 70);
}

void AppendRuleRow(CListCtrl& list, int nNumber, const std::string& strAntecedent,
                   const std::string& strConsequent, double dSupport, double dConfidence) {
  // Inserting at the current count appends, so rows keep the order of the calls.
  const int nRow = list.InsertItem(list.GetItemCount(), "");
  list.SetItemText(nRow, 1, FormatInt(nNumber));
  list.SetItemText(nRow, 2, strAntecedent);
  list.SetItemText(nRow, 3, strConsequent);
  list.SetItemText(nRow, 4, FormatFixed(dSupport, 2));
  list.SetItemText(nRow, 5, FormatFixed(dConfidence, 2));
}

}  // namespace implicor
