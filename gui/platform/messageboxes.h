#pragma once

#include <string>

#include "core/platform/sinks.h"

// Message boxes of the program: the Qt side of the core's ShowMessage.

// Caption of every message box.
inline constexpr char kMessageBoxCaption[] = "Velkoran";

// Shows a modal message box with OK or Yes, No and Cancel and the icon, owned
// by GetModalOwner() (see modal.h), and returns the answer; closing the box
// answers Cancel to a question. From another thread the box is shown on the GUI
// thread while the caller waits, so the GUI thread must not wait for that
// thread meanwhile.
MessageAnswer ShowMessageBox(const std::string& strText, MessageButtons buttons, MessageIcon icon);
// Makes ShowMessageBox the core's message-box outlet (programs call it once
// the application object exists); returns the outlet it replaces.
MessageBoxSink InstallMessageBoxes();
