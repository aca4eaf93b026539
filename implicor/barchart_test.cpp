/*
 * Checks CBarChart's layout, colours, scrolling, label bands and painting on a window 160 pixels
 * high. Each test sets data through Show, which also creates the chart, then reads its rectangles
 * and colours or renders it to an image. The expected numbers follow from a bar's height being its
 * value's share of 120 pixels of the total, with bars 15 wide, the Total bar at 65, the rule's at
 * 220, the first item's at 375 and the rest 80 apart.
 */
#include "implicor/barchart.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "gui/platform/drawtools.h"
#include "gui/platform/qtgeometry.h"

namespace implicor {
namespace {

using Kind = CBarChart::Kind;
constexpr int kHeight = 160;
// The height expected when a value's share of 120 pixels does not fit in 32 bits, as with INT_MAX
// of a total of 1.
constexpr int kMax = 1 << 20;  // the tallest bar drawn
constexpr COLORREF kTotal = RGB(35, 165, 135);
constexpr COLORREF kRule = RGB(80, 160, 220);
constexpr COLORREF kRed150 = RGB(255, 150, 150);
constexpr COLORREF kRed128 = RGB(255, 128, 128);
constexpr COLORREF kRed100 = RGB(255, 100, 100);
constexpr COLORREF kBlue150 = RGB(150, 150, 255);
constexpr COLORREF kBlue128 = RGB(128, 128, 255);

// A chart on a window of its own.
class BarChartTest : public testing::Test {
 protected:
  // Every label is "{bread}"; values and labels are copied into members first because the chart
  // keeps only views of them, which must outlive it.
  void Show(Kind kind, int nWidth, int32_t nTotal, const std::vector<int32_t>& values,
            int nConsequents) {
    m_values = values;
    m_labels.assign(values.size(), "{bread}");
    m_chart.SetData(kind, nWidth, nTotal, m_values, m_labels, nConsequents);
    m_chart.Create(CRect(0, 0, nWidth, kHeight), &m_parent, 9901);
  }
  CRect Bar(int nBar) { return m_chart.GetBarRect(nBar, m_chart.GetDrawingArea()); }
  COLORREF Pixel(const QImage& image, int x, int y) { return FromQColor(image.pixelColor(x, y)); }

