#pragma once

#include "gui/platform/dialog.h"

class QLabel;
class QLineEdit;
class QRadioButton;

namespace velkor {

// The options of a naive Bayes learning run: how continuous attributes are
// cut into intervals. The caller sets the fields, runs the dialog and takes
// the fields back when it ends with OK.
class CNBOptDlg : public CDialog {
  Q_OBJECT

 public:
  explicit CNBOptDlg(QWidget* pParent = nullptr);

  int m_nMethod = 0;  // 0 automatic, 1 equal-width bins; set by the radio buttons
  int m_nBins = 10;   // 1 to 50

 protected:
  void DoDataExchange(DataExchange& dx) override;
  bool OnInitDialog() override;

 private:
  void OnAutomatic();
  void OnEqualWidth();
  // Holds the number of bins within 1 to 50 as it is typed.
  void OnChangeBins();
  void EnableBins(bool bEnable);

  QRadioButton* m_btnAutomatic;
  QRadioButton* m_btnEqualWidth;
  QLineEdit* m_editBins;
  QLabel* m_wndBinsLabel;
};

}  // namespace velkor
