#include "gui/platform/drawtools.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <algorithm>
#include <map>
#include <string>
#include <tuple>

#include "gui/platform/qtgeometry.h"
#include "gui/platform/qttext.h"

namespace {

constexpr int kDefaultFontHeight = 12;
constexpr int kNormalWeight = 400;
constexpr int kHeaviestWeight = 1000;

// The largest pixel size at which the font's line fits nCellHeight pixels.
int PixelSizeForCell(QFont font, int nCellHeight) {
  int nPixelSize = nCellHeight;
  for (; nPixelSize > 1; --nPixelSize) {
    font.setPixelSize(nPixelSize);
    if (QFontMetrics(font).height() <= nCellHeight) {
      break;
    }
  }
  return nPixelSize;
}

// What a font's arguments come to: the family drawn and its pixel size.
struct CFontChoice {
  QString family;
  int nPixelSize = 0;
};

QFont ToQFont(const CFontChoice& choice, int nWeight, bool bItalic) {
  QFont font(choice.family);
  font.setWeight(static_cast<QFont::Weight>(nWeight <= 0 ? kNormalWeight
                                                         : std::min(nWeight, kHeaviestWeight)));
  font.setItalic(bItalic);
  if (choice.nPixelSize > 0) {
    font.setPixelSize(choice.nPixelSize);
  }
  return font;
}

CFontChoice ChooseFont(std::string_view face, int nHeight, int nWeight, bool bItalic) {
  const QString family = ToQString(face);
  CFontChoice choice{QFontDatabase::hasFamily(family) ? family : QString(kFallbackFace)};
  const int nCell = nHeight == 0 ? kDefaultFontHeight : nHeight;
  choice.nPixelSize =
      nCell < 0 ? -nCell : PixelSizeForCell(ToQFont(choice, nWeight, bItalic), nCell);
  return choice;
}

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
  // Charts make their fonts on every paint, and finding the size for a cell
  // height measures the font several times: each choice is made once. Fonts
  // belong to the GUI thread, and so does this cache.
  using Key = std::tuple<std::string, int, int, bool>;
  static std::map<Key, CFontChoice, std::less<>> s_choices;
  Key key(face, nHeight, nWeight, bItalic);
  auto it = s_choices.find(key);
  if (it == s_choices.end()) {
    it = s_choices.emplace(std::move(key), ChooseFont(face, nHeight, nWeight, bItalic)).first;
  }
  return ToQFont(it->second, nWeight, bItalic);
}
