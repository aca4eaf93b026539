#pragma once

#include <QDialog>
#include <functional>
#include <utility>

#include "gui/platform/modal.h"

namespace testing_support {

// Stands in for the user at every modal dialog while it lives: each dialog
// run through RunModal is handed to the action once it shows (fill fields,
// accept or reject); a dialog left open is rejected. Counts the runs and
// restores the script it replaced when it ends.
class ModalScriptScope {
 public:
  explicit ModalScriptScope(std::function<void(QDialog&)> action) {
    m_previous = SetModalScript([this, action = std::move(action)](QDialog& dialog) {
      ++m_nRuns;
      action(dialog);
    });
  }
  ~ModalScriptScope() { SetModalScript(std::move(m_previous)); }
  ModalScriptScope(const ModalScriptScope&) = delete;
  ModalScriptScope& operator=(const ModalScriptScope&) = delete;

  int GetRuns() const { return m_nRuns; }

 private:
  int m_nRuns = 0;
  ModalScript m_previous;
};

}  // namespace testing_support