  QWidget m_parent;
  std::vector<int32_t> m_values;
  std::vector<std::string> m_labels;
  CBarChart m_chart;
};

TEST_F(BarChartTest, LaysOutTheBarsAndColoursThem) {
  // Heights traced: 12 of 40 gives 12 * 120 / 40 = 36, and 3 of 400 gives 0.9, truncated to 0.
  // With six values and two consequents, bars 4 and 5 are the consequent's, so bar 3 is the third
  // antecedent item; with seven values and one consequent, bar 5 is still an antecedent item and
  // expects the first red.
  const struct {
    const char* pszName;
    Kind kind;
    int32_t nTotal;
    std::vector<int32_t> values;
    int nConsequents;
    int nBar;
    int nLeft;
    int nHeight;
    COLORREF color;
  } cases[] = {
      {"total", Kind::Support, 40, {12, 30, 25}, 1, CBarChart::barTotal, 65, 120, kTotal},
      {"rule", Kind::Support, 40, {12, 30, 25}, 1, CBarChart::barRule, 220, 36, kRule},
      {"antecedent item", Kind::Support, 40, {12, 30, 25}, 1, 1, 375, 90, kRed150},
      {"consequent item", Kind::Support, 40, {12, 30, 25}, 1, 2, 455, 75, kBlue150},
      {"third antecedent", Kind::Support, 40, {5, 1, 2, 3, 4, 5}, 2, 3, 535, 9, kRed100},
      {"second consequent", Kind::Support, 40, {5, 1, 2, 3, 4, 5}, 2, 5, 695, 15, kBlue128},
      {"fifth antecedent", Kind::Support, 40, {5, 1, 2, 3, 4, 5, 6}, 1, 5, 695, 15, kRed150},
      {"no consequent", Kind::Support, 40, {5, 1, 2}, 0, 2, 455, 6, kRed128},
      {"confidence antecedent", Kind::Confidence, 40, {12, 20, 30}, 0, 1, 375, 60, kRed100},
      {"confidence consequent", Kind::Confidence, 40, {12, 20, 30}, 0, 2, 455, 90, kBlue150},
      {"all transactions", Kind::Support, 40, {40, 1}, 0, CBarChart::barRule, 220, 120, kRule},
      {"truncated to nothing", Kind::Support, 400, {3, 1}, 0, CBarChart::barRule, 220, 0, kRule},
      {"no transactions", Kind::Support, 0, {0, 0}, 0, 1, 375, 0, kRed150},
      {"over 32 bits", Kind::Support, 1, {INT_MAX, 0}, 0, CBarChart::barRule, 220, kMax, kRule},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszName);
    // SetData scrolls back to 0, so the lefts are unshifted even where the bars run past 689.
    Show(c.kind, 689, c.nTotal, c.values, c.nConsequents);
    const CRect rcArea = m_chart.GetDrawingArea();
    const CRect rcBar = Bar(c.nBar);
    EXPECT_EQ(rcBar.left, c.nLeft);
    EXPECT_EQ(rcBar.Width(), 15);
    EXPECT_EQ(rcBar.bottom, rcArea.bottom);
    EXPECT_EQ(rcBar.Height(), c.nHeight);
    EXPECT_EQ(m_chart.GetBarColor(c.nBar), c.color);
    // The value just above the bar, the label in the strip below the area.
    const int nBand = m_chart.GetLabelHeight();
    EXPECT_EQ(m_chart.GetValueRect(c.nBar, rcArea),
              CRect(rcBar.left - 32, rcBar.top - nBand, rcBar.right + 32, rcBar.top));
    // Only the rule's label, the whole itemset, spreads 70 pixels on each side; every other label
    // and every value spreads 32.
    const int nSpread = c.nBar == CBarChart::barRule ? 70 : 32;
    EXPECT_EQ(
        m_chart.GetLabelRect(c.nBar, rcArea),
        CRect(rcBar.left - nSpread, rcArea.bottom, rcBar.right + nSpread, rcArea.bottom + nBand));
  }
}

TEST_F(BarChartTest, ScrollsOnlyWhatDoesNotFit) {
  Show(Kind::Support, 689, 40, {12, 30, 25}, 1);
  // The content width is never less than the view, so 535 pixels of bars report 689.
  EXPECT_EQ(m_chart.GetContentWidth(), 689) << "535 wide, within the view";
  EXPECT_FALSE(m_chart.HasScrollBar(Qt::Horizontal));
  EXPECT_EQ(m_chart.GetDrawingArea(), CRect(0, 0, 689, kHeight - m_chart.GetLabelHeight()));

  Show(Kind::Support, 600, 40, {5, 1, 2, 3, 4, 5}, 2);
  // The last bar's left of 695, plus 15 of bar and 65 of margin, makes 775.
  EXPECT_EQ(m_chart.GetContentWidth(), 775);
  ASSERT_TRUE(m_chart.HasScrollBar(Qt::Horizontal));
  // A range of 0 to 775 with a page of 600 and position 0, so the furthest position is 775 - 600 =
  // 175.
  EXPECT_EQ(m_chart.GetScrollInfo(Qt::Horizontal), (ScrollInfo{0, 775, 600, 0}));
  const struct {
    ScrollCode code;
    int nThumb;
    int nPos;
  } steps[] = {
      {ScrollCode::PageRight, 0, 175},  {ScrollCode::LineLeft, 0, 174},
      {ScrollCode::LineRight, 0, 175},  {ScrollCode::LineRight, 0, 175},
      {ScrollCode::ThumbTrack, 40, 40}, {ScrollCode::ThumbPosition, 90, 40},
      {ScrollCode::Right, 0, 40},       {ScrollCode::PageLeft, 0, 0},
      {ScrollCode::LineLeft, 0, 0},
  };
  // A page step jumps straight to the end, a line step moves 1 pixel, and both stop at 0 and 175;
  // ThumbTrack follows its thumb, while ThumbPosition and Right leave the position as it is.
  for (const auto& step : steps) {
    m_chart.Scroll(Qt::Horizontal, step.code, step.nThumb);
    EXPECT_EQ(m_chart.GetScrollPos(), step.nPos);
    EXPECT_EQ(m_chart.GetScrollInfo(Qt::Horizontal).nPos, step.nPos);
    // Every bar shifts left by the scroll position.
    EXPECT_EQ(Bar(CBarChart::barRule).left, 220 - step.nPos);
  }
}

TEST_F(BarChartTest, ValuesAndLabelsGetAWholeLineOfTheirFont) {
  Show(Kind::Support, 689, 40, {12, 30, 25}, 1);
  // The band is a line of Tahoma at 12 with weight 500, but never under 10 pixels.
  const int nLine = QFontMetrics(MakeFont("Tahoma", 12, 500)).height();
  EXPECT_EQ(m_chart.GetLabelHeight(), std::max(10, nLine));
  const CRect rcArea = m_chart.GetDrawingArea();
  EXPECT_EQ(rcArea.bottom, kHeight - m_chart.GetLabelHeight());
  EXPECT_EQ(m_chart.GetLabelRect(CBarChart::barTotal, rcArea).Height(), m_chart.GetLabelHeight());
  EXPECT_EQ(m_chart.GetValueRect(CBarChart::barTotal, rcArea).Height(), m_chart.GetLabelHeight());
}

TEST_F(BarChartTest, PaintsNoTotalBarWithoutTransactions) {
  Show(Kind::Support, 689, 40, {12, 30, 25}, 1);
  // Midway up the 120-pixel Total bar; x = 65 is its left edge, where only its outline is
  // expected.
  const int yMiddle = m_chart.GetDrawingArea().bottom - 60;
  QImage image = m_chart.Render();
  EXPECT_EQ(Pixel(image, 65, yMiddle), kTotal) << "the outline of the Total bar";
  // 20 pixels up lies inside the 36-pixel rule bar.
  EXPECT_EQ(Pixel(image, 220, m_chart.GetDrawingArea().bottom - 20), kRule);

  // With no transactions the Total bar is not painted at all, leaving the background white.
  Show(Kind::Support, 689, 0, {0, 0, 0}, 1);
  image = m_chart.Render();
  EXPECT_EQ(Pixel(image, 65, yMiddle), RGB(255, 255, 255));
}

}  // namespace
}  // namespace implicor
