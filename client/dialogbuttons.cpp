/*
 * Adds the two buttons that end a dialog, placed in dialog units, and connects each click to
 * ending the dialog with OK or Cancel.
 */
#include "client/dialogbuttons.h"

#include <QDialog>
#include <QPushButton>

#include "gui/platform/dialogunits.h"

namespace velkor {

QPushButton* AddOkButton(QDialog* pDialog, int x, int y, int cx, int cy, const char* pszText) {
  auto* pButton = AddControl<QPushButton>(pDialog, IDOK, x, y, cx, cy, QString::fromUtf8(pszText));
  // As the default button it is pressed by Enter.
  pButton->setDefault(true);
  // A click accepts the dialog, so exec returns QDialog::Accepted.
  QObject::connect(pButton, &QPushButton::clicked, pDialog, &QDialog::accept);
  return pButton;
}

QPushButton* AddCancelButton(QDialog* pDialog, int x, int y, int cx, int cy) {
  auto* pButton =
      AddControl<QPushButton>(pDialog, IDCANCEL, x, y, cx, cy, QStringLiteral("Cancel"));
  QObject::connect(pButton, &QPushButton::clicked, pDialog, &QDialog::reject);
  return pButton;
}

}  // namespace velkor
