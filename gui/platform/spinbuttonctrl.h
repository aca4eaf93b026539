#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

// An up-down control: two arrows that step an integer within a range and
// show it in a buddy edit. A step starts from the number the buddy shows
// (the position, when it shows none) and stays within the range; the Up and
// Down keys in the buddy step as the arrows do.
class CSpinButtonCtrl : public QWidget {
  Q_OBJECT

 public:
  explicit CSpinButtonCtrl(QWidget* pParent = nullptr);

  // The edit that shows the number; not owned.
  void SetBuddy(QLineEdit* pBuddy);
  void SetRange(int nLower, int nUpper);
  // Sets the position and writes it into the buddy.
  void SetPos(int nPos);
  int GetPos() const { return m_nPos; }
  // One step up (+1) or down (-1), as an arrow click makes it.
  void Step(int nDelta);

 protected:
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
  void resizeEvent(QResizeEvent* pEvent) override;

 private:
  QToolButton* m_btnUp;
  QToolButton* m_btnDown;
  QLineEdit* m_pBuddy = nullptr;
  int m_nLower = 0;
  int m_nUpper = 100;
  int m_nPos = 0;
};
