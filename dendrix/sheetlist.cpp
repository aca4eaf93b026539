/*
 * Owns the property sheets a window opens and their pages, grouped by page kind. The destructor
 * releases every sheet before any page, walking the kinds in order and each kind's pages in the
 * order they were added.
 */
#include "dendrix/sheetlist.h"

#include "gui/platform/propertypage.h"
#include "gui/platform/propertysheet.h"

namespace dendrix {

CSheetList::CSheetList(int nPageKinds) : m_pages(static_cast<size_t>(nPageKinds)) {}

CSheetList::~CSheetList() {
  for (auto& pSheet : m_sheets) {
    pSheet.reset();
  }
  for (auto& pages : m_pages) {
    for (auto& pPage : pages) {
      pPage.reset();
    }
  }
}

void CSheetList::AddSheet(std::unique_ptr<CPropertySheet> pSheet) {
  m_sheets.push_back(std::move(pSheet));
}

void CSheetList::AddPage(int nKind, std::unique_ptr<CPropertyPage> pPage) {
  // at() throws std::out_of_range for a kind outside the count given to the constructor.
  m_pages.at(static_cast<size_t>(nKind)).push_back(std::move(pPage));
}

CPropertySheet* CSheetList::GetSheet(int nSheet) const {
  return m_sheets.at(static_cast<size_t>(nSheet)).get();
}

}  // namespace dendrix
