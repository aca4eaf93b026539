#pragma once

#include <memory>
#include <vector>

#include "core/data/instance.h"
#include "gui/widgets/propertylist.h"

class CData;

namespace velkor {

// The list in which the user types one case to classify: a row per
// attribute of the training set, with a free text for a continuous attribute
// and a choice of the attribute's values for any other. Row i stands for
// attribute i.
class CAttListBox : public CPropertyList {
  Q_OBJECT

 public:
  explicit CAttListBox(QWidget* pParent = nullptr);

  // Rebuilds the rows, empty, for the attributes of the data set (none for
  // null); the values typed so far are lost. The rows keep what they need,
  // so the data set may go once the list has been given another or null.
  void SetData(const CData* pData);
  // Builds the case from the rows: an empty row leaves its value unknown, a
  // text row gives the number its text starts with (0 when none), a choice
  // row gives the value chosen, by its place in the attribute's list. The
  // case stays the list's until the next call.
  const CInstance* GetInstance();

 private:
  std::vector<std::unique_ptr<CPropertyItem>> m_items;  // one per row
  const CData* m_pData = nullptr;
  std::unique_ptr<CInstance> m_pInstance;
};

}  // namespace velkor
