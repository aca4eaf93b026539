/*
 * A label that fits its text to its width by shrinking the font instead of cutting the text.
 * GetShownFont first narrows the stretch in steps of 5 down to ultra-condensed, then lowers the
 * pixel size one at a time down to 6, stopping as soon as the text fits the contents width.
 * paintEvent draws with that font. If even the smallest font does not fit, it is still used.
 */
#include "gui/platform/figurelabel.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>

namespace {

constexpr int kStretchStep = 5;
constexpr int kMostCondensed = QFont::UltraCondensed;
constexpr int kSmallestPixelSize = 6;

}  // namespace

// Right alignment is the default side for figures.
CFigureLabel::CFigureLabel(QWidget* pParent) : CFigureLabel(Qt::AlignRight, pParent) {}

CFigureLabel::CFigureLabel(Qt::Alignment side, QWidget* pParent) : QLabel(pParent) {
  // The vertical centre is always added to the side given.
  setAlignment(side | Qt::AlignVCenter);
}

QFont CFigureLabel::GetShownFont() const {
  QFont shown = font();
  const double dRoom = contentsRect().width();
  const auto fits = [&] { return QFontMetricsF(shown).horizontalAdvance(text()) <= dRoom; };
  // Narrowing starts at a stretch of 95 only if the text does not fit at normal width, and it runs
  // down to 50, ultra-condensed.
  for (int nStretch = 100 - kStretchStep; !fits() && nStretch >= kMostCondensed;
       nStretch -= kStretchStep) {
    shown.setStretch(nStretch);
  }
  // QFontInfo gives the pixel size actually used even when the font was set in points, so
  // shrinking starts one pixel below it.
  for (int nSize = QFontInfo(shown).pixelSize() - 1; !fits() && nSize >= kSmallestPixelSize;
       --nSize) {
    shown.setPixelSize(nSize);
  }
  return shown;
}

void CFigureLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setFont(GetShownFont());
  style()->drawItemText(&painter, contentsRect(), static_cast<int>(alignment()), palette(),
                        isEnabled(), text(), foregroundRole());
}
