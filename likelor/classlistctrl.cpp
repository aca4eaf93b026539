/*
 * Owner-draws each row of the class list. The base palette colour fills the row, a box in the
 * class's colour from the drawing settings sits at its left, and the two column texts follow on
 * one line, ending in an ellipsis when they do not fit. SetDrawInfo must be called before the
 * first paint; until then every row is skipped.
 */
#include "likelor/classlistctrl.h"

#include <QPainter>

#include "core/naivebayes/drawinfo.h"
#include "core/platform/sinks.h"
#include "gui/platform/drawing.h"
#include "gui/platform/qtgeometry.h"
#include "gui/platform/qttext.h"
#include "gui/widgets/drawdescs.h"

namespace likelor {

namespace {

constexpr int kBoxWidth = 20;
constexpr int kBoxInset = 3;
constexpr int kTextLeft = 25;
constexpr int kTextGap = 3;

}  // namespace

CClassListCtrl::CClassListCtrl(QWidget* pParent) : CListCtrl(pParent) {
  // Fixed-height owner drawing means every row goes through DrawItem.
  SetOwnerDrawFixed(true);
}

void CClassListCtrl::DrawItem(QPainter& dc, const DrawItemInfo& info) const {
  VASSERT(m_pDrawInfo != nullptr);
  if (m_pDrawInfo == nullptr) {
    return;
  }
  const CRect& rcItem = info.rcItem;
  // The row is filled with the base colour whatever its state, so selected rows look like the
  // others.
  FillSolidRect(dc, rcItem, FromQColor(palette().color(QPalette::Base)));
  CRect rcBox(rcItem.left, rcItem.top, rcItem.left + kBoxWidth, rcItem.bottom);
  // The 20 px strip shrinks by 3 px on each side, leaving a 14 px wide square of the row height
  // minus 6.
  rcBox.DeflateRect(kBoxInset, kBoxInset);
  dc.setBrush(MakeBrush(m_pDrawInfo->GetClassBrush(info.nItem)));
  DrawRectangle(dc, rcBox);

  const TextFormat format = TextFormat::SingleLine | TextFormat::VCenter | TextFormat::WordEllipsis;
  const int nWidth0 = GetColumnWidth(0);
  // Column 1's text starts 3 px past the end of column 0.
  const int nLeft1 = rcItem.left + nWidth0 + kTextGap;
  // Column 0's text starts 25 px in, past the colour box.
  DrawTextInRect(dc, CRect(rcItem.left + kTextLeft, rcItem.top, nWidth0 - kTextGap, rcItem.bottom),
                 ToQString(GetItemText(info.nItem, 0)), format);
  DrawTextInRect(dc,
                 CRect(nLeft1, rcItem.top, nLeft1 + GetColumnWidth(1) - kTextGap, rcItem.bottom),
                 ToQString(GetItemText(info.nItem, 1)), format);
}

}  // namespace likelor
