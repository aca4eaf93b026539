/*
 * Builds a report-style list on QTreeWidget. Top-level items are rows, and the header item holds
 * the column headings and their alignments; inserting or deleting a column shifts texts one place.
 * Style bits in m_nStyle control check boxes, hot tracking, full-row focus, movable headers and
 * grid lines, and SetExtendedStyle reapplies them to existing rows. With grid lines the delegate
 * adds one pixel to each row, and drawRow paints the line there. drawRow draws a row itself or
 * hands it to the virtual DrawItem.
 */
#include "gui/platform/listctrl.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <algorithm>
#include <vector>

#include "gui/platform/imagelist.h"
#include "gui/platform/qtgeometry.h"
#include "gui/platform/qttext.h"

namespace {

// Column 0's user role holds the row's image index, so the icon can be rebuilt whenever the image
// list changes.
constexpr int kImageRole = Qt::UserRole;
constexpr int kImageSize = 16;
constexpr int kGridLineWidth = 1;

// Rows as tall as their contents, and with grid lines one pixel more for the
// line under them: the line never covers what the row shows (an underscore
// sits on a row's last pixel).
class CRowDelegate : public QStyledItemDelegate {
 public:
  explicit CRowDelegate(CListCtrl* pList) : QStyledItemDelegate(pList), m_pList(pList) {}

  // E.g. with GridLines a 17-pixel hint becomes 18. drawRow then gives the contents the top 17
  // pixels and draws the line on the last.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if ((m_pList->GetExtendedStyle() & CListCtrl::GridLines) != 0) {
      size.rheight() += kGridLineWidth;
    }
    return size;
  }

 private:
  const CListCtrl* m_pList;
};

// Headings too wide for their columns end in an ellipsis, whatever their
// alignment; the style would draw them whole and clip them at the side they
// are aligned away from, the start of a right-aligned one.
class CListHeader : public QHeaderView {
 public:
  explicit CListHeader(QWidget* pParent) : QHeaderView(Qt::Horizontal, pParent) {
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  }

 protected:
  void initStyleOptionForIndex(QStyleOptionHeader* pOption, int nSection) const override {
    QHeaderView::initStyleOptionForIndex(pOption, nSection);
    // A copy gets the section's rectangle in viewport coordinates, from its position, size and the
    // viewport height, so that the style can report how wide the label area is.
    QStyleOptionHeader section = *pOption;
    section.rect =
        QRect(sectionViewportPosition(nSection), 0, sectionSize(nSection), viewport()->height());
    const QRect rcLabel = style()->subElementRect(QStyle::SE_HeaderLabel, &section, this);
    // The style then receives a heading that already fits, ending in an ellipsis when it is too
    // long.
    pOption->text = pOption->fontMetrics.elidedText(pOption->text, Qt::ElideRight, rcLabel.width());
  }
};

}  // namespace

CListCtrl::CListCtrl(QWidget* pParent) : QTreeWidget(pParent) {
  setHeader(new CListHeader(this));
  setItemDelegate(new CRowDelegate(this));
  setColumnCount(0);
  setRootIsDecorated(false);
  setItemsExpandable(false);
  // Uniform heights let Qt size every row from one; FitColumns counts on the same thing by
  // multiplying the first row's height.
  setUniformRowHeights(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setIconSize(QSize(kImageSize, kImageSize));
  header()->setStretchLastSection(false);
  header()->setSectionsMovable(false);
  connect(this, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* pItem) { emit rowClicked(indexOfTopLevelItem(pItem)); });
}

void CListCtrl::SetExtendedStyle(unsigned nStyle) {
  m_nStyle = nStyle;
  // Hovering needs mouse tracking on the viewport, which is on only with OneClickActivate. Turning
  // it off also clears the hot row, so no underline or hand cursor stays behind.
  const bool bHot = (nStyle & OneClickActivate) != 0;
  viewport()->setMouseTracking(bHot);
  if (!bHot) {
    SetHotItem(-1);
  }
  setAllColumnsShowFocus((nStyle & FullRowSelect) != 0);
  header()->setSectionsMovable((nStyle & HeaderDragDrop) != 0);
  // Check boxes are reapplied to existing rows, because otherwise ApplyCheckBox runs only when a
  // row is inserted.
  for (int nItem = 0; nItem < topLevelItemCount(); ++nItem) {
    ApplyCheckBox(topLevelItem(nItem));
  }
  // A relayout is needed because GridLines changes the row height the delegate reports.
  doItemsLayout();
  viewport()->update();
}

