#pragma once

class QDialog;
class QPushButton;

namespace velkor {

// The ids of the buttons that end a dialog.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;

// Adds the button that ends the dialog with OK, its default button, at
// (x, y, cx, cy) in dialog units.
QPushButton* AddOkButton(QDialog* pDialog, int x, int y, int cx, int cy,
                         const char* pszText = "OK");
// Adds the button that ends the dialog with Cancel.
QPushButton* AddCancelButton(QDialog* pDialog, int x, int y, int cx, int cy);

}  // namespace velkor
