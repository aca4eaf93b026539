/*
 * Tests the painting routines by painting on an image filled with the background (1, 2, 3), so
 * unpainted pixels can be recognised, then reading pixels back. The fixture ends its painter at
 * the first read and never begins it again, so each test paints everything before reading. Band
 * repeats DrawGradient's per-channel formula to give the expected colours.
 */
#include "gui/widgets/painting.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <vector>

#include "gui/platform/drawtools.h"
#include "gui/platform/qtgeometry.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBackground = RGB(1, 2, 3);
constexpr COLORREF kBar = RGB(150, 0, 0);

// A canvas of a known background with a painter on it.
class PaintingTest : public ::testing::Test {
 protected:
  PaintingTest() : m_image(340, 40, QImage::Format_RGB32) {
    m_image.fill(ToQColor(kBackground));
    m_painter.begin(&m_image);
  }

  COLORREF At(int x, int y) {
    // Ending the painter lets the image be read; nothing painted after this reaches the image.
    if (m_painter.isActive()) {
      m_painter.end();
    }
    return FromQColor(m_image.pixelColor(x, y));
  }
  std::vector<COLORREF> Row(int y, int xFrom, int xTo) {
    std::vector<COLORREF> row;
    for (int x = xFrom; x < xTo; ++x) {
      row.push_back(At(x, y));
    }
    return row;
  }

  QImage m_image;
  QPainter m_painter;
};

// Band d of e from `from` toward `to`, channel by channel, truncated.
COLORREF Band(COLORREF from, COLORREF to, int d, int e) {
  // Integer division truncates toward zero as Blend does: 255 + (-255 * 1 / 14) = 237.
  return RGB(GetRValue(from) + (GetRValue(to) - GetRValue(from)) * d / e,
             GetGValue(from) + (GetGValue(to) - GetGValue(from)) * d / e,
             GetBValue(from) + (GetBValue(to) - GetBValue(from)) * d / e);
}

TEST_F(PaintingTest, FillGradientStepFillsItsRectangleOnly) {
  FillGradientStep(m_painter, 3, 4, 5, 6, RGB(9, 8, 7));
  EXPECT_EQ(At(3, 4), RGB(9, 8, 7));
  EXPECT_EQ(At(7, 9), RGB(9, 8, 7));
  // Right and bottom are exclusive: x 3 + 5 = 8 and y 4 + 6 = 10 stay background.
  EXPECT_EQ(At(8, 9), kBackground);
  EXPECT_EQ(At(7, 10), kBackground);
}

TEST_F(PaintingTest, HorizontalGradientRunsFromLeftToRight) {
  // Extent 14 gives step 1, so column 10 + k gets band k + 1 of 14, and the last band reaches
  // black.
  DrawGradient(m_painter, CRect(10, 0, 24, 5), RGB(0, 0, 0), kWhite, true, false);
  std::vector<COLORREF> expected;
  for (int d = 1; d <= 14; ++d) {
    expected.push_back(Band(kWhite, RGB(0, 0, 0), d, 14));
  }
  EXPECT_EQ(Row(2, 10, 24), expected);
  EXPECT_EQ(GetRValue(At(10, 2)), 237) << "255 + trunc(-255 * 1 / 14)";
  EXPECT_EQ(At(23, 2), RGB(0, 0, 0));
  EXPECT_EQ(At(9, 2), kBackground);
  EXPECT_EQ(At(24, 2), kBackground);
  // Row 5 is the rectangle's exclusive bottom.
  EXPECT_EQ(At(15, 5), kBackground);
}

TEST_F(PaintingTest, ReversedGradientRunsFromRightToLeft) {
  DrawGradient(m_painter, CRect(10, 0, 16, 5), kBar, kWhite, true, true);
  std::vector<COLORREF> expected;
  for (int d = 6; d >= 1; --d) {
    // Reversed, the first band, d = 1, sits at column 15, and d = 6, which is pure kBar, at column
    // 10.
    expected.push_back(Band(kWhite, kBar, d, 6));
  }
  EXPECT_EQ(Row(0, 10, 16), expected);
}