int CListCtrl::InsertColumn(int nCol, const std::string& strHeading, ColumnAlign align,
                            int nWidth) {
  const int nCount = columnCount();
  // The position is clamped to 0..count, so -1 inserts first and a large index appends; the index
  // actually used is returned.
  const int nAt = std::clamp(nCol, 0, nCount);
  QTreeWidgetItem* pHeader = headerItem();
  setColumnCount(nCount + 1);
  // Copies go from the end down to nAt, so nothing is overwritten before it has been copied. E.g.
  // inserting at 1 among 3 columns copies 2→3 and then 1→2.
  for (int i = nCount; i > nAt; --i) {
    pHeader->setText(i, pHeader->text(i - 1));
    pHeader->setData(i, Qt::TextAlignmentRole, pHeader->data(i - 1, Qt::TextAlignmentRole));
    setColumnWidth(i, columnWidth(i - 1));
    for (int nItem = 0; nItem < topLevelItemCount(); ++nItem) {
      topLevelItem(nItem)->setText(i, topLevelItem(nItem)->text(i - 1));
    }
  }
  pHeader->setText(nAt, ToQString(strHeading));
  const Qt::Alignment alignment = align == ColumnAlign::Center  ? Qt::AlignHCenter
                                  : align == ColumnAlign::Right ? Qt::AlignRight
                                                                : Qt::AlignLeft;
  pHeader->setData(nAt, Qt::TextAlignmentRole,
                   QVariant::fromValue(static_cast<int>(alignment | Qt::AlignVCenter)));
  setColumnWidth(nAt, nWidth);
  for (int nItem = 0; nItem < topLevelItemCount(); ++nItem) {
    topLevelItem(nItem)->setText(nAt, QString());
  }
  return nAt;
}

bool CListCtrl::DeleteColumn(int nCol) {
  const int nCount = columnCount();
  if (nCol < 0 || nCol >= nCount) {
    return false;
  }
  QTreeWidgetItem* pHeader = headerItem();
  // Everything right of nCol moves one place left, overwriting nCol first; the last column, now a
  // copy, is then dropped.
  for (int i = nCol; i + 1 < nCount; ++i) {
    pHeader->setText(i, pHeader->text(i + 1));
    pHeader->setData(i, Qt::TextAlignmentRole, pHeader->data(i + 1, Qt::TextAlignmentRole));
    setColumnWidth(i, columnWidth(i + 1));
    for (int nItem = 0; nItem < topLevelItemCount(); ++nItem) {
      QTreeWidgetItem* pItem = topLevelItem(nItem);
      pItem->setText(i, pItem->text(i + 1));
      pItem->setTextAlignment(i, Qt::Alignment(pItem->textAlignment(i + 1)));
    }
  }
  setColumnCount(nCount - 1);
  return true;
}

int CListCtrl::GetColumnCount() const {
  return columnCount();
}

int CListCtrl::GetColumnWidth(int nCol) const {
  return columnWidth(nCol);
}

void CListCtrl::SetColumnWidth(int nCol, int nWidth) {
  setColumnWidth(nCol, nWidth);
}

int CListCtrl::GetClientWidth() const {
  return contentsRect().width();
}

