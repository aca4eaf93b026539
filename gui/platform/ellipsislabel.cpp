/*
 * Paints a QLabel's text cut with an ellipsis at the right to fit the contents width, while text()
 * keeps the whole string. GetShownText does the eliding, and paintEvent draws its result through
 * the style with the label's alignment, palette and enabled state.
 */
#include "gui/platform/ellipsislabel.h"

#include <QPainter>
#include <QStyle>

CEllipsisLabel::CEllipsisLabel(const QString& text, QWidget* pParent) : QLabel(text, pParent) {}

QString CEllipsisLabel::GetShownText() const {
  // elidedText returns the text unchanged when it already fits.
  return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

void CEllipsisLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  style()->drawItemText(&painter, contentsRect(), static_cast<int>(alignment()), palette(),
                        isEnabled(), GetShownText(), foregroundRole());
}
