/*
 * Checks CClassChart's layout, painting and scrolling through a fixture that owns the caller's
 * value and caption arrays and a parent page, so they outlive the chart as the chart requires.
 * Show acts as the caller: it refills both arrays, then calls SetData before Create, the order the
 * chart needs to decide on its scroll bar. Geometry is read back through GetChartArea, GetBarRect
 * and GetCaptionRect, and pixels through Render and ColumnsOf. The LeafChart at the end shows how
 * a variant supplies its own layout and captions through the protected SetValues and GetCaption.
 */
#include "gui/widgets/classchart.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QScrollBar>
#include <algorithm>
#include <limits>
#include <vector>

#include "gui/platform/controls.h"
#include "gui/platform/drawtools.h"
#include "gui/platform/qtgeometry.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kTotalGreen = RGB(0, 150, 0);

// The caller's arrays and a page that holds the chart.
class ClassChartTest : public ::testing::Test {
 protected:
  void Show(float fTotal, std::vector<float> values, int nViewWidth = 300) {
    m_values = std::move(values);
    m_captions.clear();
    for (size_t i = 0; i < m_values.size(); ++i) {
      m_captions.push_back("class");
    }
    // SetData comes first because Create decides on the scroll bar from the content width that
    // SetData works out; both arrays stay members, so the pointers the chart keeps stay valid.
    m_chart.SetData(nViewWidth, fTotal, m_values.data(), m_captions.data(),
                    static_cast<int>(m_values.size()));
    // The rectangle (1,1)-(1+nViewWidth,251) gives a window nViewWidth wide and 250 high, the
    // sizes behind every expected number below; 90 is the control id checked later.
    m_chart.Create(CRect(1, 1, 1 + nViewWidth, 251), &m_page, 90);
  }
  // The columns of one row that show the colour.
  std::vector<int> ColumnsOf(const QImage& image, int y, COLORREF color) {
    // Colours must match exactly, so blended pixels never count; callers read the first and last
    // match as the edges of an outline.
    std::vector<int> columns;
    for (int x = 0; x < image.width(); ++x) {
      if (FromQColor(image.pixelColor(x, y)) == color) {
        columns.push_back(x);
      }
    }
    return columns;
  }

  QWidget m_page;
  CClassChart m_chart;
  std::vector<float> m_values;
  std::vector<const char*> m_captions;
};

TEST_F(ClassChartTest, ThreeClassesFitAView300Wide) {
  Show(40, {10, 30, 0});
  const CRect rcArea = m_chart.GetChartArea();
  EXPECT_EQ(m_chart.GetContentWidth(), 300) << "4 x 20 + 5 x 25 = 205, raised to the view";
  EXPECT_FALSE(m_chart.HasScrollBar(Qt::Horizontal));
  // The caption band is 10 pixels, or the label font's line when taller.
  const int nBand = m_chart.GetLabelHeight();
  // The caption band sits at the bottom of the 250-pixel window and the chart area ends where it
  // starts; with the default 10-pixel band, y is 240.
  const int y = 250 - nBand;
  EXPECT_EQ(rcArea, CRect(0, 0, 300, y));
  EXPECT_EQ(GetControlId(&m_chart), 90);
  EXPECT_EQ(m_chart.parentWidget(), &m_page);

  const struct {
    int nBar;
    CRect rcBar;
  } bars[] = {
      {-1, CRect(25, y - 175, 45, y)},
      {0, CRect(70, y - 43, 90, y)},     // 175 x 10 / 40 = 43.75
      {1, CRect(115, y - 131, 135, y)},  // 131.25
      {2, CRect(160, y, 180, y)},
  };
  // Each bar starts a gap of 25 after the previous one's right edge: 25, 70, 115, 160. Heights are
  // 175 times value over total, truncated: 10 of 40 gives 43.75, drawn 43, and class 2's value of
  // 0 leaves an empty bar on the baseline.
  for (const auto& bar : bars) {
    EXPECT_EQ(m_chart.GetBarRect(bar.nBar, rcArea), bar.rcBar) << bar.nBar;
  }
  // The caption band is 44 wide and centred on its bar: the total bar's middle, 35, less and plus
  // 22 gives 13..57.
  EXPECT_EQ(m_chart.GetCaptionRect(-1, rcArea), CRect(13, y, 57, 250));
  EXPECT_EQ(m_chart.GetCaptionRect(0, rcArea).Width(), 44);
}

