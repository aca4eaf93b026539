/*
 * Lays out the decision-tree options dialog in dialog units and ties each check box and edit to a
 * public field by its control ID. The constructor only builds the controls. DoDataExchange moves
 * the values between controls and fields: the tests show the fields filling the controls when the
 * dialog opens and the typed values coming back on OK. The IDs in both places must therefore
 * agree.
 */
#include "client/dtoptdlg.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "client/dialogbuttons.h"
#include "gui/platform/dataexchange.h"
#include "gui/platform/dialogunits.h"

namespace velkor {

namespace {

// These control IDs are shared by the constructor and DoDataExchange, and the tests find the
// controls by the same numbers.
constexpr int kEvaluateTestID = 1013;
constexpr int kGainRatioID = 1045;
constexpr int kPruningCFID = 1046;
constexpr int kMinCasesID = 1047;
constexpr int kVerbosityID = 1043;

}  // namespace

CDTOptDlg::CDTOptDlg(QWidget* pParent) : CDialog(pParent) {
  setWindowTitle(QStringLiteral("Options"));
  setFixedSize(DialogSizeToPixels(200, 110));
  AddControl<QGroupBox>(this, 0, 7, 7, 186, 74, QStringLiteral("Decision Tree"));
  AddControl<QCheckBox>(this, kEvaluateTestID, 16, 20, 150, 10,
                        QStringLiteral("Evaluate on test cases"));
  AddControl<QCheckBox>(this, kGainRatioID, 16, 33, 150, 10, QStringLiteral("Use gain ratio"));
  AddControl<QLabel>(this, 0, 16, 50, 56, 8, QStringLiteral("Pruning CF:"));
  AddControl<QLineEdit>(this, kPruningCFID, 76, 48, 40, 12);
  AddControl<QLabel>(this, 0, 120, 50, 12, 8, QStringLiteral("%"));
  AddControl<QLabel>(this, 0, 16, 64, 56, 8, QStringLiteral("Minimum:"));
  AddControl<QLineEdit>(this, kMinCasesID, 76, 62, 40, 12);
  AddControl<QLabel>(this, 0, 120, 64, 40, 8, QStringLiteral("Cases"));
  // The verbosity label and edit are built but hidden, so DoDataExchange still carries
  // m_nVerbosity through unchanged.
  AddControl<QLabel>(this, 0, 136, 50, 36, 8, QStringLiteral("Verbosity:"))->hide();
  AddControl<QLineEdit>(this, kVerbosityID, 172, 48, 16, 12)->hide();

  // OK and Cancel sit below the group box, which ends at 7 + 74 = 81 units.
  AddOkButton(this, 87, 89, 50, 14);
  AddCancelButton(this, 143, 89, 50, 14);
}

// The tests show that text not parsing as the field's type is refused with a message and leaves
// the dialog open, with the fields unchanged.
void CDTOptDlg::DoDataExchange(DataExchange& dx) {
  ExchangeCheck(dx, kEvaluateTestID, m_bEvaluateTest);
  ExchangeCheck(dx, kGainRatioID, m_bGainRatio);
  ExchangeNumber(dx, kPruningCFID, m_fPruningCF);
  ExchangeNumber(dx, kMinCasesID, m_nMinCases);
  ExchangeNumber(dx, kVerbosityID, m_nVerbosity);
}

}  // namespace velkor
