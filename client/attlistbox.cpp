#include "client/attlistbox.h"

#include <string>

#include "core/data/data.h"
#include "core/platform/numbers.h"
#include "core/platform/sinks.h"

namespace velkor {

CAttListBox::CAttListBox(QWidget* pParent) : CPropertyList(pParent) {}

void CAttListBox::SetData(const CData* pData) {
  m_pData = pData;
  ResetContent();
  m_items.clear();
  if (pData == nullptr) {
    return;
  }
  for (int a = 0; a < pData->NumAttributes(); ++a) {
    const std::string strName = pData->m_ppszAttName[a] != nullptr ? pData->m_ppszAttName[a] : "";
    std::unique_ptr<CPropertyItem> pItem;
    if (pData->m_pAttType[a] == ATT_CONTINUOUS) {
      pItem = std::make_unique<CPropertyItem>(strName, "", CPropertyItem::Text, "");
    } else {
      std::string strOptions;
      std::vector<std::string> values;
      for (int v = 1; v <= pData->m_pnValueCount[a]; ++v) {
        const char* pszValue = pData->m_pppszValueName[a][v];
        values.emplace_back(pszValue != nullptr ? pszValue : "");
        strOptions += values.back() + "|";
      }
      pItem = std::make_unique<CPropertyItem>(strName, "", CPropertyItem::Choice, strOptions);
      // Offered one by one, so that a value holding "|" stays one choice.
      pItem->m_choices = std::move(values);
    }
    AddItem(pItem.get());
    m_items.push_back(std::move(pItem));
  }
}

const CInstance* CAttListBox::GetInstance() {
  VASSERT(m_pData != 0);
  const int nCount = static_cast<int>(m_items.size());
  m_pInstance = std::make_unique<CInstance>(nCount);
  for (int i = 0; i < nCount; ++i) {
    const CPropertyItem& item = *m_items[i];
    if (item.m_nKind == CPropertyItem::Text) {
      if (!item.m_strValue.empty()) {
        m_pInstance->SetContinuous(i, ReadLeadingDouble(item.m_strValue));
      }
      continue;
    }
    // The entry's place in the list is the value's index: equal or empty
    // names cannot be told apart by their text. The empty entry, or none
    // chosen, leaves the value unknown.
    const int nValue = item.m_nChoice;
    if (nValue > 0 && nValue <= static_cast<int>(item.m_choices->size())) {
      m_pInstance->SetDiscrete(i, nValue);
      m_pInstance->SetName(i, (*item.m_choices)[nValue - 1]);
    }
  }
  return m_pInstance.get();
}

}  // namespace velkor
