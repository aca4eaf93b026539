/*
 * Builds the neural-network options dialog in code: four edits, for learning rate, inertia, error
 * bound and training error, with each edit's ID tying it to the matching double field in data
 * exchange.
 */
#include "client/nnoptdlg.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "client/dialogbuttons.h"
#include "gui/platform/dataexchange.h"
#include "gui/platform/dialogunits.h"

namespace velkor {

namespace {

constexpr int kLearningRateID = 1046;
constexpr int kInertiaID = 1047;
constexpr int kErrorBoundID = 1043;
constexpr int kTrainingErrorID = 1044;

}  // namespace

CNNOptDlg::CNNOptDlg(QWidget* pParent) : CDialog(pParent) {
  setWindowTitle(QStringLiteral("Options"));
  setFixedSize(DialogSizeToPixels(230, 128));
  AddControl<QGroupBox>(this, 0, 7, 7, 216, 92, QStringLiteral("Neural Network"));
  AddControl<QLabel>(this, 0, 16, 22, 100, 8, QStringLiteral("Learning Rate:"));
  AddControl<QLineEdit>(this, kLearningRateID, 120, 20, 60, 12);
  AddControl<QLabel>(this, 0, 16, 38, 100, 8, QStringLiteral("Inertia:"));
  AddControl<QLineEdit>(this, kInertiaID, 120, 36, 60, 12);

  AddControl<QLabel>(this, 0, 16, 54, 104, 8, QStringLiteral("Convergence Condition"));
  // A sunken horizontal line beside the "Convergence Condition" heading sets off the two fields
  // below it.
  auto* pLine = AddControl<QFrame>(this, 0, 122, 58, 94, 1);
  pLine->setFrameStyle(QFrame::HLine | QFrame::Sunken);
  AddControl<QLabel>(this, 0, 16, 68, 100, 8, QStringLiteral("Error Bound:"));
  AddControl<QLineEdit>(this, kErrorBoundID, 120, 66, 60, 12);
  AddControl<QLabel>(this, 0, 16, 84, 100, 8, QStringLiteral("Error While Training:"));
  AddControl<QLineEdit>(this, kTrainingErrorID, 120, 82, 60, 12);
  // The percent sign matches m_dTrainingError, which holds a percentage.
  AddControl<QLabel>(this, 0, 184, 84, 12, 8, QStringLiteral("%"));

  AddOkButton(this, 117, 107, 50, 14);
  AddCancelButton(this, 173, 107, 50, 14);
}

// Depending on the direction of dx, this reads all four edits into the fields or writes the fields
// back to the edits.
void CNNOptDlg::DoDataExchange(DataExchange& dx) {
  ExchangeNumber(dx, kLearningRateID, m_dLearningRate);
  ExchangeNumber(dx, kInertiaID, m_dInertia);
  ExchangeNumber(dx, kErrorBoundID, m_dErrorBound);
  ExchangeNumber(dx, kTrainingErrorID, m_dTrainingError);
}

}  // namespace velkor
