#pragma once

#include <QLabel>

// A one-line label that cuts a text too wide for it with an ellipsis at the
// end ("Name of a long attr..."). text() keeps the whole text.
class CEllipsisLabel : public QLabel {
  Q_OBJECT

 public:
  explicit CEllipsisLabel(const QString& text = {}, QWidget* pParent = nullptr);

  // The text as it is shown in the label's width.
  QString GetShownText() const;

 protected:
  void paintEvent(QPaintEvent* pEvent) override;
};
