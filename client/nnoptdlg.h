#pragma once

#include "gui/platform/dialog.h"

namespace velkor {

// The options of a neural-network learning run. The caller sets the fields,
// runs the dialog and takes the fields back when it ends with OK.
class CNNOptDlg : public CDialog {
  Q_OBJECT

 public:
  explicit CNNOptDlg(QWidget* pParent = nullptr);

  double m_dLearningRate = 0.05;
  double m_dInertia = 0.8;
  double m_dErrorBound = 0.3;
  double m_dTrainingError = 20.0;  // percent

 protected:
  void DoDataExchange(DataExchange& dx) override;
};

}  // namespace velkor
