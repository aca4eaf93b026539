#pragma once

#include <QSize>

#include "gui/platform/dialog.h"

class CBayesData;
class CDrawInfo;

namespace likelor {

// The floating legend of the visualizer: a colour square and the name of
// every class, in a small topmost tool window that sizes itself to the
// names. Hidden until the dialog shows it.
class CLegendDlg : public CDialog {
  Q_OBJECT

 public:
  explicit CLegendDlg(QWidget* pParent = nullptr);

  // Neither is owned; both must outlive the window.
  void Init(CBayesData* pData, CDrawInfo* pDrawInfo);
  // The size the legend takes for its names: the widest + 50 across, 5 +
  // 15 per class + 35 down.
  QSize GetLegendSize() const;

 protected:
  void paintEvent(QPaintEvent* pEvent) override;

 private:
  CBayesData* m_pData = nullptr;
  CDrawInfo* m_pDrawInfo = nullptr;
};

}  // namespace likelor
