/*
 * Implements an owner-drawn list of name and value rows whose value column is edited in place by
 * one shared combo box, line edit or "..." button. Each editor is created on first use and then
 * moved onto whichever row is opened. Clicks, and key presses that move the current row, call
 * OnSelChange, which picks the editor from the item's kind. The editors' signals then write
 * straight into the current row's item, and losing focus hides the combo box and the edit box.
 * Pressing near the divider starts a drag that paintEvent shows as an inverted line, and the
 * release sets the new divider.
 */
#include "gui/widgets/propertylist.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontDialog>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <algorithm>
#include <climits>
#include <string_view>

#include "core/platform/numbers.h"
#include "gui/platform/controls.h"
#include "gui/platform/drawing.h"
#include "gui/platform/drawtools.h"
#include "gui/platform/filedialog.h"
#include "gui/platform/modal.h"
#include "gui/platform/qtgeometry.h"
#include "gui/platform/qttext.h"

namespace {

// Identifiers given to the three editors through SetControlId.
constexpr int kComboID = 712;
constexpr int kEditID = 713;
constexpr int kButtonID = 714;
constexpr int kDividerZone = 5;  // either side of the divider
constexpr int kDragMargin = 10;  // the drag keeps this far from the list's sides
constexpr int kDropDepth = 100;  // height of a dropped choice list
constexpr int kButtonWidth = 25;
constexpr int kEditorBottomInset = 3;
constexpr int kTextTop = 3;
constexpr int kNameGap = 4;             // the name column ends this far before the divider
constexpr int kButtonFontHeight = -11;  // 8 points: a character height of 11 pixels
constexpr char kButtonFontFace[] = "MS Sans Serif";
constexpr char kFileFilter[] = "Gif Files (*.gif)|*.gif||";
constexpr char kFileTitle[] = "Select file";

// The number at the start of the text as the C library's atoi reads it
// (blanks, a sign, digits; 0 without digits), held within the int range.
int LeadingInt(std::string_view text) {
  // Works like atoi: "  -12abc" skips the blanks, takes the sign, reads 12 and gives -12. A sign
  // with no digits after it gives 0.
  size_t i = text.find_first_not_of(" \t\n\v\f\r");
  if (i == std::string_view::npos) {
    return 0;
  }
  const bool bNegative = text[i] == '-';
  if (text[i] == '-' || text[i] == '+') {
    ++i;
  }
  long long nValue = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // Capping each step at INT_MAX keeps the long long from overflowing on long digit runs:
    // "99999999999" gives 2147483647, and with a minus sign -2147483647.
    nValue = std::min<long long>(nValue * 10 + (text[i] - '0'), INT_MAX);
  }
  return static_cast<int>(bNegative ? -nValue : nValue);
}

// The number between two positions of the text; 0 when either is missing.
int NumberBetween(const std::string& strText, size_t nBegin, size_t nEnd) {
  // A missing position (npos), reversed positions or an end past the text all read as 0, so substr
  // is never called out of range.
  if (nBegin == std::string::npos || nEnd == std::string::npos || nBegin > nEnd ||
      nEnd > strText.size()) {
    return 0;
  }
  return LeadingInt(std::string_view(strText).substr(nBegin, nEnd - nBegin));
}

// A colour value as "RGB(r,g,b)" stores it; black for any text without "RGB".
COLORREF ParseColourValue(const std::string& strValue) {
  if (strValue.find("RGB") == std::string::npos) {
    return RGB(0, 0, 0);
  }
  // Reads red from index 4, the place just after a leading "RGB(". For "RGB(10,20,30)" the commas
  // are at 6 and 9 and the paren at 12, which gives 10, 20 and 30. A missing separator zeroes its
  // part and every later one, so "RGB(10,20)" gives (10, 0, 0).
  const size_t nFirstComma = strValue.find(',', 3);
  const size_t nSecondComma =
      nFirstComma == std::string::npos ? nFirstComma : strValue.find(',', nFirstComma + 1);
  const size_t nParen =
      nSecondComma == std::string::npos ? nSecondComma : strValue.find(')', nSecondComma + 1);
  // npos stays npos, so a missing separator reaches NumberBetween's guard instead of wrapping
  // around to 0.
  const auto After = [](size_t nPos) { return nPos == std::string::npos ? nPos : nPos + 1; };
  return RGB(NumberBetween(strValue, 4, nFirstComma),
             NumberBetween(strValue, After(nFirstComma), nSecondComma),
             NumberBetween(strValue, After(nSecondComma), nParen));
}

