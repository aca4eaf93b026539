/*
 * Checks that the histogram colours each of the first 130 classes as the class list's drawing
 * settings do, both inside and past the 100 stored colours. It also checks that the class brush
 * and the 2-pixel class pen carry those colours, and that the layout, grey pens and fonts keep
 * their defaults.
 */
#include "tallyra/histinfo.h"

#include <gtest/gtest.h>

#include "core/naivebayes/classpalette.h"
#include "core/naivebayes/drawinfo.h"
#include "gui/platform/drawtools.h"
#include "gui/platform/qtgeometry.h"

namespace tallyra {
namespace {

TEST(HistInfo, ColoursEveryClassAsTheClassListDoes) {
  CHistInfo info;
  CDrawInfo listColours;
  ASSERT_EQ(info.m_arrColor.size(), 100u);
  EXPECT_EQ(info.GetClassColor(11), RGB(41, 35, 190));
  EXPECT_EQ(info.GetClassColor(99), RGB(121, 254, 82));
  // Class 100 is the first past the stored colours, so its colour must come from the fallback.
  EXPECT_EQ(info.GetClassColor(100), ClassColor(100));
  for (int c = 0; c < 130; ++c) {
    EXPECT_EQ(info.GetClassColor(c), listColours.GetClassColor(c)) << c;
  }
  EXPECT_EQ(FromQColor(info.GetClassBrush(3).color()), info.GetClassColor(3));
  // Class 120 checks the pen with a colour that only the fallback gives.
  const QPen& pen = info.GetClassPen(120);
  EXPECT_EQ(FromQColor(pen.color()), ClassColor(120));
  EXPECT_EQ(pen.width(), 2);
}

TEST(HistInfo, DrawsWithTheLayoutOfTheHistogram) {
  const CHistInfo info;
  EXPECT_EQ(info.m_nDefaultIntervals, 10);
  EXPECT_EQ(info.m_nLeftMargin, 50);
  EXPECT_EQ(info.m_nBottomMargin, 30);
  EXPECT_EQ(info.m_nPlotOffset, 10);
  EXPECT_EQ(FromQColor(info.m_penGrid.color()), RGB(170, 170, 170));
  EXPECT_EQ(FromQColor(info.m_penTick.color()), RGB(190, 190, 190));
  EXPECT_EQ(info.m_fontLabel, MakeFont("Verdana", 12));
  EXPECT_EQ(info.m_fontTitle, MakeFont("Verdana", 14));
}

}  // namespace
}  // namespace tallyra
