/*
 * Keeps a control's numeric id in its objectName as decimal text and reads or writes the text a
 * control shows. Both text functions test the widget's type in one fixed order and fall back to
 * the window title when no type matches.
 */
#include "gui/platform/controls.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "gui/platform/qttext.h"

void SetControlId(QWidget* pControl, int nID) {
  pControl->setObjectName(QString::number(nID));
}

// A name that is empty or not a decimal number reads as 0, the same as an id of 0.
int GetControlId(const QWidget* pControl) {
  bool bOk = false;
  const int nID = pControl->objectName().toInt(&bOk);
  return bOk ? nID : 0;
}

std::string GetControlText(const QWidget* pControl) {
  if (const auto* pEdit = qobject_cast<const QLineEdit*>(pControl)) {
    return FromQString(pEdit->text());
  }
  if (const auto* pMultiLine = qobject_cast<const QPlainTextEdit*>(pControl)) {
    // Lines in the document are joined by '\n'; each one becomes "\r\n" for the caller.
    return FromQString(pMultiLine->toPlainText().replace(u'\n', QStringLiteral("\r\n")));
  }
  if (const auto* pLabel = qobject_cast<const QLabel*>(pControl)) {
    return FromQString(pLabel->text());
  }
  if (const auto* pButton = qobject_cast<const QAbstractButton*>(pControl)) {
    return FromQString(pButton->text());
  }
  if (const auto* pCombo = qobject_cast<const QComboBox*>(pControl)) {
    return FromQString(pCombo->currentText());
  }
  if (const auto* pGroup = qobject_cast<const QGroupBox*>(pControl)) {
    return FromQString(pGroup->title());
  }
  return FromQString(pControl->windowTitle());
}

// ToDisplayText turns the caller's line ends into line breaks; the multi-line test expects "\r\n"
// and "\r\r\n" both to end up as a single '\n'.
void SetControlText(QWidget* pControl, std::string_view text) {
  const QString shown = ToDisplayText(text);
  if (auto* pEdit = qobject_cast<QLineEdit*>(pControl)) {
    // Edits and combo boxes are compared first, so an equal text fires no textChanged; labels,
    // buttons and group boxes are set unconditionally.
    if (pEdit->text() != shown) {
      pEdit->setText(shown);
    }
  } else if (auto* pMultiLine = qobject_cast<QPlainTextEdit*>(pControl)) {
    if (pMultiLine->toPlainText() != shown) {
      pMultiLine->setPlainText(shown);
    }
  } else if (auto* pLabel = qobject_cast<QLabel*>(pControl)) {
    pLabel->setText(shown);
  } else if (auto* pButton = qobject_cast<QAbstractButton*>(pControl)) {
    pButton->setText(shown);
  } else if (auto* pCombo = qobject_cast<QComboBox*>(pControl)) {
    if (pCombo->currentText() != shown) {
      pCombo->setCurrentText(shown);
    }
  } else if (auto* pGroup = qobject_cast<QGroupBox*>(pControl)) {
    pGroup->setTitle(shown);
  } else {
    pControl->setWindowTitle(shown);
  }
}