// Writes the same form ParseColourValue reads, so a colour picked in the dialog reads back
// unchanged when the dialog is next opened.
std::string FormatColourValue(const QColor& color) {
  return "RGB(" + FormatInt(color.red()) + "," + FormatInt(color.green()) + "," +
         FormatInt(color.blue()) + ")";
}

}  // namespace

PropertyListStyle PropertyListStyle::Classifier() {
  PropertyListStyle style;
  style.nRowHeight = 18;
  style.crGrid = RGB(155, 155, 155);
  style.crText = RGB(0, 0, 0);
  style.crDisabledText = RGB(155, 155, 155);
  style.bTransparentText = true;
  // A zero offset puts the grid line on rc.bottom itself, where the default -1 puts it a pixel
  // above.
  style.nGridLineOffset = 0;
  style.nTextInset = 3;
  style.nComboRaise = 0;
  style.bComboBorder = true;
  style.nEditInsetLeft = 1;
  style.nEditInsetTop = 2;
  return style;
}

CPropertyList::CPropertyList(QWidget* pParent) : CPropertyList(PropertyListStyle(), pParent) {}

CPropertyList::CPropertyList(const PropertyListStyle& style, QWidget* pParent)
    : CListBox(pParent),
      m_style(style),
      m_buttonFont(MakeFont(kButtonFontFace, kButtonFontHeight)) {
  // DrawItem paints the rows and MeasureItem sizes them. Mouse tracking delivers moves with no
  // button held, so the cursor can change over the divider.
  EnableOwnerDraw();
  viewport()->setMouseTracking(true);
}

int CPropertyList::AddItem(CPropertyItem* pItem) {
  // The row's text stays empty; the item pointer in the row data carries everything DrawItem and
  // the editors use.
  const int nRow = AddString("");
  SetItemDataPtr(nRow, pItem);
  return nRow;
}

CPropertyItem* CPropertyList::GetItem(int nRow) const {
  return static_cast<CPropertyItem*>(GetItemDataPtr(nRow));
}

std::vector<std::string> CPropertyList::SplitChoices(const std::string& strOptions) {
  std::vector<std::string> choices;
  size_t nStart = 0;
  // Only text that ends in "|" becomes a choice: "a|b||c" gives "a", "b" and "", and drops "c"; a
  // text without "|" gives no choices.
  for (size_t nBar = strOptions.find('|'); nBar != std::string::npos;
       nBar = strOptions.find('|', nStart)) {
    choices.push_back(strOptions.substr(nStart, nBar - nStart));
    nStart = nBar + 1;
  }
  return choices;
}

void CPropertyList::DrawItem(QPainter& painter, const DrawItemInfo& info) const {
  const CRect& rc = info.rcItem;
  // The divider is set lazily to half the width of the first row painted, and a drag later
  // replaces it; because DrawItem is const, the field is mutable.
  if (m_nDivider == 0) {
    m_nDivider = rc.Width() / 2;
  }
  const CPropertyItem* pItem = GetItem(info.nItem);
  if (pItem == nullptr) {
    return;
  }
  const QPalette& colours = palette();
  // Each style colour left empty falls back to the widget's palette: the button colour for the
  // grid, and window text or disabled window text for the text.
  const COLORREF crGrid = m_style.crGrid.value_or(FromQColor(colours.color(QPalette::Button)));
  const COLORREF crText =
      info.bDisabled ? m_style.crDisabledText.value_or(
                           FromQColor(colours.color(QPalette::Disabled, QPalette::WindowText)))
                     : m_style.crText.value_or(FromQColor(colours.color(QPalette::WindowText)));

  painter.setPen(MakePen(crGrid));
  DrawLine(painter, CPoint(m_nDivider, rc.top), CPoint(m_nDivider, rc.bottom));
  const int yGrid = rc.bottom + m_style.nGridLineOffset;
  DrawLine(painter, CPoint(rc.left, yGrid), CPoint(rc.right, yGrid));

  painter.setPen(ToQColor(crText));
  if (m_style.bTransparentText) {
    painter.setBackgroundMode(Qt::TransparentMode);
  }
  const TextFormat format = TextFormat::SingleLine | TextFormat::WordEllipsis;
  // The name column ends kNameGap before the divider. Both text rectangles sit kTextTop lower than
  // the row, bottom included, and WordEllipsis shortens text that does not fit.
  DrawTextInRect(painter,
                 CRect(rc.left + m_style.nTextInset, rc.top + kTextTop, m_nDivider - kNameGap,
                       rc.bottom + kTextTop),
                 ToQString(pItem->m_strName), format);
  DrawTextInRect(painter,
                 CRect(m_nDivider + m_style.nTextInset, rc.top + kTextTop, rc.right + kTextTop,
                       rc.bottom + kTextTop),
                 ToQString(pItem->m_strValue), format);
}

