#pragma once

#include <QDialog>
#include <functional>

class QWidget;

// Modal dialogs block their owner window only (Qt::WindowModal), never the
// whole program: modeless windows without a parent (rule and class sheets)
// stay usable while a modal dialog runs.

// Runs the dialog modally and returns how it ended (QDialog::Accepted,
// QDialog::Rejected or the code given to done()). The owner is the dialog's
// parent. A dialog made without a parent is owned for the run by the modal
// dialog running at the time, else by the main window, else by nothing; it is
// parentless again afterwards.
int RunModal(QDialog& dialog);

// The program's main window, owner of parentless modal dialogs, message boxes
// and file dialogs when no modal dialog runs. Not owned; forgotten when it is
// destroyed.
void SetMainWindow(QWidget* pWindow);
QWidget* GetMainWindow();

// The window that a new modal dialog, message box or file dialog without a
// parent belongs to: the modal dialog now running, else the main window.
QWidget* GetModalOwner();

// For tests: a script that runs once the dialog is shown, inside its modal
// loop, in place of the user: it fills fields and accepts or rejects. A dialog
// the script leaves open is rejected. An empty script restores the user.
using ModalScript = std::function<void(QDialog& dialog)>;
// Returns the script it replaces.
ModalScript SetModalScript(ModalScript script);
