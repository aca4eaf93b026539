#pragma once

#include <QFont>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "core/platform/colorref.h"
#include "gui/platform/listbox.h"
#include "gui/widgets/propertyitem.h"

class QComboBox;
class QLineEdit;
class QPushButton;

// How a property list draws its rows and places its editors; the defaults
// are those of the client's list. A colour left empty is the system's.
struct PropertyListStyle {
  int nRowHeight = 20;
  std::optional<COLORREF> crGrid;          // button face
  std::optional<COLORREF> crText;          // window text
  std::optional<COLORREF> crDisabledText;  // grey text
  bool bTransparentText = false;           // texts fill no background
  int nGridLineOffset = -1;                // the horizontal line at the row's bottom + this
  int nTextInset = 5;                      // texts start this far right of the row and divider
  int nComboRaise = 1;                     // the drop-down list starts this far above the row
  bool bComboBorder = false;
  int nEditInsetLeft = 2;
  int nEditInsetTop = 3;

  // The naive Bayes classifier's look: 18-pixel rows, grey lines on the rows'
  // bottom edges, black text without background, a bordered drop-down list
  // on the row's top and the edit box 1 pixel right of the divider and 2
  // below the row's top.
  static PropertyListStyle Classifier();
};

// A list of name and value rows with a divider between the columns that the
// user can drag. Clicking a row opens its editor over the value column: a
// drop-down list of choices (control 712), an edit box (713) or a "..." button
// (714) that opens a colour, font or file dialog. Every edit goes straight
// into the row's item; the owner reads the values from its items. The list
// never owns its items: removing rows (ResetContent) leaves them to the owner.
class CPropertyList : public CListBox {
  Q_OBJECT

 public:
  explicit CPropertyList(QWidget* pParent = nullptr);
  explicit CPropertyList(const PropertyListStyle& style, QWidget* pParent = nullptr);

  // Appends a row for the item; returns its index.
  int AddItem(CPropertyItem* pItem);
  // The item of a row; null for a row that does not exist.
  CPropertyItem* GetItem(int nRow) const;
  // x of the divider in client coordinates; 0 until the first row is painted.
  int GetDivider() const { return m_nDivider; }
  // The row whose value the editors show and change: the last one clicked.
  int GetCurrentRow() const { return m_nCurSel; }

  // The choices of an options text: everything before each "|"; text after
  // the last "|" is not a choice.
  static std::vector<std::string> SplitChoices(const std::string& strOptions);

 protected:
  void DrawItem(QPainter& painter, const DrawItemInfo& info) const override;
  int MeasureItem(int nItem) const override;
  void mousePressEvent(QMouseEvent* pEvent) override;
  void mouseMoveEvent(QMouseEvent* pEvent) override;
  void mouseReleaseEvent(QMouseEvent* pEvent) override;
  void keyPressEvent(QKeyEvent* pEvent) override;
  void paintEvent(QPaintEvent* pEvent) override;
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

 private:
  bool HasCurrentRow() const;
  bool InDividerZone(int x) const;
  int ConfineToList(int x) const;
  void OnSelChange();
  void ShowButton(CRect rect);
  void PlaceEditor(QWidget* pEditor, const CRect& rect);
  void OnComboSelChange(int nIndex);
  void OnEditChange(const QString& text);
  void OnButtonClick();
  void HideEditor(QWidget* pEditor);

  PropertyListStyle m_style;
  QComboBox* m_pCombo = nullptr;
  QLineEdit* m_pEdit = nullptr;
  QPushButton* m_pButton = nullptr;
  QFont m_buttonFont;
  int m_nCurSel = 1;
  mutable int m_nDivider = 0;  // placed by the first row painted
  int m_nLineTop = 0;
  int m_nLineBottom = 0;
  int m_nLineX = 0;
  bool m_bTracking = false;
};
