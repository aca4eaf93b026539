/*
 * Builds CListBox on QListWidget with single selection and no editing. Row data pointers are kept
 * as integers in each item's user role. Owner drawing installs a delegate that passes painting and
 * row height to the virtual DrawItem and MeasureItem. The mouse and key handlers raise selChange
 * only for choices the user makes.
 */
#include "gui/platform/listbox.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include "gui/platform/qtgeometry.h"
#include "gui/platform/qttext.h"

// Hands the painting and sizing of rows to the list's virtual functions.
class CListBox::OwnerDrawDelegate : public QStyledItemDelegate {
 public:
  explicit OwnerDrawDelegate(CListBox* pList) : QStyledItemDelegate(pList), m_pList(pList) {}

  void paint(QPainter* pPainter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    DrawItemInfo info;
    info.nItem = index.row();
    // The rectangle comes from GetItemRect, not option.rect, so DrawItem always gets the full
    // viewport width.
    info.rcItem = m_pList->GetItemRect(index.row());
    info.bSelected = (option.state & QStyle::State_Selected) != 0;
    info.bFocused = (option.state & QStyle::State_HasFocus) != 0;
    info.bDisabled = !m_pList->isEnabled();
    // Saving and restoring keeps DrawItem's changes to the painter from leaking into later rows.
    pPainter->save();
    pPainter->setFont(m_pList->font());
    pPainter->setPen(m_pList->palette().color(QPalette::Text));
    pPainter->setBackgroundMode(Qt::OpaqueMode);
    pPainter->setBackground(m_pList->palette().color(QPalette::Base));
    m_pList->DrawItem(*pPainter, info);
    pPainter->restore();
  }

  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override {
    return QSize(m_pList->viewport()->width(), m_pList->MeasureItem(index.row()));
  }

 private:
  CListBox* m_pList;
};

CListBox::CListBox(QWidget* pParent) : QListWidget(pParent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

int CListBox::AddString(const std::string& strText) {
  addItem(ToQString(strText));
  return count() - 1;
}

int CListBox::GetCount() const {
  return count();
}

void CListBox::ResetContent() {
  clear();
}

std::string CListBox::GetText(int nItem) const {
  const QListWidgetItem* pItem = item(nItem);
  return pItem != nullptr ? FromQString(pItem->text()) : std::string();
}

int CListBox::GetCurSel() const {
  const QList<QListWidgetItem*> selected = selectedItems();
  return selected.isEmpty() ? -1 : row(selected.constFirst());
}

void CListBox::SetCurSel(int nItem) {
  setCurrentRow(nItem);
}

void CListBox::SetItemDataPtr(int nItem, void* pData) {
  if (QListWidgetItem* pItem = item(nItem)) {
    // The pointer is stored as quintptr so that QVariant can hold it; the list only hands it back
    // and never dereferences it.
    pItem->setData(Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(pData)));
  }
}

void* CListBox::GetItemDataPtr(int nItem) const {
  const QListWidgetItem* pItem = item(nItem);
  return pItem != nullptr ? reinterpret_cast<void*>(pItem->data(Qt::UserRole).value<quintptr>())
                          : nullptr;
}

CRect CListBox::GetItemRect(int nItem) const {
  const QListWidgetItem* pItem = item(nItem);
  if (pItem == nullptr) {
    return CRect();
  }
  const QRect rect = visualItemRect(pItem);
  // The row runs from x 0 to the viewport width, and its bottom is y plus height; e.g. a 30-pixel
  // row at y 0 gives (0, 0, width, 30).
  return CRect(0, rect.y(), viewport()->width(), rect.y() + rect.height());
}

int CListBox::ItemFromPoint(CPoint point) const {
  if (count() == 0) {
    return -1;
  }
  if (const QListWidgetItem* pItem = itemAt(ToQPoint(point))) {
    return row(pItem);
  }
  // A point that misses every row is either above the first row, giving row 0, or below the last,
  // giving the last row.
  return point.y < GetItemRect(0).top ? 0 : count() - 1;
}

void CListBox::EnableOwnerDraw() {
  if (m_pOwnerDraw == nullptr) {
    // The delegate is created once; later calls keep the one already set.
    m_pOwnerDraw = new OwnerDrawDelegate(this);
    setItemDelegate(m_pOwnerDraw);
  }
}

void CListBox::DrawItem(QPainter&, const DrawItemInfo&) const {}

int CListBox::MeasureItem(int) const {
  return fontMetrics().height() + 2;
}

void CListBox::mousePressEvent(QMouseEvent* pEvent) {
  QListWidget::mousePressEvent(pEvent);
  // Checked after the base handler has moved the selection, so the signal carries the new row. A
  // click on the already selected row also emits, while a click on empty space does not.
  if (pEvent->button() == Qt::LeftButton && itemAt(pEvent->position().toPoint()) != nullptr) {
    emit selChange(GetCurSel());
  }
}

void CListBox::keyPressEvent(QKeyEvent* pEvent) {
  // Comparing before and after the base handler means a key that leaves the selection where it
  // was, such as Down on the last row, raises nothing.
  const int nBefore = GetCurSel();
  QListWidget::keyPressEvent(pEvent);
  if (GetCurSel() != nBefore) {
    emit selChange(GetCurSel());
  }
}
