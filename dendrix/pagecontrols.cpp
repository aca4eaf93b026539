/*
 * Helpers that place controls on the visualizer's pages in dialog units. One adds a vertically
 * centred static. Another adds rows of label-and-figure pairs, where every label gets the widest
 * label's width. The last gives a chart's rectangle inside its black frame. Each converts dialog
 * units to pixels before setting geometry, so the controls follow the dialog font.
 */
#include "dendrix/pagecontrols.h"

#include <QFontMetrics>
#include <QLabel>
#include <QString>
#include <algorithm>

#include "gui/platform/controls.h"
#include "gui/platform/dialogunits.h"
#include "gui/platform/figurelabel.h"
#include "gui/platform/qtgeometry.h"

namespace dendrix {

QLabel* AddStatic(QWidget* pParent, int nID, int x, int y, int cx, int cy, const char* pszText,
                  Qt::Alignment alignment) {
  auto* pLabel = AddControl<QLabel>(pParent, nID, x, y, cx, cy, QString::fromUtf8(pszText));
  // AlignVCenter is always OR'ed in, so the caller only chooses the horizontal part of the
  // alignment.
  pLabel->setAlignment(alignment | Qt::AlignVCenter);
  return pLabel;
}

std::vector<CFigureLabel*> AddFigureRows(QWidget* pParent, int x, int cx,
                                         std::initializer_list<FigureRow> rows) {
  // A dialog unit's room inside the group's frame, and two between a label
  // and its figure.
  const int nLeft = DialogUnitsToPixelsX(x + 1);
  const int nRight = DialogUnitsToPixelsX(x + cx - 1);
  const int nGap = DialogUnitsToPixelsX(2);
  const QFontMetrics metrics(pParent->font());
  int nLabels = 0;
  for (const FigureRow& row : rows) {
    // Labels are measured in the parent's font; the figures' column then starts at nLeft plus the
    // widest label plus the gap, for every row.
    nLabels = std::max(nLabels, metrics.horizontalAdvance(QString::fromUtf8(row.pszLabel)));
  }
  const int nFigures = nLeft + nLabels + nGap;
  std::vector<CFigureLabel*> figures;
  for (const FigureRow& row : rows) {
    const int nTop = DialogUnitsToPixelsY(row.nTop);
    // Both edges are converted and subtracted, rather than converting 10 units alone, so a row's
    // bottom rounds to the same pixel as a row starting 10 units lower.
    const int nHeight = DialogUnitsToPixelsY(row.nTop + 10) - nTop;
    auto* pLabel = new QLabel(QString::fromUtf8(row.pszLabel), pParent);
    pLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    pLabel->setGeometry(nLeft, nTop, nLabels, nHeight);
    auto* pFigure = new CFigureLabel(pParent);
    SetControlId(pFigure, row.nID);
    // Each figure stretches from the shared column start to the group's inner right edge.
    pFigure->setGeometry(nFigures, nTop, nRight - nFigures, nHeight);
    figures.push_back(pFigure);
  }
  return figures;
}

CRect GetChartRect(const QWidget& frame) {
  CRect rect = FromQRect(frame.geometry());
  rect.DeflateRect(1, 1);
  return rect;
}

}  // namespace dendrix