void CListCtrl::FitColumns(std::span<const double> shares) {
  const QRect rcClient = contentsRect();
  const int nRows = topLevelItemCount();
  const int nRowsHeight = nRows > 0 ? nRows * sizeHintForRow(0) : 0;
  const int nHeaderHeight = header()->isHidden() ? 0 : header()->sizeHint().height();
  // A vertical scroll bar is expected when the rows are taller than the client area below the
  // header. Its width is kept out of the columns.
  const int nScrollBar = nRowsHeight > rcClient.height() - nHeaderHeight
                             ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this)
                             : 0;
  const int nWidth = rcClient.width() - nScrollBar;
  // Only columns that exist and have a share are fitted; the rest keep their widths.
  const int nCount = std::min(static_cast<int>(shares.size()), columnCount());
  if (nCount == 0) {
    return;
  }
  std::vector<int> widths;
  for (int nCol = 0; nCol < nCount; ++nCol) {
    // Each width truncates nWidth × share; e.g. 300 pixels with shares 0.5 and 0.5 gives 150 and
    // 150.
    widths.push_back(static_cast<int>(nWidth * shares[static_cast<size_t>(nCol)]));
  }
  const int nWidest =
      static_cast<int>(std::max_element(widths.begin(), widths.end()) - widths.begin());
  // The widest column lends room. Its spare is what it has beyond its heading's size hint, and
  // this can be negative, in which case it lends nothing.
  int nSpare = widths[static_cast<size_t>(nWidest)] - header()->sectionSizeHint(nWidest);
  for (int nCol = 0; nCol < nCount; ++nCol) {
    const int nLacking = header()->sectionSizeHint(nCol) - widths[static_cast<size_t>(nCol)];
    // A column narrower than its heading gets what it lacks, but no more than the spare left. E.g.
    // widths 200 and 50 with hints 80 and 70: the spare is 120, column 1 lacks 20, so the widths
    // become 180 and 70 and the spare drops to 100.
    const int nGiven = nCol == nWidest ? 0 : std::clamp(nLacking, 0, std::max(nSpare, 0));
    widths[static_cast<size_t>(nCol)] += nGiven;
    widths[static_cast<size_t>(nWidest)] -= nGiven;
    nSpare -= nGiven;
  }
  for (int nCol = 0; nCol < nCount; ++nCol) {
    setColumnWidth(nCol, widths[static_cast<size_t>(nCol)]);
  }
}

int CListCtrl::InsertItem(int nItem, const std::string& strText, int nImage) {
  auto* pItem = new QTreeWidgetItem;
  pItem->setText(0, ToQString(strText));
  // The index is stored even without an image list, so that SetImageList can apply it later.
  pItem->setData(0, kImageRole, nImage);
  for (int nCol = 0; nCol < columnCount(); ++nCol) {
    // Cells take their column's alignment from the header item once, at insertion.
    pItem->setTextAlignment(nCol, ColumnAlignment(nCol));
  }
  const int nAt = std::clamp(nItem, 0, topLevelItemCount());
  insertTopLevelItem(nAt, pItem);
  ApplyCheckBox(pItem);
  ApplyImage(pItem);
  return nAt;
}

bool CListCtrl::SetItemText(int nItem, int nSubItem, const std::string& strText) {
  QTreeWidgetItem* pItem = topLevelItem(nItem);
  if (pItem == nullptr || nSubItem < 0 || nSubItem >= columnCount()) {
    return false;
  }
  pItem->setText(nSubItem, ToQString(strText));
  return true;
}

std::string CListCtrl::GetItemText(int nItem, int nSubItem) const {
  const QTreeWidgetItem* pItem = topLevelItem(nItem);
  return pItem != nullptr ? FromQString(pItem->text(nSubItem)) : std::string();
}

bool CListCtrl::DeleteItem(int nItem) {
  // takeTopLevelItem gives nullptr for a row out of range, and deleting nullptr does nothing. The
  // result reports whether the row existed.
  QTreeWidgetItem* pItem = takeTopLevelItem(nItem);
  delete pItem;
  return pItem != nullptr;
}

void CListCtrl::DeleteAllItems() {
  clear();
}

int CListCtrl::GetItemCount() const {
  return topLevelItemCount();
}

void CListCtrl::SetCheck(int nItem, bool bChecked) {
  if (QTreeWidgetItem* pItem = topLevelItem(nItem)) {
    pItem->setCheckState(0, bChecked ? Qt::Checked : Qt::Unchecked);
  }
}

bool CListCtrl::GetCheck(int nItem) const {
  const QTreeWidgetItem* pItem = topLevelItem(nItem);
  return pItem != nullptr && pItem->checkState(0) == Qt::Checked;
}

void CListCtrl::SetImageList(const CImageList* pImages) {
  m_pImages = pImages;
  for (int nItem = 0; nItem < topLevelItemCount(); ++nItem) {
    ApplyImage(topLevelItem(nItem));
  }
}

int CListCtrl::GetSelectedItem() const {
  const QList<QTreeWidgetItem*> selected = selectedItems();
  return selected.isEmpty() ? -1 : indexOfTopLevelItem(selected.constFirst());
}

void CListCtrl::SelectItem(int nItem) {
  setCurrentItem(topLevelItem(nItem));
}

void CListCtrl::SetOwnerDrawFixed(bool bOwnerDraw) {
  m_bOwnerDraw = bOwnerDraw;
  viewport()->update();
}

void CListCtrl::DrawItem(QPainter&, const DrawItemInfo&) const {}