TEST_F(ClassChartTest, BarsArePaintedWhereTheyStandInTheirColours) {
  Show(40, {10, 30, 0});
  const QImage image = m_chart.Render();
  // Mid-height of the total bar (rows 65..239): the outline spans 24..44 in
  // green, the near shadow covers column 45.
  const std::vector<int> green = ColumnsOf(image, 150, kTotalGreen);
  ASSERT_FALSE(green.empty());
  EXPECT_EQ(green.front(), 24);
  EXPECT_EQ(green.back(), 44);
  EXPECT_EQ(FromQColor(image.pixelColor(23, 150)), kWhite);
  EXPECT_EQ(FromQColor(image.pixelColor(45, 150)), RGB(170, 170, 170));
  // Class 1 (131 high) in the second palette colour: outline 114..134.
  const std::vector<int> teal = ColumnsOf(image, 200, CClassChart::GetBarColor(1));
  ASSERT_FALSE(teal.empty());
  EXPECT_EQ(teal.front(), 114);
  EXPECT_EQ(teal.back(), 134);
  // The baseline runs across the whole chart.
  const int y = m_chart.GetChartArea().bottom;
  EXPECT_EQ(FromQColor(image.pixelColor(5, y)), RGB(0, 0, 0));
  EXPECT_EQ(FromQColor(image.pixelColor(299, y)), RGB(0, 0, 0));
}

TEST_F(ClassChartTest, ValuesAndCaptionsGetTheWholeLineOfTheirFont) {
  Show(40, {10, 30, 0});
  // The band must hold a whole line of Tahoma 12 at weight 500, or 10 pixels when that line is
  // shorter; the chart area's bottom and the caption band's height both follow it.
  const int nLine = QFontMetrics(MakeFont("Tahoma", 12, 500)).height();
  EXPECT_GE(m_chart.GetLabelHeight(), std::max(10, nLine));
  const CRect rcArea = m_chart.GetChartArea();
  EXPECT_EQ(rcArea.bottom, 250 - m_chart.GetLabelHeight());
  EXPECT_EQ(m_chart.GetCaptionRect(-1, rcArea).Height(), m_chart.GetLabelHeight());
}

TEST_F(ClassChartTest, TenClassesScrollWithinTheirContent) {
  // Ten classes and the total make 11 bars and 12 gaps, 520 wide, more than the 300 view, so
  // Create adds the scroll bar with range 0..520, page 300 and position 0.
  Show(100, std::vector<float>(10, 10.0f));
  EXPECT_EQ(m_chart.GetContentWidth(), 520) << "11 x 20 + 12 x 25";
  ASSERT_TRUE(m_chart.HasScrollBar(Qt::Horizontal));
  EXPECT_EQ(m_chart.GetScrollInfo(Qt::Horizontal), (ScrollInfo{0, 520, 300, 0}));

  const struct {
    ScrollCode code;
    int nThumb;
    int nPos;
  } steps[] = {
      {ScrollCode::PageRight, 0, 220},    {ScrollCode::PageRight, 0, 220},
      {ScrollCode::LineRight, 0, 220},    {ScrollCode::LineLeft, 0, 219},
      {ScrollCode::ThumbTrack, 100, 100}, {ScrollCode::ThumbPosition, 180, 100},
      {ScrollCode::EndScroll, 0, 100},    {ScrollCode::Right, 0, 100},
      {ScrollCode::PageLeft, 0, 0},       {ScrollCode::LineLeft, 0, 0},
  };
  // The position stays within 0..220, the content less the page: one page right from 0 jumps
  // straight to 220, a line moves by 1, ThumbTrack moves to its thumb, while ThumbPosition,
  // EndScroll and Right leave 100 as it was. The scroll bar's own position is checked too, to
  // prove the two stay in step.
  for (const auto& step : steps) {
    m_chart.Scroll(Qt::Horizontal, step.code, step.nThumb);
    EXPECT_EQ(m_chart.GetScrollPos(), step.nPos) << static_cast<int>(step.code);
    EXPECT_EQ(m_chart.GetScrollInfo(Qt::Horizontal).nPos, step.nPos);
  }
  // Bar rectangles are in window coordinates, so scrolling by 45 moves every bar 45 to the left,
  // the total bar's left edge to -20.
  m_chart.Scroll(Qt::Horizontal, ScrollCode::ThumbTrack, 45);
  EXPECT_EQ(m_chart.GetBarRect(-1, m_chart.GetChartArea()).left, 25 - 45);
  EXPECT_EQ(m_chart.GetBarRect(0, m_chart.GetChartArea()).left, 70 - 45);
}

