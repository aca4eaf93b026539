/*
 * Checks MakeFont's fallback face, weight mapping and the two meanings of the height sign against
 * Qt's metrics, and the two kinds of pen MakePen makes.
 */
#include "gui/platform/drawtools.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontMetrics>

#include "gui/platform/qtgeometry.h"

namespace {

TEST(DrawToolsTest, FontsFallBackToOneFace) {
  const QFont font = MakeFont("No Such Face Anywhere", -14, 700);
  EXPECT_EQ(font.family(), QString(kFallbackFace));
  // A weight of 700 maps to Bold, and a weight of 0 to Normal, which is 400.
  EXPECT_EQ(font.weight(), QFont::Bold);
  EXPECT_EQ(MakeFont("Tahoma", 0, 0).weight(), QFont::Normal);
  EXPECT_TRUE(MakeFont("Verdana", 12, 400, true).italic());
  // The fallback face must itself be installed for the fallback check to mean anything.
  EXPECT_TRUE(QFontDatabase::hasFamily(kFallbackFace));
}

// A negative height is the character height; a positive one the height of the
// whole line, which the largest fitting font fills.
TEST(DrawToolsTest, FontHeightsAreCharacterOrCellHeightsBySign) {
  const struct {
    const char* pszFace;
    int nHeight;
    int nWeight;
  } cases[] = {
      {"Tahoma", 10, 500},  {"Tahoma", 12, 500},  {"Tahoma", 15, 700},
      {"Tahoma", 16, 500},  {"Verdana", 12, 400}, {"Verdana", 13, 400},
      {"Verdana", 14, 400}, {"Verdana", 17, 400}, {"Verdana", 25, 400},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pszFace << " " << c.nHeight);
    const QFont cell = MakeFont(c.pszFace, c.nHeight, c.nWeight);
    // For a cell height, the font's line must fit, while one more pixel of size must not: this is
    // the largest fitting font.
    EXPECT_LE(QFontMetrics(cell).height(), c.nHeight);
    QFont larger = cell;
    larger.setPixelSize(cell.pixelSize() + 1);
    EXPECT_GT(QFontMetrics(larger).height(), c.nHeight);
    // Asking again with the same arguments must give an equal font from the cache.
    EXPECT_EQ(MakeFont(c.pszFace, c.nHeight, c.nWeight), cell);

    // A negative height is taken as the pixel size exactly.
    EXPECT_EQ(MakeFont(c.pszFace, -c.nHeight, c.nWeight).pixelSize(), c.nHeight);
  }
  EXPECT_EQ(MakeFont("Tahoma", 0).pixelSize(), MakeFont("Tahoma", 12).pixelSize());
}

TEST(DrawToolsTest, PensAreThinOrCentredAndRound) {
  // A one-pixel pen has width 0 and flat caps, while width 2 has round caps.
  EXPECT_EQ(MakePen(RGB(1, 2, 3)).widthF(), 0.0);
  EXPECT_EQ(MakePen(RGB(1, 2, 3)).capStyle(), Qt::FlatCap);
  const QPen wide = MakePen(RGB(1, 2, 3), 2);
  EXPECT_EQ(wide.widthF(), 2.0);
  EXPECT_EQ(wide.capStyle(), Qt::RoundCap);
  EXPECT_EQ(FromQColor(wide.color()), RGB(1, 2, 3));
  EXPECT_EQ(FromQColor(MakeBrush(RGB(4, 5, 6)).color()), RGB(4, 5, 6));
}

}  // namespace
