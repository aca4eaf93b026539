#include "gui/platform/drawtools.h"

#include <gtest/gtest.h>

#include <QFontDatabase>

#include "gui/platform/qtgeometry.h"

namespace {

TEST(DrawToolsTest, FontsFallBackToOneFaceAndTakeHeightsInPixels) {
  const QFont font = MakeFont("No Such Face Anywhere", -14, 700);
  EXPECT_EQ(font.family(), QString(kFallbackFace));
  EXPECT_EQ(font.pixelSize(), 14);
  EXPECT_EQ(font.weight(), QFont::Bold);
  EXPECT_EQ(MakeFont("Tahoma", 12, 500).pixelSize(), 12);
  EXPECT_EQ(MakeFont("Tahoma", 0, 0).weight(), QFont::Normal);
  EXPECT_TRUE(QFontDatabase::hasFamily(kFallbackFace));
}

TEST(DrawToolsTest, PensAreThinOrCentredAndRound) {
  EXPECT_EQ(MakePen(RGB(1, 2, 3)).widthF(), 0.0);
  EXPECT_EQ(MakePen(RGB(1, 2, 3)).capStyle(), Qt::FlatCap);
  const QPen wide = MakePen(RGB(1, 2, 3), 2);
  EXPECT_EQ(wide.widthF(), 2.0);
  EXPECT_EQ(wide.capStyle(), Qt::RoundCap);
  EXPECT_EQ(FromQColor(wide.color()), RGB(1, 2, 3));
  EXPECT_EQ(FromQColor(MakeBrush(RGB(4, 5, 6)).color()), RGB(4, 5, 6));
}

}  // namespace
