#pragma once

#include "gui/platform/dialog.h"

class QLabel;
class QTimerEvent;

namespace velkor {

// A small window without caption that says training is under way; the dots
// after its text change once a second. The main dialog keeps one but never
// shows it.
class CTrPrgDlg : public CDialog {
  Q_OBJECT

 public:
  explicit CTrPrgDlg(QWidget* pParent = nullptr);

  // Ends the window and its timer; nothing happens while it is not shown.
  void DestroyWindow();
  // Shows the next text of the cycle; every timer of the window ticks alike.
  void OnTimer(int nIDEvent);

 protected:
  bool OnInitDialog() override;
  void timerEvent(QTimerEvent* pEvent) override;

 private:
  QLabel* m_wndText;
  int m_nDotState = 1;
  int m_nTimer = 0;
};

}  // namespace velkor
