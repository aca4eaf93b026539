#pragma once

class QLabel;
class QWidget;

namespace velkor {

// Adds a one-line label with the UTF-8 text at (x, y, cx, 8) in dialog
// units; nID 0 gives it no id.
QLabel* AddLabel(QWidget* pParent, int nID, int x, int y, int cx, const char* pszText);

// Adds a field for a figure, left-aligned at (x, y, cx, 8) in dialog units,
// showing the text at first: a figure too wide for the field is drawn
// condensed, never cut.
QLabel* AddFigure(QWidget* pParent, int nID, int x, int y, int cx, const char* pszText);

}  // namespace velkor
