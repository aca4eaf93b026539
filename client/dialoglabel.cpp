#include "client/dialoglabel.h"

#include <QLabel>

#include "gui/platform/dialogunits.h"

namespace velkor {

QLabel* AddLabel(QWidget* pParent, int nID, int x, int y, int cx, const char* pszText) {
  return AddControl<QLabel>(pParent, nID, x, y, cx, 8, QString::fromUtf8(pszText));
}

}  // namespace velkor
