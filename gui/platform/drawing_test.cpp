/*
 * Draws on a 20 by 16 white RGB32 image through the fixture's painter, which has a black one-pixel
 * pen and no brush, and reads pixels back to check which ones each drawing function covers. At and
 * InkedColumns end the painter before reading, and nothing begins it again. Each test therefore
 * draws everything before its first read.
 */
#include "gui/platform/drawing.h"

#include <gtest/gtest.h>

#include <QImage>

#include "gui/platform/drawtools.h"
#include "gui/platform/qtgeometry.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// A white image to draw on with a painter in the state charts start with.
class DrawingTest : public ::testing::Test {
 protected:
  DrawingTest() : m_image(20, 16, QImage::Format_RGB32) {
    m_image.fill(Qt::white);
    m_painter.begin(&m_image);
    m_painter.setPen(MakePen(kBlack));
    m_painter.setBrush(Qt::NoBrush);
  }

  void Finish() {
    // Ending the painter flushes the drawing into the image; the check lets several reads in one
    // test call this more than once.
    if (m_painter.isActive()) {
      m_painter.end();
    }
  }
  COLORREF At(int x, int y) {
    Finish();
    return FromQColor(m_image.pixelColor(x, y));
  }
  // The columns of one row that are not white.
  std::vector<int> InkedColumns(int y) {
    Finish();
    std::vector<int> columns;
    for (int x = 0; x < m_image.width(); ++x) {
      if (FromQColor(m_image.pixelColor(x, y)) != kWhite) {
        columns.push_back(x);
      }
    }
    return columns;
  }

  QImage m_image;
  QPainter m_painter;
};

TEST_F(DrawingTest, OnePixelLineLeavesOutItsEndPoint) {
  DrawLine(m_painter, CPoint(2, 3), CPoint(8, 3));
  // The line from column 2 to column 8 inks columns 2..7, leaving out its end point.
  EXPECT_EQ(InkedColumns(3), (std::vector<int>{2, 3, 4, 5, 6, 7}));
}

TEST_F(DrawingTest, OnePixelRectangleCoversLeftToRightLessOne) {
  DrawRectangle(m_painter, CRect(2, 2, 8, 6));
  EXPECT_EQ(InkedColumns(2), (std::vector<int>{2, 3, 4, 5, 6, 7}));
  // With no brush, an inner row inks only the two sides.
  EXPECT_EQ(InkedColumns(4), (std::vector<int>{2, 7}));
  EXPECT_EQ(At(2, 5), kBlack);
  EXPECT_EQ(At(2, 6), kWhite);
}

TEST_F(DrawingTest, WidePenIsCentredOnTheRectangleEdges) {
  m_painter.setPen(MakePen(kBlack, 2));
  DrawRectangle(m_painter, CRect(4, 4, 12, 10));
  // The bottom edge at 10 inks rows 9 and 10, so row 11 stays white.
  EXPECT_EQ(InkedColumns(7), (std::vector<int>{3, 4, 11, 12}));
  EXPECT_EQ(At(7, 3), kBlack);
  EXPECT_EQ(At(7, 10), kBlack);
  EXPECT_EQ(At(7, 11), kWhite);
}

TEST_F(DrawingTest, PolygonsAreOutlinedAndFilled) {
  m_painter.setBrush(ToQColor(RGB(9, 8, 7)));
  const CPoint points[] = {CPoint(2, 2), CPoint(10, 2), CPoint(10, 8), CPoint(2, 8)};
  DrawPolygon(m_painter, points);
  // Unlike a rectangle, a polygon's outline inks its last column, 10; the inside takes the brush
  // colour.
  EXPECT_EQ(InkedColumns(5).front(), 2);
  EXPECT_EQ(InkedColumns(5).back(), 10);
  EXPECT_EQ(At(2, 5), kBlack);
  EXPECT_EQ(At(6, 5), RGB(9, 8, 7));
}

TEST_F(DrawingTest, EllipseFitsTheRectangleLessOne) {
  DrawEllipse(m_painter, CRect(2, 2, 18, 12));
  // The ellipse fitting 2..18 by 2..12 covers columns 2..17 and rows 2..11.
  EXPECT_EQ(InkedColumns(7).front(), 2);
  EXPECT_EQ(InkedColumns(7).back(), 17);
  EXPECT_EQ(At(10, 2), kBlack);
  EXPECT_EQ(At(10, 11), kBlack);
  EXPECT_EQ(At(10, 12), kWhite);
}

