#pragma once

#include <Qt>
#include <initializer_list>
#include <vector>

#include "core/platform/rect.h"
#include "gui/platform/listctrl.h"

class CFigureLabel;
class QLabel;
class QWidget;

namespace dendrix {

// Controls of the visualizer's dialogs and pages, placed in dialog units.

// The look of the summary lists whose rows open Node Details at one click.
constexpr unsigned kLeafListStyle = CListCtrl::GridLines | CListCtrl::HeaderDragDrop |
                                    CListCtrl::OneClickActivate | CListCtrl::UnderlineHot;

// One row of figures: its top in dialog units, its label and its figure's id.
struct FigureRow {
  int nTop;
  const char* pszLabel;
  int nID;
};

// Rows of figures, 10 dialog units high, across a group box that spans cx
// dialog units from x: each label right-aligned and ending where the widest
// label ends, and its figure after it, up to the group's far side, as wide
// as the labels leave it. Returns the figures in row order.
std::vector<CFigureLabel*> AddFigureRows(QWidget* pParent, int x, int cx,
                                         std::initializer_list<FigureRow> rows);

// A static text, vertically centred; nID 0 gives it no id.
QLabel* AddStatic(QWidget* pParent, int nID, int x, int y, int cx, int cy, const char* pszText,
                  Qt::Alignment alignment = Qt::AlignLeft);

// Where a chart goes inside its black frame: the frame's rectangle in its
// parent, one pixel in from each side.
CRect GetChartRect(const QWidget& frame);

}  // namespace dendrix
