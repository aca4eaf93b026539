/*
 * Tests CClassifyResultChart at two levels: the static Arrange and BarRect directly, against
 * tables of expected layouts and rectangles, and the painted widget, through its image or through
 * a device that records what it draws. Each size given to resize adds 2 to both dimensions for the
 * frame's one-pixel line, so the numbers below refer to the client area inside it.
 */
#include "gui/widgets/classifyresultchart.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QImage>
#include <limits>
#include <string>
#include <vector>

#include "gui/platform/qtgeometry.h"
#include "testing/chartrecording.h"
#include "testing/largedata.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(ClassifyResultChartTest, ArrangesBarsByTheFrameAndTheBestScore) {
  using Layout = CClassifyResultChart::Layout;
  const struct {
    const char* pszCase;
    CSize client;
    std::vector<double> scores;
    Layout expected;
  } cases[] = {
      {"three classes in 400 px: bars 34 wide",
       CSize(400, 300),
       {1.0, 0.5, 1.0},
       {340, 180, 106, 17, 0, 180.0}},
      {"five classes in 200 px: bars 18 wide",
       CSize(200, 300),
       {0.2, 0.4, 0.1, 0.1, 0.2},
       {140, 180, 24, 9, 1, 450.0}},
      {"the first of equal best scores",
       CSize(400, 300),
       {0.5, 0.9, 0.9},
       {340, 180, 106, 17, 1, 200.0}},
      {"a best score of 0 scales nothing",
       CSize(400, 300),
       {0.0, 0.0},
       {340, 180, 160, 17, 0, 0.0}},
      {"scores that are no numbers are never the best",
       CSize(400, 300),
       {kNaN, 0.5},
       {340, 180, 160, 17, 1, 360.0}},
      {"all no numbers: no best class",
       CSize(400, 300),
       {kNaN, kNaN},
       {340, 180, 160, 17, -1, 0.0}},
      {"no classes", CSize(400, 300), {}, {340, 180, 0, 0, -1, 0.0}},
  };
  // Each case follows Arrange's arithmetic: W is the width less 60 and H the height less 120, and
  // a best of 0.4 gives 180 / 0.4 = 450. Two classes in 400 get a pitch of 320 / 2 = 160. With no
  // classes Arrange returns before setting pitch, half bar or best.
  for (const auto& c : cases) {
    const Layout layout = CClassifyResultChart::Arrange(c.client, c.scores);
    EXPECT_EQ(layout.nWidth, c.expected.nWidth) << c.pszCase;
    EXPECT_EQ(layout.nHeight, c.expected.nHeight) << c.pszCase;
    EXPECT_EQ(layout.nPitch, c.expected.nPitch) << c.pszCase;
    EXPECT_EQ(layout.nHalfBar, c.expected.nHalfBar) << c.pszCase;
    EXPECT_EQ(layout.nBest, c.expected.nBest) << c.pszCase;
    EXPECT_DOUBLE_EQ(layout.dScale, c.expected.dScale) << c.pszCase;
  }
}

TEST(ClassifyResultChartTest, BarsRiseFromTheAxisByTheirScore) {
  // With pitch 106, half bar 17 and scale 180 from this layout, class 1 at 0.5 reaches -90. A zero
  // score still keeps the one row from 0 to 1 over the axis, NaN acts as 0, and 1e308 is held at
  // -(1 << 20).
  const auto layout = CClassifyResultChart::Arrange(CSize(400, 300), {1.0, 0.5, 1.0});
  const struct {
    int i;
    double dScore;
    CRect rcBar;
  } cases[] = {
      {0, 1.0, CRect(56, -180, 90, 1)},   {1, 0.5, CRect(162, -90, 196, 1)},
      {2, 1.0, CRect(268, -180, 302, 1)}, {1, 0.0, CRect(162, 0, 196, 1)},  // one pixel high
      {1, kNaN, CRect(162, 0, 196, 1)},   {1, 1e308, CRect(162, -(1 << 20), 196, 1)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CClassifyResultChart::BarRect(layout, c.i, c.dScore), c.rcBar) << c.dScore;
  }
}

