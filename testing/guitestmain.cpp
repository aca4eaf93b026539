#include <gtest/gtest.h>

#include <QApplication>

#include "gui/platform/dialogunits.h"
#include "testing/filedialogscript.h"
#include "testing/messageboxscript.h"
#include "testing/modalscript.h"
#include "testing/testrun.h"

// The main function of the window tests: an application object with the
// programs' dialog font, the C locale, assertions that fail the test, and
// scripts in place of the user at every message box, modal dialog and file
// dialog, so no test ever waits on a window. Tests put their own scripts on
// top.
int main(int argc, char** argv) {
  // Listing the tests at discovery runs without the tests' environment.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication app(argc, argv);
  QApplication::setFont(DialogFont());
  testing_support::PrepareTestRun();
  const testing_support::MessageBoxScript messageBoxes;
  const testing_support::ModalScriptScope modalDialogs([](QDialog& dialog) { dialog.reject(); });
  const testing_support::FileDialogScriptScope fileDialogs;
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
