#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <stdexcept>
#include <string>

#include "gui/platform/controls.h"

namespace testing_support {

// Replaces the text of the edit with the id as the user does: selects it all
// and types over it key by key (an empty text deletes it).
inline void TypeInto(const QWidget* pScope, int nID, const QString& text) {
  auto* pEdit = FindControl<QLineEdit>(pScope, nID);
  if (pEdit == nullptr) {
    throw std::logic_error("no edit " + std::to_string(nID));
  }
  pEdit->selectAll();
  if (text.isEmpty()) {
    QTest::keyClick(pEdit, Qt::Key_Delete);
  } else {
    QTest::keyClicks(pEdit, text);
  }
}

// The text the control with the id shows.
inline QString TextOf(const QWidget* pScope, int nID) {
  const QWidget* pControl = FindControl(pScope, nID);
  if (pControl == nullptr) {
    throw std::logic_error("no control " + std::to_string(nID));
  }
  return QString::fromStdString(GetControlText(pControl));
}

// Clicks the dialog's button with the id, as the user does.
inline void Press(const QWidget* pScope, int nID) {
  auto* pButton = FindControl<QPushButton>(pScope, nID);
  if (pButton == nullptr) {
    throw std::logic_error("no button " + std::to_string(nID));
  }
  QTest::mouseClick(pButton, Qt::LeftButton);
}

}  // namespace testing_support
