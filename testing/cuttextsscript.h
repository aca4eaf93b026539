#pragma once

#include <QApplication>
#include <QDialog>
#include <string>
#include <vector>

#include "testing/cuttexts.h"
#include "testing/modalscript.h"

namespace testing_support {

// Stands in for the user at every modal dialog while it lives: notes the
// texts each dialog paints cut short (CutTexts) and closes it.
class CutTextsScript {
 public:
  CutTextsScript()
      : m_scope([this](QDialog& dialog) {
          QApplication::processEvents();
          m_cut.push_back(CutTexts(dialog));
          dialog.reject();
        }) {}

  // What each dialog painted cut, in the order they ran.
  const std::vector<std::vector<std::string>>& GetCut() const { return m_cut; }

 private:
  std::vector<std::vector<std::string>> m_cut;
  ModalScriptScope m_scope;
};

}  // namespace testing_support
