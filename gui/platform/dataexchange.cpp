/*
 * Moves single fields between a dialog's members and its controls, found by id through
 * DataExchange. DataExchange::GetControl is the gate every exchange goes through: once the pass
 * has failed, or a control is missing, it returns null and the exchange does nothing. The numeric
 * fields share ExchangeNumberWith, which formats on loading and on saving trims, parses, and
 * either stores the value or shows a message and calls Fail.
 */
#include "gui/platform/dataexchange.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <string_view>

#include "core/platform/numbers.h"
#include "core/platform/sinks.h"
#include "gui/platform/controls.h"

namespace {

constexpr char kIntegerMessage[] = "Please enter an integer.";
constexpr char kNumberMessage[] = "Please enter a number.";
constexpr int kFloatDigits = 6;
constexpr int kDoubleDigits = 15;

// Only spaces and tabs count as blanks: "  .25 " becomes ".25", and a text made only of blanks
// becomes empty, which the parsers refuse.
std::string_view TrimBlanks(std::string_view text) {
  const size_t nFirst = text.find_first_not_of(" \t");
  if (nFirst == std::string_view::npos) {
    return {};
  }
  return text.substr(nFirst, text.find_last_not_of(" \t") - nFirst + 1);
}

// Moves one number: formats it into the control, or parses the control's
// text and refuses it with the message.
template <typename Number, typename Parse, typename Format>
void ExchangeNumberWith(DataExchange& dx, int nID, Number& value, Parse parse, Format format,
                        const char* pszMessage) {
  // Null means either a missing control or an earlier failure, so every field after a failed one
  // is skipped.
  QWidget* pControl = dx.GetControl(nID);
  if (pControl == nullptr) {
    return;
  }
  if (!dx.IsSaving()) {
    SetControlText(pControl, format(value));
    return;
  }
  const std::string text = GetControlText(pControl);
  // Parsing goes into a local copy, so a refused text leaves the member unchanged.
  Number parsed{};
  if (!parse(TrimBlanks(text), parsed)) {
    // The message box comes before Fail, so the focus is moved and the text selected only after
    // the box has been shown.
    ShowMessage(pszMessage, MessageButtons::Ok, MessageIcon::Exclamation);
    dx.Fail(pControl);
    return;
  }
  value = parsed;
}

}  // namespace

// After a failure every lookup returns null without searching. A missing control fails the pass
// too, but shows no message box.
QWidget* DataExchange::GetControl(int nID) {
  if (m_bFailed) {
    return nullptr;
  }
  QWidget* pControl = FindControl(m_pScope, nID);
  VASSERT(pControl != nullptr);
  if (pControl == nullptr) {
    m_bFailed = true;
  }
  return pControl;
}

// The pass is marked failed before the focus moves. Only a QLineEdit gets its text selected.
void DataExchange::Fail(QWidget* pControl) {
  m_bFailed = true;
  pControl->setFocus(Qt::OtherFocusReason);
  if (auto* pEdit = qobject_cast<QLineEdit*>(pControl)) {
    pEdit->selectAll();
  }
}

void ExchangeText(DataExchange& dx, int nID, std::string& value) {
  if (QWidget* pControl = dx.GetControl(nID)) {
    if (dx.IsSaving()) {
      value = GetControlText(pControl);
    } else {
      SetControlText(pControl, value);
    }
  }
}

void ExchangeNumber(DataExchange& dx, int nID, int& value) {
  ExchangeNumberWith(
      dx, nID, value, [](std::string_view text, int& parsed) { return ParseInt(text, parsed); },
      [](int n) { return FormatInt(n); }, kIntegerMessage);
}

// Six significant digits turn 0.7f into "0.7" rather than its longer float value; doubles get 15,
// so 1/3 shows as "0.333333333333333".
void ExchangeNumber(DataExchange& dx, int nID, float& value) {
  ExchangeNumberWith(
      dx, nID, value, [](std::string_view text, float& parsed) { return ParseFloat(text, parsed); },
      [](float f) { return FormatGeneral(f, kFloatDigits); }, kNumberMessage);
}

void ExchangeNumber(DataExchange& dx, int nID, double& value) {
  ExchangeNumberWith(
      dx, nID, value,
      [](std::string_view text, double& parsed) { return ParseDouble(text, parsed); },
      [](double d) { return FormatGeneral(d, kDoubleDigits); }, kNumberMessage);
}

// A missing control or one that is no button leaves the value unchanged. Only a QCheckBox can
// report or take the state 2. On loading, any value other than 0 and 2 checks the box, and other
// buttons only take checked or clear.
void ExchangeCheck(DataExchange& dx, int nID, int& value) {
  auto* pButton = qobject_cast<QAbstractButton*>(dx.GetControl(nID));
  if (pButton == nullptr) {
    return;
  }
  auto* pCheckBox = qobject_cast<QCheckBox*>(pButton);
  if (dx.IsSaving()) {
    const bool bIndeterminate =
        pCheckBox != nullptr && pCheckBox->checkState() == Qt::PartiallyChecked;
    value = bIndeterminate ? 2 : (pButton->isChecked() ? 1 : 0);
  } else if (pCheckBox != nullptr) {
    pCheckBox->setCheckState(value == 2 ? Qt::PartiallyChecked
                                        : (value != 0 ? Qt::Checked : Qt::Unchecked));
  } else {
    pButton->setChecked(value != 0);
  }
}

// A control that is neither a combo box nor a list widget, or a missing one, leaves both the index
// and the control unchanged.
void ExchangeListIndex(DataExchange& dx, int nID, int& index) {
  QWidget* pControl = dx.GetControl(nID);
  if (auto* pCombo = qobject_cast<QComboBox*>(pControl)) {
    if (dx.IsSaving()) {
      index = pCombo->currentIndex();
    } else {
      pCombo->setCurrentIndex(index);
    }
  } else if (auto* pList = qobject_cast<QListWidget*>(pControl)) {
    if (dx.IsSaving()) {
      index = pList->currentRow();
    } else {
      pList->setCurrentRow(index);
    }
  }
}

// On saving the index is that of the first checked button, or -1 when none is checked. On loading,
// an index outside the group clears every button. A missing id returns at once, so the index stays
// unchanged, and when loading, the buttons before it have already been set.
void ExchangeRadio(DataExchange& dx, std::initializer_list<int> ids, int& index) {
  int nButton = 0;
  int nChecked = -1;
  for (const int nID : ids) {
    auto* pButton = qobject_cast<QAbstractButton*>(dx.GetControl(nID));
    if (pButton == nullptr) {
      return;
    }
    if (dx.IsSaving()) {
      // The "nChecked < 0" test keeps the first checked button when more than one is checked.
      nChecked = pButton->isChecked() && nChecked < 0 ? nButton : nChecked;
    } else {
      // An exclusive group would refuse to clear its checked button.
      const bool bExclusive = pButton->autoExclusive();
      pButton->setAutoExclusive(false);
      pButton->setChecked(nButton == index);
      pButton->setAutoExclusive(bExclusive);
    }
    ++nButton;
  }
  if (dx.IsSaving()) {
    index = nChecked;
  }
}