TEST_F(ClassChartTest, ClickingTheTrackPagesByTheView) {
  Show(100, std::vector<float>(10, 10.0f));
  // Driving the real QScrollBar child checks that the bar's own actions reach the chart's
  // position, not only calls to Scroll.
  QScrollBar* pBar = m_chart.findChild<QScrollBar*>();
  ASSERT_NE(pBar, nullptr);
  pBar->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(m_chart.GetScrollPos(), 220);
  EXPECT_EQ(pBar->value(), 220);
}

TEST_F(ClassChartTest, SetDataAgainStartsOverAtTheLeft) {
  Show(100, std::vector<float>(10, 10.0f));
  m_chart.Scroll(Qt::Horizontal, ScrollCode::PageRight);
  // Two classes make 160 of content, within the view, so the second SetData and Create put the
  // position back to 0 and drop the scroll bar.
  Show(40, {10, 30});
  EXPECT_EQ(m_chart.GetScrollPos(), 0);
  EXPECT_FALSE(m_chart.HasScrollBar(Qt::Horizontal));
}

TEST_F(ClassChartTest, NineClassesStartThePaletteAgain) {
  // Index 8 wraps round to index 0 of the eight-colour table.
  EXPECT_EQ(CClassChart::GetBarColor(8), CClassChart::GetBarColor(0));
  EXPECT_EQ(CClassChart::GetBarColor(0), RGB(150, 0, 0));
  EXPECT_EQ(CClassChart::GetBarColor(7), RGB(128, 0, 128));
}

TEST_F(ClassChartTest, AZeroTotalDrawsNoTotalBarAndStubsForTheClasses) {
  // A zero total leaves nothing to scale by: class bars get no height and, as the green row shows,
  // no total bar is drawn. Captions keep their places: bar 2 starts at 160, and its middle, 170,
  // less and plus 22 gives 148..192.
  Show(0, {0, 0, 0});
  const CRect rcArea = m_chart.GetChartArea();
  EXPECT_EQ(m_chart.GetBarRect(0, rcArea).Height(), 0);
  EXPECT_EQ(m_chart.GetCaptionRect(2, rcArea), CRect(148, rcArea.bottom, 192, 250));
  EXPECT_TRUE(ColumnsOf(m_chart.Render(), 150, kTotalGreen).empty());
}

TEST_F(ClassChartTest, HostileValuesNeverOverflowAPixel) {
  const float fHuge = std::numeric_limits<float>::max();
  const float fNaN = std::numeric_limits<float>::quiet_NaN();
  const float fInf = std::numeric_limits<float>::infinity();
  const struct {
    float fTotal;
    std::vector<float> values;
  } cases[] = {
      {1e-30f, {fHuge, 1.0f}}, {fNaN, {1.0f, 2.0f}}, {1.0f, {fNaN, fInf, -fInf}},
      {fInf, {fInf, 1.0f}},    {-4.0f, {2.0f}},
  };
  // Totals that are tiny, NaN, infinite or negative, against values that are huge, NaN or
  // infinite, must still give bar heights within 2^20 pixels and an image that renders.
  for (const auto& c : cases) {
    Show(c.fTotal, c.values);
    for (int nBar = 0; nBar < static_cast<int>(c.values.size()); ++nBar) {
      const int nHeight = m_chart.GetBarRect(nBar, m_chart.GetChartArea()).Height();
      EXPECT_LE(std::abs(nHeight), 1 << 20) << c.fTotal;
    }
    EXPECT_FALSE(m_chart.Render().isNull());
  }
}

