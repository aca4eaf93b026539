/*
 * Builds the association-rule options dialog: two text fields bound to m_dSupport and
 * m_fConfidence through DoDataExchange, and a message label below them that starts empty. OnOK
 * reads both fields first, then checks each against 0 to 1. When either fails it writes the range
 * text into the label and stays open; only when both pass does it end the dialog as accepted.
 */
#include "client/aroptdlg.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "client/dialogbuttons.h"
#include "gui/platform/dataexchange.h"
#include "gui/platform/dialogunits.h"

namespace velkor {

namespace {

// The test finds the fields and the label by these same ids, so both files must agree on them.
constexpr int kSupportID = 1062;
constexpr int kConfidenceID = 1104;
constexpr int kMessageID = 1105;
constexpr char kRangeMessage[] = "Must enter the real number between 0-1";

// Also false for NaN, which no comparison holds for.
bool IsFraction(double value) {
  return value >= 0 && value <= 1;
}

}  // namespace

CAROptDlg::CAROptDlg(QWidget* pParent) : CDialog(pParent) {
  setWindowTitle(QStringLiteral("Options"));
  setFixedSize(DialogSizeToPixels(230, 110));
  AddControl<QGroupBox>(this, 0, 7, 7, 216, 74, QStringLiteral("Association Rules"));
  AddControl<QLabel>(this, 0, 16, 20, 200, 8,
                     QStringLiteral("Please enter the support and confidence value:"));
  AddControl<QLabel>(this, 0, 24, 36, 60, 8, QStringLiteral("Support"));
  AddControl<QLineEdit>(this, kSupportID, 90, 34, 70, 12);
  AddControl<QLabel>(this, 0, 24, 52, 60, 8, QStringLiteral("Confidence"));
  AddControl<QLineEdit>(this, kConfidenceID, 90, 50, 70, 12);
  m_wndMessage = AddControl<QLabel>(this, kMessageID, 16, 67, 200, 8);

  AddOkButton(this, 117, 89, 50, 14);
  AddCancelButton(this, 173, 89, 50, 14);
}

void CAROptDlg::DoDataExchange(DataExchange& dx) {
  ExchangeNumber(dx, kSupportID, m_dSupport);
  ExchangeNumber(dx, kConfidenceID, m_fConfidence);
}

void CAROptDlg::OnOK() {
  // A field that is not a number has had its message already.
  if (!UpdateData(true)) {
    return;
  }
  // Both bounds count: 0, 1 and -0 pass, while 1.0001 fails.
  if (!IsFraction(m_dSupport) || !IsFraction(m_fConfidence)) {
    m_wndMessage->setText(QString::fromUtf8(kRangeMessage));
    return;
  }
  EndDialog(QDialog::Accepted);
}

}  // namespace velkor
