#pragma once

#include "gui/platform/dialog.h"

namespace velkor {

// The options of a decision-tree learning run. The caller sets the fields,
// runs the dialog and takes the fields back when it ends with OK.
class CDTOptDlg : public CDialog {
  Q_OBJECT

 public:
  explicit CDTOptDlg(QWidget* pParent = nullptr);

  int m_bEvaluateTest = 1;
  int m_bGainRatio = 1;
  float m_fPruningCF = 25.0f;  // percent
  int m_nMinCases = 2;
  int m_nVerbosity = 0;  // its control stays hidden; the value passes through

 protected:
  void DoDataExchange(DataExchange& dx) override;
};

}  // namespace velkor