int CPropertyList::MeasureItem(int) const {
  return m_style.nRowHeight;
}

void CPropertyList::mousePressEvent(QMouseEvent* pEvent) {
  const int x = pEvent->position().toPoint().x();
  // A left press within 5 pixels of the divider starts a drag. Open editors are hidden so they do
  // not cover the line, which spans the whole viewport height.
  if (pEvent->button() == Qt::LeftButton && InDividerZone(x)) {
    viewport()->setCursor(Qt::SizeHorCursor);
    HideEditor(m_pCombo);
    HideEditor(m_pEdit);
    m_bTracking = true;
    m_nLineTop = 0;
    m_nLineBottom = viewport()->height();
    m_nLineX = ConfineToList(x);
    viewport()->update();
    return;
  }
  // Any other press cancels tracking and goes to the list as usual.
  m_bTracking = false;
  CListBox::mousePressEvent(pEvent);
}

void CPropertyList::mouseMoveEvent(QMouseEvent* pEvent) {
  const int x = pEvent->position().toPoint().x();
  if (m_bTracking) {
    m_nLineX = ConfineToList(x);
    viewport()->update();
    return;
  }
  if (InDividerZone(x)) {
    viewport()->setCursor(Qt::SizeHorCursor);
    return;
  }
  viewport()->unsetCursor();
  CListBox::mouseMoveEvent(pEvent);
}

void CPropertyList::mouseReleaseEvent(QMouseEvent* pEvent) {
  if (m_bTracking) {
    m_bTracking = false;
    // The release commits the line's last position, held inside the list, as the new divider, and
    // the rows repaint at the new split.
    m_nDivider = ConfineToList(pEvent->position().toPoint().x());
    viewport()->update();
    return;
  }
  const bool bLeft = pEvent->button() == Qt::LeftButton;
  if (bLeft) {
    // The row under the pointer becomes current before the base class handles the release, and
    // OnSelChange then opens its editor.
    m_nCurSel = ItemFromPoint(FromQPoint(pEvent->position().toPoint()));
  }
  CListBox::mouseReleaseEvent(pEvent);
  // Every click opens the clicked row's editor, also on the row already
  // selected.
  if (bLeft) {
    OnSelChange();
  }
}

void CPropertyList::keyPressEvent(QKeyEvent* pEvent) {
  const int nBefore = currentRow();
  CListBox::keyPressEvent(pEvent);
  // Only a key press that moves the list's current row reopens an editor.
  if (currentRow() != nBefore) {
    OnSelChange();
  }
}

void CPropertyList::paintEvent(QPaintEvent* pEvent) {
  CListBox::paintEvent(pEvent);
  if (m_bTracking) {
    QPainter painter(viewport());
    // NotDestination inverts the pixels under the line, so it shows on any background; it is drawn
    // over the rows, and only while tracking.
    painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    painter.setPen(MakePen(RGB(0, 0, 0)));
    DrawLine(painter, CPoint(m_nLineX, m_nLineTop), CPoint(m_nLineX, m_nLineBottom));
  }
}

