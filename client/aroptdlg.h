#pragma once

#include "gui/platform/dialog.h"

class QLabel;

namespace velkor {

// The options of an association-rule learning run: the least support and
// confidence of a rule, each within 0 to 1. The caller sets the fields, runs
// the dialog and takes the fields back when it ends with OK.
class CAROptDlg : public CDialog {
  Q_OBJECT

 public:
  explicit CAROptDlg(QWidget* pParent = nullptr);

  double m_dSupport = 0.5;
  float m_fConfidence = 0.7f;

 protected:
  void DoDataExchange(DataExchange& dx) override;
  // Ends the dialog only with both values within 0 to 1.
  void OnOK() override;

 private:
  QLabel* m_wndMessage;
};

}  // namespace velkor
