#pragma once

#include <QFont>
#include <QLabel>

// A figure on one line, vertically centred. One too wide for the label is
// drawn narrower, in its font condensed and, past that, smaller, so that no
// digit is ever cut.
class CFigureLabel : public QLabel {
  Q_OBJECT

 public:
  // Right-aligned.
  explicit CFigureLabel(QWidget* pParent = nullptr);
  // Aligned to the side given: Qt::AlignLeft or Qt::AlignRight.
  CFigureLabel(Qt::Alignment side, QWidget* pParent);

  // The font the figure is drawn in.
  QFont GetShownFont() const;

 protected:
  void paintEvent(QPaintEvent* pEvent) override;
};
