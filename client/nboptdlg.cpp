/*
 * Builds the naive Bayes options dialog in code: a radio pair picks the discretization method, and
 * an edit for the number of bins is enabled only for equal-width binning. m_nMethod is set by the
 * buttons' click handlers, while m_nBins goes through data exchange and is clamped on every edit.
 * OnInitDialog brings the buttons and the edit's enabled state in line with m_nMethod.
 */
#include "client/nboptdlg.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>

#include "client/dialogbuttons.h"
#include "gui/platform/dataexchange.h"
#include "gui/platform/dialogunits.h"

namespace velkor {

namespace {

// The tests find the controls by these IDs, which their own constants repeat.
constexpr int kAutomaticID = 1059;
constexpr int kEqualWidthID = 1060;
constexpr int kBinsID = 1061;
constexpr int kBinsLabelID = 1072;
constexpr int kMinBins = 1;
constexpr int kMaxBins = 50;

}  // namespace

CNBOptDlg::CNBOptDlg(QWidget* pParent) : CDialog(pParent) {
  setWindowTitle(QStringLiteral("Options"));
  // Sizes and positions are given in dialog units and turned into pixels.
  setFixedSize(DialogSizeToPixels(230, 110));
  AddControl<QGroupBox>(this, 0, 7, 7, 216, 74, QStringLiteral("Naive Bayes"));
  AddControl<QLabel>(this, 0, 16, 20, 200, 8,
                     QStringLiteral("Please select the discretization method:"));
  m_btnAutomatic =
      AddControl<QRadioButton>(this, kAutomaticID, 24, 33, 120, 10, QStringLiteral("Automatic"));
  m_btnEqualWidth = AddControl<QRadioButton>(this, kEqualWidthID, 24, 46, 120, 10,
                                             QStringLiteral("Equal-Width Binning"));
  m_wndBinsLabel = AddControl<QLabel>(this, kBinsLabelID, 36, 62, 120, 8,
                                      QStringLiteral("Number of Bins (1 - 50):"));
  m_editBins = AddControl<QLineEdit>(this, kBinsID, 160, 60, 30, 12);

  AddOkButton(this, 117, 89, 50, 14);
  AddCancelButton(this, 173, 89, 50, 14);
  connect(m_btnAutomatic, &QRadioButton::clicked, this, &CNBOptDlg::OnAutomatic);
  connect(m_btnEqualWidth, &QRadioButton::clicked, this, &CNBOptDlg::OnEqualWidth);
  connect(m_editBins, &QLineEdit::textChanged, this, &CNBOptDlg::OnChangeBins);
}

void CNBOptDlg::DoDataExchange(DataExchange& dx) {
  ExchangeNumber(dx, kBinsID, m_nBins);
}

bool CNBOptDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // setChecked does not emit clicked, so the handler is called by hand to set the edit's state;
  // any method other than 0 is treated as equal-width.
  if (m_nMethod == 0) {
    m_btnAutomatic->setChecked(true);
    OnAutomatic();
  } else {
    m_btnEqualWidth->setChecked(true);
    OnEqualWidth();
  }
  return true;
}

void CNBOptDlg::OnAutomatic() {
  m_nMethod = 0;
  EnableBins(false);
}

void CNBOptDlg::OnEqualWidth() {
  m_nMethod = 1;
  EnableBins(true);
}

void CNBOptDlg::OnChangeBins() {
  // A text that is not a number is refused with a message, and the last
  // valid number comes back. Writing back only touches a text that differs,
  // so the change it raises settles at once.
  UpdateData(true);
  // For example, "120" becomes 50 and "0" becomes 1, and the clamped value is written back to the
  // edit.
  m_nBins = std::clamp(m_nBins, kMinBins, kMaxBins);
  UpdateData(false);
}

void CNBOptDlg::EnableBins(bool bEnable) {
  m_editBins->setEnabled(bEnable);
  m_wndBinsLabel->setEnabled(bEnable);
}

}  // namespace velkor
