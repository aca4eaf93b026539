// Velkor: the data-mining workbench. The main dialog is the program's only
// main window; the program ends when it closes.

#include <QApplication>
#include <clocale>

#include "client/clientclasses.h"
#include "client/velkordlg.h"
#include "gui/platform/dialogunits.h"
#include "gui/platform/messageboxes.h"
#include "gui/platform/modal.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Velkor"));
  // The dialogs are laid out in units of the dialog font.
  QApplication::setFont(DialogFont());
  std::setlocale(LC_NUMERIC, "C");
  std::setlocale(LC_TIME, "C");
  InstallMessageBoxes();
  velkor::RegisterClientClasses();

  velkor::CVelkorDlg dlg;
  SetMainWindow(&dlg);
  // Windows the program opened without a parent do not keep it running.
  QObject::connect(&dlg, &QDialog::finished, &app, &QCoreApplication::quit);
  dlg.show();
  return QApplication::exec();
}