TEST_F(PaintingTest, VerticalGradientsRunDownOrUp) {
  DrawGradient(m_painter, CRect(0, 0, 2, 10), RGB(0, 0, 0), RGB(200, 100, 50), false, false);
  DrawGradient(m_painter, CRect(4, 0, 6, 10), RGB(0, 0, 0), RGB(200, 100, 50), false, true);
  for (int y = 0; y < 10; ++y) {
    // Painting downward, row y is band y + 1; painting upward, it is band 10 - y.
    EXPECT_EQ(At(1, y), Band(RGB(200, 100, 50), RGB(0, 0, 0), y + 1, 10)) << y;
    EXPECT_EQ(At(5, y), Band(RGB(200, 100, 50), RGB(0, 0, 0), 10 - y, 10)) << y;
  }
}

TEST_F(PaintingTest, WideGradientsStepAndLeaveTheRestAtTheToEdge) {
  // 301 wide: step 2, 150 bands, one column at the `to` edge unpainted.
  DrawGradient(m_painter, CRect(0, 0, 301, 3), RGB(0, 0, 0), kWhite, true, false);
  EXPECT_EQ(At(0, 1), Band(kWhite, RGB(0, 0, 0), 2, 301));
  // With step 2, columns 0 and 1 belong to one band.
  EXPECT_EQ(At(1, 1), At(0, 1));
  EXPECT_EQ(At(2, 1), Band(kWhite, RGB(0, 0, 0), 4, 301));
  // The last band, d = 300, is one part short of `to`, and column 300 is the unpainted rest.
  EXPECT_EQ(At(299, 1), Band(kWhite, RGB(0, 0, 0), 300, 301));
  EXPECT_EQ(At(300, 1), kBackground);
}

TEST_F(PaintingTest, AGradientThatIsAMultipleOfItsStepEndsExactlyInTo) {
  DrawGradient(m_painter, CRect(0, 0, 300, 3), RGB(0, 0, 0), kWhite, true, false);
  // 300 / 2 leaves no rest, so the last band, 300 of 300, is `to` exactly.
  EXPECT_EQ(At(299, 1), RGB(0, 0, 0));
  EXPECT_EQ(At(298, 1), RGB(0, 0, 0));
}

TEST_F(PaintingTest, EqualColoursFillUniformlyAndEmptyExtentsPaintNothing) {
  DrawGradient(m_painter, CRect(0, 0, 50, 3), kBar, kBar, true, false);
  // Zero width, negative width and, for a vertical gradient, zero height all return before
  // painting.
  DrawGradient(m_painter, CRect(60, 0, 60, 10), kBar, kWhite, true, false);
  DrawGradient(m_painter, CRect(70, 0, 65, 10), kBar, kWhite, true, true);
  DrawGradient(m_painter, CRect(80, 5, 90, 5), kBar, kWhite, false, false);
  EXPECT_EQ(Row(1, 0, 50), std::vector<COLORREF>(50, kBar));
  // Row 5 crosses all three rectangles and stays background from x 55 on.
  EXPECT_EQ(Row(5, 55, 100), std::vector<COLORREF>(45, kBackground));
}

TEST_F(PaintingTest, ABarIsShadedFromItsColourToTheHighlightAtOneThird) {
  CRect bar(20, 10, 40, 30);  // 20 wide: 6 bands left of the third, 14 right
  Draw3DBar(m_painter, bar, kBar, kWhite, false);
  const int y = 20;
  EXPECT_EQ(At(20, y), kBar) << "leftmost column";
  EXPECT_EQ(At(39, y), kBar) << "rightmost column";
  // The left part, columns 20 to 25, is reversed: column 25 is its first band, 1 of 6 from white.
  EXPECT_EQ(At(25, y), Band(kWhite, kBar, 1, 6)) << "just left of the third: a sixth of the way";
  // The right part, columns 26 to 39, starts at column 26 with 1 of 14, which is nearer white than
  // column 25.
  EXPECT_EQ(At(26, y), Band(kWhite, kBar, 1, 14)) << "just right of it: the brightest";
  EXPECT_EQ(At(27, y), Band(kWhite, kBar, 2, 14));
  // A bar with both width and height comes back unchanged.
  EXPECT_EQ(bar, CRect(20, 10, 40, 30));
}

