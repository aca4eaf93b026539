/*
 * Builds property-list rows for entering a case's attribute values and reads them back into a
 * CInstance. A choice row keeps the values themselves in m_choices, and ReadCaseItem maps the
 * chosen index back to them.
 */
#include "gui/widgets/caseitems.h"

#include "core/data/instance.h"
#include "core/platform/numbers.h"

std::unique_ptr<CPropertyItem> MakeCaseItem(const std::string& strName, bool bNumber,
                                            std::vector<std::string> values) {
  if (bNumber) {
    return std::make_unique<CPropertyItem>(strName, "", CPropertyItem::Text, "");
  }
  std::string strOptions;
  for (const std::string& strValue : values) {
    strOptions += strValue + "|";
  }
  auto pItem = std::make_unique<CPropertyItem>(strName, "", CPropertyItem::Choice, strOptions);
  // The reader takes names from m_choices, not from the "|"-joined options string.
  pItem->m_choices = std::move(values);
  return pItem;
}

void ReadCaseItem(const CPropertyItem& item, CInstance& inst, int nCell) {
  if (item.m_nKind == CPropertyItem::Text) {
    if (!item.m_strValue.empty()) {
      inst.SetContinuous(nCell, ReadLeadingDouble(item.m_strValue));
    }
    return;
  }
  const int nValue = item.m_nChoice;
  // Index 0 means the empty entry or no choice; 1..size name m_choices[value - 1], so choice 2
  // gives m_choices[1].
  if (item.m_choices.has_value() && nValue > 0 &&
      nValue <= static_cast<int>(item.m_choices->size())) {
    inst.SetDiscrete(nCell, nValue);
    inst.SetName(nCell, (*item.m_choices)[static_cast<size_t>(nValue - 1)]);
  }
}
