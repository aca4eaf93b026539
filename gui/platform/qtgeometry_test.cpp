/*
 * Checks that CRect to QRect keeps origin, width and height and round-trips, and that colours
 * round-trip between COLORREF and QColor.
 */
#include "gui/platform/qtgeometry.h"

#include <gtest/gtest.h>

namespace {

TEST(QtGeometryTest, RectanglesKeepTheirWidthAndHeight) {
  const CRect rect(10, 20, 30, 25);
  const QRect qrect = ToQRect(rect);
  EXPECT_EQ(qrect.x(), 10);
  EXPECT_EQ(qrect.width(), 20);
  EXPECT_EQ(qrect.height(), 5);
  EXPECT_EQ(FromQRect(qrect), rect);
  EXPECT_EQ(FromQColor(ToQColor(RGB(1, 2, 3))), RGB(1, 2, 3));
  EXPECT_EQ(ToQColor(RGB(10, 20, 30)), QColor(10, 20, 30));
}

}  // namespace
