#include "gui/platform/drawtools.h"

#include <QFontDatabase>
#include <algorithm>
#include <cstdlib>

#include "gui/platform/qtgeometry.h"
#include "gui/platform/qttext.h"

namespace {

constexpr int kDefaultFontHeight = 12;
constexpr int kNormalWeight = 400;

}  // namespace

QPen MakePen(COLORREF color, int nWidth) {
  if (nWidth <= 1) {
    QPen pen(ToQColor(color), 0);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
  }
  QPen pen(ToQColor(color), nWidth);
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  return pen;
}

QBrush MakeBrush(COLORREF color) {
  return QBrush(ToQColor(color));
}

QFont MakeFont(std::string_view face, int nHeight, int nWeight, bool bItalic) {
  const QString family = ToQString(face);
  QFont font(QFontDatabase::hasFamily(family) ? family : QString(kFallbackFace));
  font.setPixelSize(nHeight == 0 ? kDefaultFontHeight : std::abs(nHeight));
  font.setWeight(
      static_cast<QFont::Weight>(nWeight <= 0 ? kNormalWeight : std::min(nWeight, 1000)));
  font.setItalic(bItalic);
  return font;
}
