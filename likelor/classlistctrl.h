#pragma once

#include "gui/platform/listctrl.h"

class CDrawInfo;

namespace likelor {

// The visualizer's list of classes: each row a colour box in the class's
// colour, the class name and the count column, never highlighted. The row
// index is the class index.
class CClassListCtrl : public CListCtrl {
  Q_OBJECT

 public:
  explicit CClassListCtrl(QWidget* pParent = nullptr);

  // The settings that give the colours; not owned.
  void SetDrawInfo(CDrawInfo* pDrawInfo) { m_pDrawInfo = pDrawInfo; }

 protected:
  void DrawItem(QPainter& dc, const DrawItemInfo& info) const override;

 private:
  CDrawInfo* m_pDrawInfo = nullptr;
};

}  // namespace likelor
