/*
 * Keeps the main window and the test script in function-local statics that RunModal reads. A
 * parentless dialog borrows GetModalOwner() for the run. A set script is queued to act once the
 * modal loop starts. The QPointer reads as null once the main window is destroyed.
 */
#include "gui/platform/modal.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <utility>

namespace {

QPointer<QWidget>& MainWindowSlot() {
  static QPointer<QWidget> pMainWindow;
  return pMainWindow;
}

ModalScript& ScriptSlot() {
  static ModalScript script;
  return script;
}

}  // namespace

int RunModal(QDialog& dialog) {
  const bool bBorrowsOwner = dialog.parentWidget() == nullptr;
  if (bBorrowsOwner) {
    if (QWidget* pOwner = GetModalOwner(); pOwner != nullptr && pOwner != &dialog) {
      // The flags are passed again because setParent alone resets them and would turn the dialog
      // into a child widget.
      dialog.setParent(pOwner, dialog.windowFlags());
    }
  }
  dialog.setWindowModality(Qt::WindowModal);
  if (const ModalScript script = ScriptSlot()) {
    // The script is copied into the call, and the dialog is its context, so the call is dropped if
    // the dialog is destroyed first.
    QTimer::singleShot(0, &dialog, [&dialog, script] {
      if (!dialog.isVisible()) {
        return;  // it ended before its loop ran
      }
      script(dialog);
      if (dialog.isVisible()) {
        dialog.reject();
      }
    });
  }
  const int nResult = dialog.exec();
  if (bBorrowsOwner && dialog.parentWidget() != nullptr) {
    dialog.setParent(nullptr, dialog.windowFlags());
  }
  return nResult;
}

void SetMainWindow(QWidget* pWindow) {
  MainWindowSlot() = pWindow;
}

QWidget* GetMainWindow() {
  return MainWindowSlot();
}

QWidget* GetModalOwner() {
  if (QWidget* pModal = QApplication::activeModalWidget()) {
    return pModal;
  }
  return GetMainWindow();
}

ModalScript SetModalScript(ModalScript script) {
  std::swap(ScriptSlot(), script);
  return script;
}
