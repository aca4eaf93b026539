#pragma once

#include <string>

class CListCtrl;

namespace implicor {

// The rule lists of the summary and detail pages: an empty column 0 of no
// width, then "No.", "Antecedent", "Consequent", "Support" and "Confidence",
// the two itemset columns nItemsetWidth pixels wide.
void InsertRuleColumns(CListCtrl& list, int nItemsetWidth);

// Appends a row showing one rule: its number, the two itemset texts, and the
// support and confidence with two decimals.
void AppendRuleRow(CListCtrl& list, int nNumber, const std::string& strAntecedent,
                   const std::string& strConsequent, double dSupport, double dConfidence);

}  // namespace implicor