bool CPropertyList::eventFilter(QObject* pWatched, QEvent* pEvent) {
  // Focus lost to a popup, such as the combo box's own drop-down list, is ignored; any other focus
  // loss hides the editor that lost it.
  if (pEvent->type() == QEvent::FocusOut &&
      static_cast<QFocusEvent*>(pEvent)->reason() != Qt::PopupFocusReason &&
      (pWatched == m_pCombo || pWatched == m_pEdit)) {
    HideEditor(static_cast<QWidget*>(pWatched));
    viewport()->update();
  }
  return CListBox::eventFilter(pWatched, pEvent);
}

bool CPropertyList::HasCurrentRow() const {
  // Every handler checks m_nCurSel against the row count before reading an item.
  return m_nCurSel >= 0 && m_nCurSel < GetCount();
}

bool CPropertyList::InDividerZone(int x) const {
  return x >= m_nDivider - kDividerZone && x <= m_nDivider + kDividerZone;
}

int CPropertyList::ConfineToList(int x) const {
  // The upper bound never drops below the lower one, so std::clamp never gets an inverted range: a
  // 15-pixel viewport gives max(10, 5) = 10, and every x clamps to 10.
  return std::clamp(x, kDragMargin, std::max(kDragMargin, viewport()->width() - kDragMargin));
}

void CPropertyList::OnSelChange() {
  if (!HasCurrentRow()) {
    return;
  }
  // The editor covers the row from the divider to the row's right edge.
  CRect rect = GetItemRect(m_nCurSel);
  rect.left = m_nDivider;
  const CPropertyItem* pItem = GetItem(m_nCurSel);
  // Only the button is hidden here; the combo box and edit box hide through eventFilter when they
  // lose focus.
  if (m_pButton != nullptr) {
    m_pButton->hide();
  }
  if (pItem == nullptr) {
    return;
  }
  switch (pItem->m_nKind) {
    case CPropertyItem::Choice: {
      if (m_pCombo == nullptr) {
        // Created once, with the list as parent, and reused for every choice row. activated fires
        // only on a user's choice, so setting the index below writes nothing into the item.
        m_pCombo = new QComboBox(this);
        SetControlId(m_pCombo, kComboID);
        m_pCombo->setFrame(m_style.bComboBorder);
        m_pCombo->installEventFilter(this);
        connect(m_pCombo, &QComboBox::activated, this, &CPropertyList::OnComboSelChange);
      }
      m_pCombo->clear();
      // Entry 0 is the empty choice, so choice k sits at index k, the numbering m_nChoice uses.
      m_pCombo->addItem(QString());
      const std::vector<std::string> choices =
          pItem->m_choices ? *pItem->m_choices : SplitChoices(pItem->m_strOptions);
      for (const std::string& strChoice : choices) {
        m_pCombo->addItem(ToQString(strChoice));
      }
      const CRect rcField(rect.left, rect.top - m_style.nComboRaise, rect.right, rect.bottom);
      PlaceEditor(m_pCombo, rcField);
      // Gives about 100 pixels of drop-down: 100 / 18 = 5 entries with the classifier style, and
      // never fewer than 1.
      m_pCombo->setMaxVisibleItems(std::max(1, kDropDepth / m_style.nRowHeight));
      // The entry chosen last, else the one that matches the value.
      const bool bChosen = pItem->m_nChoice >= 0 && pItem->m_nChoice < m_pCombo->count();
      // A stored index in range wins, so equal or empty texts keep the entry that was picked.
      // Otherwise a case-insensitive text match decides, and with no match (-1) the empty entry 0
      // is shown.
      const int nMatch =
          bChosen ? pItem->m_nChoice
                  : m_pCombo->findText(ToQString(pItem->m_strValue), Qt::MatchFixedString);
      m_pCombo->setCurrentIndex(std::max(nMatch, 0));
      m_pCombo->show();
      m_pCombo->setFocus(Qt::MouseFocusReason);
      break;
    }
    case CPropertyItem::Text: {
      if (m_pEdit == nullptr) {
        m_pEdit = new QLineEdit(this);
        SetControlId(m_pEdit, kEditID);
        m_pEdit->setFrame(false);
        m_pEdit->installEventFilter(this);
        connect(m_pEdit, &QLineEdit::textChanged, this, &CPropertyList::OnEditChange);
      }
      PlaceEditor(m_pEdit,
                  CRect(rect.left + m_style.nEditInsetLeft, rect.top + m_style.nEditInsetTop,
                        rect.right, rect.bottom - kEditorBottomInset));
      m_pEdit->show();
      m_pEdit->setFocus(Qt::MouseFocusReason);
      // The text is set after the box is shown; a changed text fires textChanged, which writes the
      // same value back through OnEditChange.
      m_pEdit->setText(ToQString(pItem->m_strValue));
      break;
    }
    default:
      ShowButton(rect);
      break;
  }
}

