#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "gui/platform/controls.h"
#include "gui/platform/listctrl.h"
#include "testing/modalscript.h"

namespace testing_support {

// The rows of the list control with the id in the scope, each as its
// column texts joined by "|".
inline std::vector<std::string> ListRows(const QWidget* pScope, int nID) {
  const auto* pList = FindControl<CListCtrl>(pScope, nID);
  std::vector<std::string> rows;
  for (int i = 0; pList != nullptr && i < pList->GetItemCount(); ++i) {
    std::string strRow;
    for (int c = 0; c < pList->GetColumnCount(); ++c) {
      strRow += (c > 0 ? "|" : "") + pList->GetItemText(i, c);
    }
    rows.push_back(strRow);
  }
  return rows;
}

// Stands in for the user at every classification result while it lives:
// notes the rows of each result's attribute list (3002) and class list
// (3011), then closes it.
class ResultScript {
 public:
  ResultScript()
      : m_scope([this](QDialog& dialog) {
          m_attributes.push_back(ListRows(&dialog, 3002));
          m_classes.push_back(ListRows(&dialog, 3011));
        }) {}

  // How many results were shown.
  int GetRuns() const { return m_scope.GetRuns(); }
  // The rows of the last result; none before the first.
  std::vector<std::string> Attributes() const { return Last(m_attributes); }
  std::vector<std::string> Classes() const { return Last(m_classes); }
  // The rows of every result, in the order they were shown.
  const std::vector<std::vector<std::string>>& AllAttributes() const { return m_attributes; }

 private:
  static std::vector<std::string> Last(const std::vector<std::vector<std::string>>& shown) {
    return shown.empty() ? std::vector<std::string>() : shown.back();
  }

  std::vector<std::vector<std::string>> m_attributes;
  std::vector<std::vector<std::string>> m_classes;
  ModalScriptScope m_scope;
};

}  // namespace testing_support