TEST(ClassifyResultChartTest, PaintsTheBestClassAloneInBlue) {
  CClassifyResultChart chart;
  chart.resize(402, 302);  // a 400 x 300 client area inside the frame
  chart.SetScores({"good", "bad", "ugly"}, {1.0, 0.5, 1.0});
  const QImage image = chart.grab().toImage();
  // The chart's origin lies at (20, 260) of the client area, 1 pixel inside.
  const auto At = [&image](int x, int y) { return FromQColor(image.pixelColor(x + 21, y + 261)); };
  const COLORREF best = RGB(18, 64, 186);
  const COLORREF other = RGB(219, 218, 213);
  const COLORREF white = RGB(255, 255, 255);
  // Column 73 is the middle of class 0; row -179 is the bar's top row and -181 lies above it.
  EXPECT_EQ(At(73, -100), best);
  EXPECT_EQ(At(73, -179), best);
  EXPECT_EQ(At(73, -181), white);
  EXPECT_EQ(At(179, -60), other);
  EXPECT_EQ(At(179, -100), white) << "half as high";
  EXPECT_EQ(At(285, -100), other) << "as high as the best, but not the first";
  EXPECT_EQ(At(100, 0), RGB(0, 0, 0)) << "the class axis";
  EXPECT_EQ(At(20, -100), RGB(0, 0, 0)) << "the score axis";
  // Image column 1 is the client's first column, where Draw's black border lies; column 0 belongs
  // to the frame.
  EXPECT_EQ(FromQColor(image.pixelColor(1, 150)), RGB(0, 0, 0)) << "the chart's border";
  EXPECT_EQ(FromQColor(image.pixelColor(2, 150)), white);
}

// Every text shows whole inside the chart's area or ends in an ellipsis, and
// no two run into each other: a class name keeps within its pitch.
TEST(ClassifyResultChartTest, TextsFitTheAreaAndTheirPitch) {
  const std::vector<std::string> seven = testing_support::SevenClasses();
  const std::vector<std::string> sixty = testing_support::ClassNames(60);
  const struct {
    const char* pszCase;
    QSize client;
    std::vector<std::string> names;
    size_t nNamesShown;
  } cases[] = {
      {"three short names", QSize(400, 300), {"good", "bad", "ugly"}, 3},
      {"seven long names", QSize(355, 400), seven, 7},
      {"seven long names in a wide frame", QSize(900, 400), seven, 7},
      {"sixty classes: no room for a name", QSize(355, 400), sixty, 0},
      {"a best class longer than the frame", QSize(355, 400), {std::string(120, 'w'), "x"}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszCase);
    std::vector<double> scores;
    // Scores fall as 1, 1/2, 1/3 and so on, so the first name is always the best and is the one
    // the result line must fit.
    for (size_t i = 0; i < c.names.size(); ++i) {
      scores.push_back(1.0 / static_cast<double>(i + 1));
    }
    CClassifyResultChart chart;
    chart.resize(c.client + QSize(2, 2));  // the frame's line on every side
    chart.SetScores(c.names, scores);
    testing_support::RecordingPaintDevice device(chart.width(), chart.height());
    chart.render(&device);
    const auto texts = ItemsOf(device.GetItems(), testing_support::DrawnItem::Text);
    // The four texts besides the names are the result line, the note and the "Class" and
    // "Probability" captions. Sixty classes in 355 give a pitch of (295 - 20) / 60 = 4, which
    // leaves no width, and the test expects no name to be drawn.
    EXPECT_EQ(texts.size(), c.nNamesShown + 4) << "names, result lines and captions";
    EXPECT_THAT(testing_support::TextsCutShort(texts), testing::IsEmpty());
    EXPECT_THAT(testing_support::OverlappingTexts(texts), testing::IsEmpty());
  }
}

TEST(ClassifyResultChartTest, PaintsWithoutClassesOrScores) {
  // Three ways to have nothing to scale by: no classes, no best class because every score is NaN,
  // and a best of 0; each must still paint.
  for (const std::vector<double>& scores :
       {std::vector<double>{}, std::vector<double>{kNaN, kNaN}, std::vector<double>{0, 0}}) {
    CClassifyResultChart chart;
    chart.resize(202, 152);
    chart.SetScores(std::vector<std::string>(scores.size(), "c"), scores);
    EXPECT_FALSE(chart.grab().toImage().isNull());
  }
}

}  // namespace
