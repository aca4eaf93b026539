#pragma once

#include <QListWidget>
#include <string>

#include "core/platform/point.h"
#include "core/platform/rect.h"
#include "gui/platform/drawiteminfo.h"

// A list box: rows of text, each with a data pointer that the list never
// owns. An owner-drawn list (EnableOwnerDraw) paints every row itself through
// DrawItem, at the height MeasureItem gives, and shows no selection of its own.
class CListBox : public QListWidget {
  Q_OBJECT

 public:
  explicit CListBox(QWidget* pParent = nullptr);

  // Appends a row; returns its index.
  int AddString(const std::string& strText);
  int GetCount() const;
  // Removes every row (not what their data pointers point to).
  void ResetContent();
  std::string GetText(int nItem) const;
  // The selected row; -1 for none.
  int GetCurSel() const;
  void SetCurSel(int nItem);
  void SetItemDataPtr(int nItem, void* pData);
  void* GetItemDataPtr(int nItem) const;
  // The row's rectangle in the client area, as wide as the client area;
  // empty for a row that does not exist.
  CRect GetItemRect(int nItem) const;
  // The row at a point of the client area; the last row for a point below
  // the rows; -1 for an empty list.
  int ItemFromPoint(CPoint point) const;

 signals:
  // The user chose a row: a click on a row, also on the one already
  // selected, or a key that moved the selection. SetCurSel raises none.
  void selChange(int nItem);

 protected:
  // Makes the list owner-drawn for good; subclasses call it once they are built.
  void EnableOwnerDraw();
  // Paints one row of an owner-drawn list. The painter has the list's font,
  // its text colour as pen and an opaque background of its base colour; it is
  // restored afterwards. The default paints nothing.
  virtual void DrawItem(QPainter& painter, const DrawItemInfo& info) const;
  // The height of a row of an owner-drawn list; the default is the font's
  // line height plus 2.
  virtual int MeasureItem(int nItem) const;
  void mousePressEvent(QMouseEvent* pEvent) override;
  void keyPressEvent(QKeyEvent* pEvent) override;

 private:
  class OwnerDrawDelegate;
  friend class OwnerDrawDelegate;

  OwnerDrawDelegate* m_pOwnerDraw = nullptr;
};
