/*
 * Adds one-line text controls eight dialog units tall: plain labels and figure fields.
 */
#include "client/dialoglabel.h"

#include <QLabel>

#include "gui/platform/dialogunits.h"
#include "gui/platform/figurelabel.h"

namespace velkor {

QLabel* AddLabel(QWidget* pParent, int nID, int x, int y, int cx, const char* pszText) {
  return AddControl<QLabel>(pParent, nID, x, y, cx, 8, QString::fromUtf8(pszText));
}

QLabel* AddFigure(QWidget* pParent, int nID, int x, int y, int cx, const char* pszText) {
  // The figure field takes its alignment when created and its text afterwards.
  auto* pFigure = AddControl<CFigureLabel>(pParent, nID, x, y, cx, 8, Qt::AlignLeft);
  pFigure->setText(QString::fromUtf8(pszText));
  return pFigure;
}

}  // namespace velkor
