#pragma once

#include <QTreeWidget>
#include <span>
#include <string>

#include "gui/platform/drawiteminfo.h"

class CImageList;

// A list view in report style: columns with headings, rows of texts, an
// optional check box and image in the first column, one selected row.
// Owner-drawn rows (SetOwnerDrawFixed) are painted whole by DrawItem.
class CListCtrl : public QTreeWidget {
  Q_OBJECT

 public:
  // Extended styles, combined with |.
  enum ExtendedStyle : unsigned {
    GridLines = 1,       // lines between rows and columns
    CheckBoxes = 2,      // a check box in front of every row
    FullRowSelect = 4,   // the focus frame spans the whole row
    HeaderDragDrop = 8,  // the user may drag columns into another order
    // The row under the mouse is hot: the mouse shows a hand over it, as one
    // click acts on a row.
    OneClickActivate = 16,
    UnderlineHot = 32,  // with OneClickActivate, the hot row's texts are underlined
  };
  enum class ColumnAlign { Left, Center, Right };

  explicit CListCtrl(QWidget* pParent = nullptr);

  void SetExtendedStyle(unsigned nStyle);
  unsigned GetExtendedStyle() const { return m_nStyle; }
  // Inserts a column before nCol (at the end when nCol is past it); returns
  // its index.
  int InsertColumn(int nCol, const std::string& strHeading, ColumnAlign align = ColumnAlign::Left,
                   int nWidth = 60);
  // Removes the column; the columns after it move one place left.
  bool DeleteColumn(int nCol);
  int GetColumnCount() const;
  int GetColumnWidth(int nCol) const;
  void SetColumnWidth(int nCol, int nWidth);
  // Width of the area inside the list's border.
  int GetClientWidth() const;
  // Sizes the columns, with their rows in, to their shares of the width the
  // rows leave: the client width, less the vertical scroll bar's when the
  // rows do not fit the view, so no horizontal scroll bar comes of it. A
  // column too narrow for its heading takes what it lacks from the widest.
  void FitColumns(std::span<const double> shares);

  // Inserts a row before nItem (at the end when nItem is past it) with the
  // first column's text and image (-1 for none); returns its index.
  int InsertItem(int nItem, const std::string& strText, int nImage = -1);
  bool SetItemText(int nItem, int nSubItem, const std::string& strText);
  std::string GetItemText(int nItem, int nSubItem) const;
  bool DeleteItem(int nItem);
  void DeleteAllItems();
  int GetItemCount() const;
  void SetCheck(int nItem, bool bChecked);
  bool GetCheck(int nItem) const;
  // The images of the rows; the list does not own them.
  void SetImageList(const CImageList* pImages);
  // The selected row; -1 for none.
  int GetSelectedItem() const;
  void SelectItem(int nItem);
  void SetOwnerDrawFixed(bool bOwnerDraw);

 signals:
  // A click released on a row, also on the row already selected.
  void rowClicked(int nItem);

 protected:
  // Paints one whole row of an owner-drawn list; the default paints nothing.
  virtual void DrawItem(QPainter& painter, const DrawItemInfo& info) const;
  void drawRow(QPainter* pPainter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
  void mouseMoveEvent(QMouseEvent* pEvent) override;
  bool viewportEvent(QEvent* pEvent) override;

 private:
  void ApplyCheckBox(QTreeWidgetItem* pItem) const;
  void ApplyImage(QTreeWidgetItem* pItem) const;
  Qt::Alignment ColumnAlignment(int nCol) const;
  void SetHotItem(int nItem);

  unsigned m_nStyle = 0;
  bool m_bOwnerDraw = false;
  const CImageList* m_pImages = nullptr;
  int m_nHotItem = -1;  // the row under the mouse, when rows are hot
};
