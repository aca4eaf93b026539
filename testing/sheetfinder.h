#pragma once

#include <QApplication>
#include <QString>
#include <QWidget>
#include <vector>

#include "gui/platform/propertysheet.h"

namespace testing_support {

// The property sheets open as windows of their own (shown, not hidden) with
// the caption.
inline std::vector<CPropertySheet*> OpenSheets(const QString& caption) {
  std::vector<CPropertySheet*> sheets;
  for (QWidget* pWindow : QApplication::topLevelWidgets()) {
    auto* pSheet = qobject_cast<CPropertySheet*>(pWindow);
    if (pSheet != nullptr && pSheet->isVisible() && pSheet->windowTitle() == caption) {
      sheets.push_back(pSheet);
    }
  }
  return sheets;
}

}  // namespace testing_support