void CPropertyList::ShowButton(CRect rect) {
  // The button takes the last 25 pixels of the value column, or the whole column when it is
  // narrower.
  if (rect.Width() > kButtonWidth) {
    rect.left = rect.right - kButtonWidth;
  }
  rect.bottom -= kEditorBottomInset;
  if (m_pButton == nullptr) {
    m_pButton = new QPushButton(QStringLiteral("..."), this);
    SetControlId(m_pButton, kButtonID);
    m_pButton->setFont(m_buttonFont);
    connect(m_pButton, &QPushButton::clicked, this, &CPropertyList::OnButtonClick);
  }
  PlaceEditor(m_pButton, rect);
  m_pButton->show();
  m_pButton->setFocus(Qt::MouseFocusReason);
}

void CPropertyList::PlaceEditor(QWidget* pEditor, const CRect& rect) {
  // Editors are children of the list, not of its viewport, so rectangles in viewport coordinates
  // are moved by the viewport's offset.
  pEditor->setGeometry(ToQRect(rect).translated(viewport()->pos()));
}

void CPropertyList::OnComboSelChange(int nIndex) {
  if (HasCurrentRow()) {
    if (CPropertyItem* pItem = GetItem(m_nCurSel)) {
      pItem->m_strValue = FromQString(m_pCombo->itemText(nIndex));
      // Entry 0 stores an empty value; the index is kept so that OnSelChange reopens on this same
      // entry.
      pItem->m_nChoice = nIndex;
    }
  }
}

void CPropertyList::OnEditChange(const QString& text) {
  if (HasCurrentRow()) {
    if (CPropertyItem* pItem = GetItem(m_nCurSel)) {
      pItem->m_strValue = FromQString(text);
    }
  }
}

void CPropertyList::OnButtonClick() {
  CPropertyItem* pItem = HasCurrentRow() ? GetItem(m_nCurSel) : nullptr;
  if (pItem == nullptr) {
    return;
  }
  std::optional<std::string> chosen;
  switch (pItem->m_nKind) {
    case CPropertyItem::Colour: {
      QColorDialog dialog(ToQColor(ParseColourValue(pItem->m_strValue)));
      dialog.setOption(QColorDialog::DontUseNativeDialog);
      if (RunModal(dialog) == QDialog::Accepted) {
        chosen = FormatColourValue(dialog.selectedColor());
      }
      break;
    }
    case CPropertyItem::File: {
      // The folder before the last "/" seeds the file dialog; a value without "/" starts it with
      // an empty folder.
      const size_t nSlash = pItem->m_strValue.rfind('/');
      chosen = PromptFileName(
          FileDialogMode::Open, kFileFilter, {}, {}, kFileTitle,
          nSlash == std::string::npos ? std::string() : pItem->m_strValue.substr(0, nSlash));
      break;
    }
    case CPropertyItem::Font: {
      QFontDialog dialog(this);
      dialog.setOption(QFontDialog::DontUseNativeDialog);
      if (RunModal(dialog) == QDialog::Accepted) {
        // Only the family name is stored; any size or style picked in the dialog is dropped.
        chosen = FromQString(dialog.selectedFont().family());
      }
      break;
    }
    default:
      // Any kind that is not Colour, File or Font returns here without a dialog.
      return;
  }
  // Without a choice the value stays as it was and the button stays open.
  if (chosen) {
    pItem->m_strValue = *chosen;
    m_pButton->hide();
    viewport()->update();
  }
}

void CPropertyList::HideEditor(QWidget* pEditor) {
  // Editors are made on first use, so one that has never been shown is still null here.
  if (pEditor != nullptr) {
    pEditor->hide();
  }
}
