#pragma once

#include "gui/platform/listbox.h"

class CDrawInfo;

namespace tallyra {

// The histogram's list of classes, several selected at once: each row a
// colour box in the class's colour and the class name. The row index is the
// class index.
class CHistListBox : public CListBox {
  Q_OBJECT

 public:
  explicit CHistListBox(QWidget* pParent = nullptr);

  // The settings that give the colours; not owned.
  void SetDrawInfo(CDrawInfo* pDrawInfo) { m_pDrawInfo = pDrawInfo; }
  // The selected rows in order.
  std::vector<int> GetSelectedRows() const;

 protected:
  void DrawItem(QPainter& dc, const DrawItemInfo& info) const override;

 private:
  CDrawInfo* m_pDrawInfo = nullptr;
};

}  // namespace tallyra
