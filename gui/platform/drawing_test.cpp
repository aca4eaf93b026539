#include "gui/platform/drawing.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QImage>
#include <limits>

#include "gui/platform/drawtools.h"
#include "gui/platform/pixelmath.h"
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

TEST_F(DrawingTest, OnePixelLineLeavesOutItsEndPoint) {
  DrawLine(m_painter, CPoint(2, 3), CPoint(8, 3));
  EXPECT_EQ(InkedColumns(3), (std::vector<int>{2, 3, 4, 5, 6, 7}));
}

TEST_F(DrawingTest, OnePixelRectangleCoversLeftToRightLessOne) {
  DrawRectangle(m_painter, CRect(2, 2, 8, 6));
  EXPECT_EQ(InkedColumns(2), (std::vector<int>{2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(InkedColumns(4), (std::vector<int>{2, 7}));
  EXPECT_EQ(At(2, 5), kBlack);
  EXPECT_EQ(At(2, 6), kWhite);
}

TEST_F(DrawingTest, WidePenIsCentredOnTheRectangleEdges) {
  m_painter.setPen(MakePen(kBlack, 2));
  DrawRectangle(m_painter, CRect(4, 4, 12, 10));
  EXPECT_EQ(InkedColumns(7), (std::vector<int>{3, 4, 11, 12}));
  EXPECT_EQ(At(7, 3), kBlack);
  EXPECT_EQ(At(7, 10), kBlack);
  EXPECT_EQ(At(7, 11), kWhite);
}

TEST_F(DrawingTest, FillSolidRectTakesSwappedEdges) {
  FillSolidRect(m_painter, CRect(6, 3, 2, 1), RGB(9, 8, 7));
  EXPECT_EQ(InkedColumns(2), (std::vector<int>{2, 3, 4, 5}));
  EXPECT_EQ(At(2, 1), RGB(9, 8, 7));
}

TEST_F(DrawingTest, TextStaysInsideItsRectangle) {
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
  DrawTextInRect(m_painter, CRect(4, 4, 4, 14), QStringLiteral("W"), TextFormat::SingleLine);
  DrawTextInRect(m_painter, CRect(4, 10, 14, 4), QStringLiteral("W"), TextFormat::WordBreak);
  for (int y = 0; y < m_image.height(); ++y) {
    EXPECT_EQ(InkedColumns(y), std::vector<int>()) << y;
  }
}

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

TEST(PixelMathTest, TruncatesLikeACastButNeverOverflows) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double value;
    int nPixels;
  } cases[] = {
      {43.75, 43},
      {-2.9, -2},
      {0.0, 0},
      {std::numeric_limits<double>::quiet_NaN(), 0},
      {inf, static_cast<int>(kMaxPixels)},
      {-inf, -static_cast<int>(kMaxPixels)},
      {1e300, static_cast<int>(kMaxPixels)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TruncateToPixels(c.value), c.nPixels) << c.value;
  }
}

}  // namespace
