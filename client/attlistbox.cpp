/*
 * Turns a data set's attributes into property rows whose items this list owns, and reads a case
 * back from those rows on demand.
 */
#include "client/attlistbox.h"

#include <string>

#include "core/data/data.h"
#include "core/platform/sinks.h"
#include "gui/widgets/caseitems.h"

namespace velkor {

CAttListBox::CAttListBox(QWidget* pParent) : CPropertyList(pParent) {}

void CAttListBox::SetData(const CData* pData) {
  m_pData = pData;
  // The rows leave the list before the items they point to are freed.
  ResetContent();
  m_items.clear();
  if (pData == nullptr) {
    return;
  }
  for (int a = 0; a < pData->NumAttributes(); ++a) {
    const std::string strName = pData->m_ppszAttName[a] != nullptr ? pData->m_ppszAttName[a] : "";
    const bool bNumber = pData->m_pAttType[a] == ATT_CONTINUOUS;
    std::vector<std::string> values;
    // A non-continuous attribute, ignored ones included, gets a choice row. Its value names are
    // read from index 1.
    if (!bNumber) {
      for (int v = 1; v <= pData->m_pnValueCount[a]; ++v) {
        const char* pszValue = pData->m_pppszValueName[a][v];
        values.emplace_back(pszValue != nullptr ? pszValue : "");
      }
    }
    auto pItem = MakeCaseItem(strName, bNumber, std::move(values));
    AddItem(pItem.get());
    m_items.push_back(std::move(pItem));
  }
}

const CInstance* CAttListBox::GetInstance() {
  VASSERT(m_pData != 0);
  const int nCount = static_cast<int>(m_items.size());
  // Replacing the previous case here ends the life of any pointer from an earlier call; SetData
  // leaves the case alone.
  m_pInstance = std::make_unique<CInstance>(nCount);
  for (int i = 0; i < nCount; ++i) {
    ReadCaseItem(*m_items[i], *m_pInstance, i);
  }
  return m_pInstance.get();
}

}  // namespace velkor
