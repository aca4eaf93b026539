#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

// An up-down control: two arrow buttons, one above the other, that step a
// whole number within a range and show it in a buddy edit box. A step starts
// from the number the buddy shows when it holds one in the range, so typed
// numbers count; the Up and Down keys in the buddy step as the arrows do.
class CSpinButtonCtrl : public QWidget {
  Q_OBJECT

 public:
  explicit CSpinButtonCtrl(QWidget* pParent = nullptr);

  // The edit box that shows the number; not owned.
  void SetBuddy(QLineEdit* pBuddy);
  void SetRange(int nLower, int nUpper);
  // Sets the number, held within the range, and shows it in the buddy.
  void SetPos(int nPos);
  int GetPos() const { return m_nPos; }
  // One step up (+1) or down (-1), as the arrow buttons make.
  void Step(int nDelta);

 protected:
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
  void resizeEvent(QResizeEvent* pEvent) override;

 private:
  QToolButton* m_pUp;
  QToolButton* m_pDown;
  QLineEdit* m_pBuddy = nullptr;
  int m_nLower = 0;
  int m_nUpper = 100;
  int m_nPos = 0;
};
