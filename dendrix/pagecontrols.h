#pragma once

#include <Qt>

#include "core/platform/rect.h"
#include "gui/platform/listctrl.h"

class QLabel;
class QWidget;

namespace dendrix {

// Controls of the visualizer's dialogs and pages, placed in dialog units.

// The look of the summary lists whose rows open Node Details at one click.
constexpr unsigned kLeafListStyle = CListCtrl::GridLines | CListCtrl::HeaderDragDrop |
                                    CListCtrl::OneClickActivate | CListCtrl::UnderlineHot;

// A static text, vertically centred; nID 0 gives it no id.
QLabel* AddStatic(QWidget* pParent, int nID, int x, int y, int cx, int cy, const char* pszText,
                  Qt::Alignment alignment = Qt::AlignLeft);

// Where a chart goes inside its black frame: the frame's rectangle in its
// parent, one pixel in from each side.
CRect GetChartRect(const QWidget& frame);

}  // namespace dendrix
