#pragma once

#include <QString>
#include <QWidget>
#include <string>
#include <string_view>

// Controls carry their numeric id as their objectName ("1059"). Ids repeat
// between a dialog and its pages, so a lookup searches one dialog or page:
// its direct children only.

void SetControlId(QWidget* pControl, int nID);
// The control's id; 0 when it has none.
int GetControlId(const QWidget* pControl);

// The control with the id among the scope's direct children, when it is of
// type T; null otherwise.
template <typename T = QWidget>
T* FindControl(const QWidget* pScope, int nID) {
  return pScope->findChild<T*>(QString::number(nID), Qt::FindDirectChildrenOnly);
}

// The text a control shows: an edit's contents (line ends as "\r\n" in a
// multi-line edit), a label's or button's caption, a combo box's current text,
// a group box's title, or else the window title.
std::string GetControlText(const QWidget* pControl);
// Sets that text, line ends shown as line breaks. The control is touched only
// when its text differs, so an edit raises no change notification for an
// equal text.
void SetControlText(QWidget* pControl, std::string_view text);
