#include "dendrix/pagecontrols.h"

#include <QLabel>
#include <QString>

#include "gui/platform/dialogunits.h"
#include "gui/platform/qtgeometry.h"

namespace dendrix {

QLabel* AddStatic(QWidget* pParent, int nID, int x, int y, int cx, int cy, const char* pszText,
                  Qt::Alignment alignment) {
  auto* pLabel = AddControl<QLabel>(pParent, nID, x, y, cx, cy, QString::fromUtf8(pszText));
  pLabel->setAlignment(alignment | Qt::AlignVCenter);
  return pLabel;
}

CRect GetChartRect(const QWidget& frame) {
  CRect rect = FromQRect(frame.geometry());
  rect.DeflateRect(1, 1);
  return rect;
}

}  // namespace dendrix