TEST_F(DrawingTest, PieRunsCounterClockwiseBetweenRadials) {
  m_painter.setPen(Qt::NoPen);
  m_painter.setBrush(ToQColor(kBlack));
  // From the radial to the right to the one straight up: the upper right quarter.
  DrawPie(m_painter, CRect(0, 0, 20, 16), CPoint(19, 8), CPoint(10, 0));
  // With no pen, only the fill is checked: (19, 8) lies at 0 degrees and (10, 0) at 90, which
  // leaves only the upper right quarter.
  EXPECT_EQ(At(14, 4), kBlack);
  EXPECT_EQ(At(5, 4), kWhite);
  EXPECT_EQ(At(14, 11), kWhite);
  EXPECT_EQ(At(5, 11), kWhite);
}

TEST_F(DrawingTest, PieBetweenOneRadialIsWhole) {
  m_painter.setPen(Qt::NoPen);
  m_painter.setBrush(ToQColor(kBlack));
  // One point for both radials gives a zero span, which becomes a full turn.
  DrawPie(m_painter, CRect(0, 0, 20, 16), CPoint(19, 8), CPoint(19, 8));
  for (const CPoint point : {CPoint(14, 4), CPoint(5, 4), CPoint(14, 11), CPoint(5, 11)}) {
    EXPECT_EQ(At(point.x, point.y), kBlack) << point.x << "," << point.y;
  }
}

TEST_F(DrawingTest, ArcDrawsOnlyItsPartOfTheOutline) {
  // The lower half: from the radial to the left counter-clockwise to the right.
  DrawArc(m_painter, CRect(0, 0, 20, 16), CPoint(0, 8), CPoint(19, 8));
  // Row 10 crosses only the two sides at 0 and 19, and the centre stays white because an arc has
  // no fill.
  EXPECT_EQ(At(10, 15), kBlack);
  EXPECT_EQ(InkedColumns(10), (std::vector<int>{0, 19}));
  EXPECT_EQ(At(10, 0), kWhite);
  EXPECT_EQ(At(10, 8), kWhite);
}

TEST_F(DrawingTest, TextAtAPointStartsThere) {
  // A height of -12 asks for a 12-pixel character height, so the extent is at least 12 high; every
  // inked pixel must lie in the extent's rectangle at (5, 2), and row 8 falls within the W glyphs.
  m_painter.setFont(MakeFont("Tahoma", -12));
  const QString text = QStringLiteral("WW");
  const CSize extent = GetTextExtent(m_painter, text);
  DrawTextAt(m_painter, CPoint(5, 2), text);
  EXPECT_GT(extent.cx, 0);
  EXPECT_GE(extent.cy, 12);
  Finish();
  for (int y = 0; y < m_image.height(); ++y) {
    for (const int x : InkedColumns(y)) {
      EXPECT_TRUE(x >= 5 && x < 5 + extent.cx && y >= 2 && y < 2 + extent.cy) << x << "," << y;
    }
  }
  EXPECT_FALSE(InkedColumns(8).empty());
}

TEST_F(DrawingTest, FillSolidRectTakesSwappedEdges) {
  FillSolidRect(m_painter, CRect(6, 3, 2, 1), RGB(9, 8, 7));
  EXPECT_EQ(InkedColumns(2), (std::vector<int>{2, 3, 4, 5}));
  EXPECT_EQ(At(2, 1), RGB(9, 8, 7));
}

TEST_F(DrawingTest, TextStaysInsideItsRectangle) {
  // Here 12 is a cell height. Eight Ws are far wider than the 6 by 6 rectangle, so only clipping
  // keeps their ink inside it.
  m_painter.setFont(MakeFont("Tahoma", 12));
  DrawTextInRect(m_painter, CRect(4, 4, 10, 10), QStringLiteral("WWWWWWWW"),
                 TextFormat::Center | TextFormat::VCenter | TextFormat::SingleLine);
  Finish();
  int nInked = 0;
  for (int y = 0; y < m_image.height(); ++y) {
    for (int x = 0; x < m_image.width(); ++x) {
      const bool bInked = FromQColor(m_image.pixelColor(x, y)) != kWhite;
      nInked += bInked ? 1 : 0;
      EXPECT_TRUE(!bInked || CRect(4, 4, 10, 10).PtInRect(CPoint(x, y))) << x << "," << y;
    }
  }
  EXPECT_GT(nInked, 0);
}

TEST_F(DrawingTest, TextInAnEmptyRectangleDrawsNothing) {
  m_painter.setFont(MakeFont("Tahoma", 12));
  // The first rectangle has zero width and the second has its top and bottom reversed; both count
  // as empty.
  DrawTextInRect(m_painter, CRect(4, 4, 4, 14), QStringLiteral("W"), TextFormat::SingleLine);
  DrawTextInRect(m_painter, CRect(4, 10, 14, 4), QStringLiteral("W"), TextFormat::WordBreak);
  for (int y = 0; y < m_image.height(); ++y) {
    EXPECT_EQ(InkedColumns(y), std::vector<int>()) << y;
  }
}

}  // namespace
