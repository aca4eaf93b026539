#pragma once

#include <QFont>
#include <QLabel>

// A figure, right-aligned unless told otherwise. One too wide for the label
// is drawn narrower, in its font condensed and, past that, smaller, so that
// no digit is ever cut.
class CFigureLabel : public QLabel {
  Q_OBJECT

 public:
  explicit CFigureLabel(QWidget* pParent = nullptr);

  // The font the figure is drawn in.
  QFont GetShownFont() const;

 protected:
  void paintEvent(QPaintEvent* pEvent) override;
};
