#pragma once

#include <memory>
#include <vector>

class CPropertyPage;
class CPropertySheet;

namespace dendrix {

// The property sheets a window opened and the pages on them, all owned by
// that window. A sheet the user closes only hides: every sheet and page lives
// until the list is destroyed, which deletes the sheets first (closing those
// still open), then the pages, kind by kind in the order of their kinds, each
// in the order added. Pages keep pointers into the tree the window shows,
// which must outlive the list.
class CSheetList {
 public:
  explicit CSheetList(int nPageKinds);
  ~CSheetList();
  CSheetList(const CSheetList&) = delete;
  CSheetList& operator=(const CSheetList&) = delete;

  void AddSheet(std::unique_ptr<CPropertySheet> pSheet);
  void AddPage(int nKind, std::unique_ptr<CPropertyPage> pPage);
  int GetSheetCount() const { return static_cast<int>(m_sheets.size()); }
  CPropertySheet* GetSheet(int nSheet) const;

 private:
  std::vector<std::unique_ptr<CPropertySheet>> m_sheets;
  std::vector<std::vector<std::unique_ptr<CPropertyPage>>> m_pages;  // by kind
};

}  // namespace dendrix