void CListCtrl::drawRow(QPainter* pPainter, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const {
  const QRect rect = option.rect;
  const bool bGrid = (m_nStyle & GridLines) != 0;
  // The row's contents stay above its grid line.
  QStyleOptionViewItem contents = option;
  // The contents lose the grid line's pixel, so neither owner drawing nor the style paints over
  // the line.
  contents.rect.setHeight(rect.height() - (bGrid ? kGridLineWidth : 0));
  const unsigned nHotUnderlined = OneClickActivate | UnderlineHot;
  // The hot row is underlined only when both OneClickActivate and UnderlineHot are set.
  if ((m_nStyle & nHotUnderlined) == nHotUnderlined && index.row() == m_nHotItem) {
    contents.font.setUnderline(true);
  }
  if (m_bOwnerDraw) {
    DrawItemInfo info;
    info.nItem = index.row();
    info.rcItem = FromQRect(contents.rect);
    info.bSelected = (option.state & QStyle::State_Selected) != 0;
    info.bFocused = (option.state & QStyle::State_HasFocus) != 0;
    info.bDisabled = !isEnabled();
    // The painter is prepared as in CListBox: the list's font, a pen in the text colour and an
    // opaque base-coloured background, restored afterwards.
    pPainter->save();
    pPainter->setFont(font());
    pPainter->setPen(palette().color(QPalette::Text));
    pPainter->setBackgroundMode(Qt::OpaqueMode);
    pPainter->setBackground(palette().color(QPalette::Base));
    DrawItem(*pPainter, info);
    pPainter->restore();
  } else {
    QTreeWidget::drawRow(pPainter, contents, index);
  }
  if (!bGrid) {
    return;
  }
  pPainter->save();
  pPainter->setPen(palette().color(QPalette::Midlight));
  const int nBottom = rect.y() + rect.height() - 1;
  pPainter->drawLine(rect.x(), nBottom, rect.x() + rect.width(), nBottom);
  for (int nCol = 0; nCol < columnCount(); ++nCol) {
    // Each vertical line sits on its column's last pixel; e.g. a column at 0 that is 100 wide gets
    // its line at x 99.
    const int x = columnViewportPosition(nCol) + columnWidth(nCol) - 1;
    pPainter->drawLine(x, rect.y(), x, nBottom);
  }
  pPainter->restore();
}

void CListCtrl::mouseMoveEvent(QMouseEvent* pEvent) {
  QTreeWidget::mouseMoveEvent(pEvent);
  if ((m_nStyle & OneClickActivate) != 0) {
    // A point below the rows gives an invalid index, and its row -1 clears the hot row.
    SetHotItem(indexAt(pEvent->position().toPoint()).row());
  }
}

bool CListCtrl::viewportEvent(QEvent* pEvent) {
  // Leaving the viewport produces no move event, so the hot row is cleared here.
  if (pEvent->type() == QEvent::Leave) {
    SetHotItem(-1);
  }
  return QTreeWidget::viewportEvent(pEvent);
}

void CListCtrl::SetHotItem(int nItem) {
  if (nItem == m_nHotItem) {
    return;
  }
  m_nHotItem = nItem;
  if (nItem >= 0) {
    viewport()->setCursor(Qt::PointingHandCursor);
  } else {
    viewport()->unsetCursor();
  }
  viewport()->update();
}

void CListCtrl::ApplyCheckBox(QTreeWidgetItem* pItem) const {
  if ((m_nStyle & CheckBoxes) != 0) {
    pItem->setFlags(pItem->flags() | Qt::ItemIsUserCheckable);
    // An existing check state is kept; only a row without one starts unchecked.
    if (pItem->data(0, Qt::CheckStateRole).isNull()) {
      pItem->setCheckState(0, Qt::Unchecked);
    }
  } else {
    pItem->setFlags(pItem->flags() & ~Qt::ItemIsUserCheckable);
    // Clearing the check state itself, and not only the flag, removes the box from display.
    pItem->setData(0, Qt::CheckStateRole, QVariant());
  }
}

void CListCtrl::ApplyImage(QTreeWidgetItem* pItem) const {
  const int nImage = pItem->data(0, kImageRole).toInt();
  pItem->setIcon(0, m_pImages != nullptr ? m_pImages->GetIcon(nImage) : QIcon());
}

Qt::Alignment CListCtrl::ColumnAlignment(int nCol) const {
  return Qt::Alignment(headerItem()->data(nCol, Qt::TextAlignmentRole).toInt());
}