TEST_F(ClassChartTest, WithoutDataOnlyTheBackgroundIsPainted) {
  Show(40, {10, 30});
  // After Reset the window stays but only the background is painted: both rows are white in all
  // 300 columns, so no bar or baseline is left.
  m_chart.Reset();
  const QImage image = m_chart.Render();
  EXPECT_EQ(ColumnsOf(image, 240, kWhite).size(), 300u);
  EXPECT_EQ(ColumnsOf(image, 150, kWhite).size(), 300u);
  // With no classes and a zero total only the baseline remains to draw, and it still spans the
  // whole width.
  Show(0, {});
  EXPECT_EQ(ColumnsOf(m_chart.Render(), m_chart.GetChartArea().bottom, RGB(0, 0, 0)).size(), 300u)
      << "baseline only";
}

// The tree visualizer's leaf chart: smaller sizes and "Leaf%d" captions.
class LeafChart : public CClassChart {
 public:
  // Layout {15, 20, 100} sets the bar width, gap and full height; the colours, label band and font
  // height keep their defaults.
  LeafChart() : CClassChart(ClassChartLayout{15, 20, 100}) {}
  // Hides the base SetData rather than overriding it; like the base, it keeps only pointers, so
  // pnLeaves must outlive the chart.
  void SetData(int nViewWidth, float fTotal, const float* pfValues, const int* pnLeaves,
               int nCount) {
    SetValues(nViewWidth, fTotal, pfValues, nCount);
    m_pnLeaves = pnLeaves;
  }
  QString GetCaption(int nBar) const override {
    // The base chart asks for the caption of each class bar by its number, which indexes
    // m_pnLeaves.
    return QStringLiteral("Leaf%1").arg(m_pnLeaves[nBar]);
  }

 private:
  const int* m_pnLeaves = nullptr;
};

TEST(LeafChartTest, AVariantReusesTheChartWithItsOwnSizes) {
  QWidget page;
  LeafChart chart;
  const std::vector<float> values = {2, 6, 1};
  const std::vector<int> leaves = {3, 7, 9};
  chart.SetData(300, 8, values.data(), leaves.data(), 3);
  chart.Create(CRect(0, 0, 300, 200), &page, 99);
  const CRect rcArea = chart.GetChartArea();
  // With the leaf sizes the bars step by 35: the total at 20, the classes at 55, 90 and 125.
  // Heights are 100 times value over 8, so 2 gives 25 and 6 gives 75.
  EXPECT_EQ(chart.GetContentWidth(), 300) << "4 x 15 + 5 x 20 = 160";
  EXPECT_EQ(chart.GetBarRect(-1, rcArea), CRect(20, rcArea.bottom - 100, 35, rcArea.bottom));
  EXPECT_EQ(chart.GetBarRect(0, rcArea), CRect(55, rcArea.bottom - 25, 70, rcArea.bottom));
  EXPECT_EQ(chart.GetBarRect(1, rcArea), CRect(90, rcArea.bottom - 75, 105, rcArea.bottom));
  EXPECT_EQ(chart.GetBarRect(2, rcArea).left, 125);
  EXPECT_EQ(chart.GetCaptionRect(0, rcArea),
            CRect(45, rcArea.bottom, 80, rcArea.bottom + chart.GetLabelHeight()));
  EXPECT_FALSE(chart.Render().isNull());

  const std::vector<float> many(10, 1.0f);
  const std::vector<int> manyLeaves(10, 0);
  // Ten leaves make 11 x 15 + 12 x 20 = 405 of content, so calling Create again adds the scroll
  // bar, and a page right stops at 405 less 300, which is 105.
  chart.SetData(300, 10, many.data(), manyLeaves.data(), 10);
  chart.Create(CRect(0, 0, 300, 200), &page, 99);
  EXPECT_EQ(chart.GetContentWidth(), 405);
  chart.Scroll(Qt::Horizontal, ScrollCode::PageRight);
  EXPECT_EQ(chart.GetScrollPos(), 105);
}

}  // namespace