TEST(PaintingBarTest, TheOutlineIsCentredOnTheEdgesAndTheShadowCoversItsOuterHalf) {
  const COLORREF kNear = RGB(170, 170, 170);
  const COLORREF kFar = RGB(190, 190, 190);
  // The bar (20, 10, 40, 30): its outline covers columns 19-20 and 39-40 and
  // rows 9-10 and 29-30. The near shadow on row 31 and column 41 covers rows
  // 30-31 and columns 40-41, the far one on row 32 and column 42 rows 31-32
  // and columns 41-42.
  const struct {
    int x;
    int y;
    COLORREF withShadow;
    COLORREF withoutShadow;
  } pixels[] = {
      {19, 20, kBar, kBar},
      {18, 20, kBackground, kBackground},
      {30, 9, kBar, kBar},
      {30, 8, kBackground, kBackground},
      {30, 29, kBar, kBar},
      {39, 20, kBar, kBar},
      {30, 30, kNear, kBar},
      {40, 20, kNear, kBar},
      {30, 31, kFar, kBackground},
      {30, 32, kFar, kBackground},
      {30, 33, kBackground, kBackground},
      {41, 20, kFar, kBackground},
      {42, 20, kFar, kBackground},
      {43, 20, kBackground, kBackground},
  };
  // The shadow is drawn after the outline, so where they overlap, at (30, 30) and (40, 20), the
  // near grey replaces kBar.
  for (const bool bShadow : {true, false}) {
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(ToQColor(kBackground));
    QPainter painter(&image);
    CRect bar(20, 10, 40, 30);
    Draw3DBar(painter, bar, kBar, kWhite, bShadow);
    painter.end();
    for (const auto& pixel : pixels) {
      EXPECT_EQ(FromQColor(image.pixelColor(pixel.x, pixel.y)),
                bShadow ? pixel.withShadow : pixel.withoutShadow)
          << pixel.x << "," << pixel.y << (bShadow ? " with" : " without") << " shadow";
    }
  }
}

TEST_F(PaintingTest, BarsWithoutWidthOrHeightGrowTwoPixels) {
  CRect flat(10, 30, 30, 30);
  Draw3DBar(m_painter, flat, kBar, kWhite, true);
  // A flat bar grows upward: its top 30 becomes 28.
  EXPECT_EQ(flat, CRect(10, 28, 30, 30)) << "2 pixels above its bottom";
  CRect thin(50, 10, 50, 30);
  Draw3DBar(m_painter, thin, kBar, kWhite, true);
  EXPECT_EQ(thin, CRect(50, 10, 52, 30));
  CRect none(60, 30, 60, 30);
  Draw3DBar(m_painter, none, kBar, kWhite, true);
  EXPECT_EQ(none, CRect(60, 30, 62, 30)) << "the width is mended first";
  // The grown bars are painted: (20, 29) lies in the flat bar and (50, 20) in the thin one.
  EXPECT_EQ(At(20, 29), kBar);
  EXPECT_EQ(At(50, 20), kBar);
}

TEST_F(PaintingTest, TheRoutinesLeaveThePenAndBrushAlone) {
  // Width 3 makes this pen differ from the 2-pixel outline pen Draw3DBar sets.
  const QPen pen = MakePen(RGB(1, 1, 1), 3);
  m_painter.setPen(pen);
  m_painter.setBrush(Qt::red);
  CRect bar(20, 10, 40, 30);
  Draw3DBar(m_painter, bar, kBar, kWhite, true);
  DrawGradient(m_painter, bar, kBar, kWhite, true, false);
  EXPECT_EQ(m_painter.pen(), pen);
  EXPECT_EQ(m_painter.brush(), QBrush(Qt::red));
}

TEST_F(PaintingTest, GradientFillRectRunsFromFirstToLastColumn) {
  GradientFillRect(m_painter, CRect(0, 0, 256, 4), RGB(0, 0, 0), RGB(255, 0, 255));
  // A one-column rectangle takes `from`; a rectangle whose right lies before its left paints
  // nothing.
  GradientFillRect(m_painter, CRect(300, 0, 301, 4), RGB(7, 7, 7), RGB(255, 0, 255));
  GradientFillRect(m_painter, CRect(310, 0, 300, 4), RGB(7, 7, 7), RGB(255, 0, 255));
  EXPECT_EQ(At(0, 2), RGB(0, 0, 0));
  EXPECT_EQ(At(255, 2), RGB(255, 0, 255));
  // Column i of 256 gets i * 255 / 255 = i in red and blue.
  EXPECT_EQ(At(100, 2), RGB(100, 0, 100));
  EXPECT_EQ(At(100, 4), kBackground);
  EXPECT_EQ(At(300, 2), RGB(7, 7, 7));
  EXPECT_EQ(At(305, 2), kBackground);
}

}  // namespace
