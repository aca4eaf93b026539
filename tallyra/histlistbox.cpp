/*
 * Draws each row of the multi-selection class list itself: the row background in the palette's
 * highlight or base colour, an inset box filled with the class brush from the shared drawing
 * settings, and the class name to its right in highlighted text when the row is selected. The
 * drawing settings must be set before any row paints; without them a row draws nothing.
 */
#include "tallyra/histlistbox.h"

#include <QPainter>

#include "core/naivebayes/drawinfo.h"
#include "core/platform/sinks.h"
#include "gui/platform/drawing.h"
#include "gui/platform/qtgeometry.h"
#include "gui/platform/qttext.h"
#include "gui/widgets/drawdescs.h"

namespace tallyra {

namespace {

// kBoxRight and kTextLeft are absolute x positions. With a row starting at x 0, the box runs from
// 0 to 20, shrinks by 3 on each side to 3 to 17, and the name starts at 25.
constexpr int kBoxRight = 20;
constexpr int kBoxInset = 3;
constexpr int kTextLeft = 25;

}  // namespace

CHistListBox::CHistListBox(QWidget* pParent) : CListBox(pParent) {
  setSelectionMode(QAbstractItemView::MultiSelection);
  EnableOwnerDraw();
}

std::vector<int> CHistListBox::GetSelectedRows() const {
  std::vector<int> rows;
  for (int nRow = 0; nRow < count(); ++nRow) {
    if (item(nRow)->isSelected()) {
      rows.push_back(nRow);
    }
  }
  return rows;
}

void CHistListBox::DrawItem(QPainter& dc, const DrawItemInfo& info) const {
  VASSERT(m_pDrawInfo != nullptr);
  if (m_pDrawInfo == nullptr) {
    return;
  }
  const CRect& rcItem = info.rcItem;
  const QPalette& colors = palette();
  FillSolidRect(dc, rcItem,
                FromQColor(colors.color(info.bSelected ? QPalette::Highlight : QPalette::Base)));
  CRect rcBox(rcItem.left, rcItem.top, kBoxRight, rcItem.bottom);
  rcBox.DeflateRect(kBoxInset, kBoxInset);
  dc.setBrush(MakeBrush(m_pDrawInfo->GetClassBrush(info.nItem)));
  DrawRectangle(dc, rcBox);
  if (info.bSelected) {
    dc.setPen(colors.color(QPalette::HighlightedText));
  }
  dc.setBackgroundMode(Qt::TransparentMode);
  // A name longer than the row ends in an ellipsis.
  DrawTextInRect(dc, CRect(kTextLeft, rcItem.top, rcItem.right, rcItem.bottom),
                 ToQString(GetText(info.nItem)),
                 TextFormat::SingleLine | TextFormat::VCenter | TextFormat::EndEllipsis);
}

}  // namespace tallyra
