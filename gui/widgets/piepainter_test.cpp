/*
 * Paints pies of known class counts onto a white 200 by 200 image through CPiePainter. Each test
 * then checks single pixels and whole regions for the expected colours, and checks the geometry
 * and title height the painter stores back in the pie. Most tests go through Paint, which rebuilds
 * the pie from counts and a percent; the last one sets chart data directly and paints it the same
 * way. Inked looks for one exact colour anywhere in a rectangle, so a colour's absence can be
 * checked as well as its presence.
 */
#include "gui/widgets/piepainter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <initializer_list>

#include "core/naivebayes/bayestesting.h"
#include "core/naivebayes/chartdata.h"
#include "core/naivebayes/drawinfo.h"
#include "core/naivebayes/pie.h"
#include "gui/platform/qtgeometry.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// A pie of the given class counts (class index = position) painted at
// (100, 100) with radius 32 on a white image, under default settings.
class PiePainterTest : public testing::Test {
 protected:
  // The pie is rebuilt each time, so m_info has to be attached again before Draw. The painter ends
  // with this call, which finishes the paint into m_image before any pixel is read.
  void Paint(std::initializer_list<int> counts, int nPercent, bool bSelected = false) {
    m_pie = bayes_test::PieOfCounts(counts, nPercent);
    m_pie.SetDrawInfo(&m_info);
    m_pie.SetSelected(bSelected);
    m_image.fill(Qt::white);
    QPainter dc(&m_image);
    CPiePainter().Draw(dc, m_pie, 100, 100, 32);
  }
  COLORREF At(int x, int y) const { return FromQColor(m_image.pixelColor(x, y)); }
  // Scans the half-open rectangle row by row and stops at the first pixel exactly equal to the
  // colour; an empty rectangle gives false.
  bool Inked(const CRect& rect, COLORREF color) const {
    for (int y = rect.top; y < rect.bottom; ++y) {
      for (int x = rect.left; x < rect.right; ++x) {
        if (At(x, y) == color) {
          return true;
        }
      }
    }
    return false;
  }

  // The pie reaches these settings through a pointer, so a test may change them before calling
  // Paint.
  CDrawInfo m_info;
  CPie m_pie;
  QImage m_image{200, 200, QImage::Format_RGB32};
};

TEST_F(PiePainterTest, RaisesTheSlicesOverTheirWalls) {
  // Class 0 a quarter from angle 0, class 1 the rest; 100 % is 40 px thick.
  Paint({1, 3}, 100);
  EXPECT_EQ(m_pie.GetPieRect(), CRect(68, 74, 132, 125));
  // The top face is the pie rectangle moved up by the 40 px thickness, so its top is 74 - 40 = 34
  // and y 50 lies on it: x 112 falls in class 0's quarter and x 88 in class 1's.
  EXPECT_EQ(At(112, 50), m_info.GetClassColor(0));
  EXPECT_EQ(At(88, 50), m_info.GetClassColor(1));
  EXPECT_EQ(At(100, 70), m_info.GetClassColor(1));
  // The front wall under the top face, darker, down to the pie's foot.
  EXPECT_EQ(At(100, 100), m_info.m_arrDark[1]);
  // The wall arcs step down one pixel at a time back to the pie rectangle, so y 123 is still wall
  // while 126 is past its bottom of 125.
  EXPECT_EQ(At(100, 123), m_info.m_arrDark[1]);
  EXPECT_EQ(At(100, 126), kWhite);
  // The pie is not selected, so the blue selection pen never paints.
  EXPECT_FALSE(Inked(CRect(0, 0, 200, 200), kBlue));
  EXPECT_GT(m_pie.GetTitleHeight(), 0);
}

TEST_F(PiePainterTest, CastsAShadowOfFadingRings) {
  // 1 % is a flat pie: the small shadow, moved by (1, -2) and grown by (1, 1).
  Paint({5}, 1);
  EXPECT_EQ(m_pie.GetThickness(), 0);
  EXPECT_EQ(At(100, 99), m_info.GetClassColor(0));
  EXPECT_EQ(At(132, 97), RGB(233, 233, 233));
  EXPECT_EQ(At(133, 97), kWhite);
}

TEST_F(PiePainterTest, MarksTheSelectedPie) {
  Paint({1, 1}, 50, true);
  // The 2-px mark is centred on the bounding rectangle (62, 68, 138, 131).
  EXPECT_TRUE(Inked(CRect(60, 97, 64, 101), kBlue));
  EXPECT_TRUE(Inked(CRect(136, 97, 140, 101), kBlue));
  // The inside between the two edges holds no blue, because the mark's brush is the hollow one.
  EXPECT_FALSE(Inked(CRect(66, 97, 134, 101), kBlue));
}

TEST_F(PiePainterTest, PaintsOnlyMarkAndTitleOfAValueWithoutCases) {
  // A percent of -1 makes Draw skip both the shadow and the slices, so only the mark and the title
  // remain; the search stops at y 130 to leave out the title.
  Paint({}, -1, true);
  EXPECT_FALSE(Inked(CRect(0, 0, 200, 130), m_info.GetClassColor(0)));
  EXPECT_FALSE(Inked(CRect(0, 0, 200, 130), RGB(233, 233, 233)));
  EXPECT_TRUE(Inked(CRect(60, 97, 64, 101), kBlue));
  EXPECT_GT(m_pie.GetTitleHeight(), 0);
}

TEST_F(PiePainterTest, TakesLoadedColoursButKeepsThePensOfConstruction) {
  // DrawSelection paints with m_penSelect, not m_clrSelect, so changing the colour here leaves the
  // mark blue, while the slice takes the new table colour.
  m_info.m_arrColor[0] = RGB(1, 2, 3);
  m_info.m_clrSelect = RGB(255, 0, 0);
  m_info.m_bShowTitles = false;
  Paint({4}, 50, true);
  EXPECT_EQ(At(100, 80), RGB(1, 2, 3));
  EXPECT_TRUE(Inked(CRect(60, 97, 64, 101), kBlue));
  EXPECT_FALSE(Inked(CRect(0, 0, 200, 200), RGB(255, 0, 0)));
  EXPECT_EQ(m_pie.GetTitleHeight(), 0);
  EXPECT_FALSE(Inked(m_pie.GetTitleRect(), RGB(0, 0, 0)));
}

TEST_F(PiePainterTest, ColoursClassesPastTheTableFromTheContinuedPalette) {
  CChartData chart("value");
  chart.AddSlice(CSliceData("class", 1, 60));
  // Class 60 alone fills the pie, so the whole top face shows that class's colour.
  m_pie.SetData(chart, 20);
  m_pie.SetDrawInfo(&m_info);
  QPainter dc(&m_image);
  m_image.fill(Qt::white);
  CPiePainter().Draw(dc, m_pie, 100, 100, 32);
  // The painter is still in scope, so painting is ended explicitly before the pixel is read.
  dc.end();
  EXPECT_EQ(At(100, 90), m_info.GetClassColor(60));
}

}  // namespace
