/*
 * Records what CCompareChart paints into a 180×200 window and checks the rectangles, colours and
 * texts. The tests cover bar scaling and legend layout, the legend words in errors mode, totals
 * and values that are zero, NaN or infinite, and that a chart without data paints nothing.
 */
#include "dendrix/comparechart.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <algorithm>
#include <limits>
#include <vector>

#include "testing/chartrecording.h"

namespace dendrix {
namespace {

using testing_support::DrawnItem;
using testing_support::DrawnShape;
using testing_support::DrawProbe;

// The same colours the chart uses for its total bar, its node bar and its legend text.
constexpr COLORREF kTotal = RGB(0, 150, 0);
constexpr COLORREF kNode = RGB(150, 0, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);

class CompareChartTest : public testing::Test {
 protected:
  // SetData is called before Create, one of the two orders the chart allows. The loop test calls
  // Create again on the same chart for each case.
  std::vector<DrawnItem> Show(float fTotal, float fValue, int nMode) {
    m_chart.SetData(fTotal, fValue, nMode);
    m_chart.Create(CRect(0, 0, 180, 200), &m_page, 3333);
    return testing_support::RecordChart(m_chart);
  }
  static bool Has(const std::vector<DrawnShape>& shapes, const DrawnShape& shape) {
    return std::find(shapes.begin(), shapes.end(), shape) != shapes.end();
  }

  QWidget m_page;
  DrawProbe<CCompareChart> m_chart;
};

TEST_F(CompareChartTest, TheNodeBarIsScaledToTheFullHeightTotal) {
  const std::vector<DrawnItem> items = Show(14, 6, CCompareChart::kItems);
  // The bars first (175 x 6 / 14 = 75), then the legend's swatches.
  EXPECT_EQ(BarsOf(items), (std::vector<DrawnShape>{{CRect(90, 25, 110, 200), kTotal, {}},
                                                    {CRect(125, 125, 145, 200), kNode, {}},
                                                    {CRect(10, 37, 20, 52), kTotal, {}},
                                                    {CRect(10, 59, 20, 74), kNode, {}}}));
  const std::vector<DrawnShape> texts = TextsOf(items);
  // The total's label is the bar's 90–110 widened by 7 on each side, in the 15 pixels above its
  // top at 25.
  EXPECT_TRUE(Has(texts, {CRect(83, 10, 117, 25), kTotal, "14.00"}));
  EXPECT_TRUE(Has(texts, {CRect(118, 110, 152, 125), kNode, "6.00"}));
  EXPECT_TRUE(Has(texts, {CRect(15, 37, 75, 52), kBlack, "Total Items"}));
  EXPECT_TRUE(Has(texts, {CRect(15, 59, 75, 74), kBlack, "Node Items"}));
  // The legend's box: black outline, white inside, (5, 30) to (85, 81).
  // A one-pixel pen leaves out the right and bottom edges.
  const std::vector<DrawnItem> boxes = ItemsOf(items, DrawnItem::Rect);
  EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(), [](const DrawnItem& item) {
    return item.rect == QRect(5, 30, 79, 50) && item.nPenWidth == 0 &&
           FromQColor(item.pen) == kBlack && item.brush == QColor(Qt::white);
  }));
}

TEST_F(CompareChartTest, ErrorsModeChangesOnlyTheLegendWords) {
  const std::vector<DrawnItem> items = Show(14, 6, CCompareChart::kErrors);
  // The bars are the same in both modes.
  EXPECT_EQ(BarsOf(items).front().rect, CRect(90, 25, 110, 200));
  const std::vector<DrawnShape> texts = TextsOf(items);
  EXPECT_TRUE(Has(texts, {CRect(15, 37, 75, 52), kBlack, "Total Errors"}));
  EXPECT_TRUE(Has(texts, {CRect(15, 59, 75, 74), kBlack, "Node Errors"}));
}

TEST_F(CompareChartTest, ANodeOfNoValueOrATotalOfNoneDrawsNoNodeBar) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    float fTotal;
    float fValue;
    int nNodeBarHeight;  // -1 for no bar
    const char* pszTotal;
    const char* pszValue;
    int nValueBottom;  // of the node's value text
  } cases[] = {
      {14, 0, -1, "14.00", "0.00", 200},   {14, 14, 175, "14.00", "14.00", 25},  // the root itself
      {0, 0, -1, "0.00", "0.00", 200},  // a tree without errors
      {0, 3, 2, "0.00", "3.00", 200},   // a stub: no scale to draw it on
      {nan, 3, 2, "0.00", "3.00", 200},    {14, inf, -1, "14.00", "0.00", 200},
      {14, nan, -1, "14.00", "0.00", 200},
  };
  // Each case draws again and looks for the node bar by its colour and its left edge.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fValue);
    const std::vector<DrawnItem> items = Show(c.fTotal, c.fValue, CCompareChart::kErrors);
    const std::vector<DrawnShape> bars = BarsOf(items);
    const auto node = std::find_if(bars.begin(), bars.end(), [](const DrawnShape& bar) {
      // 125 = 90 for the bar's left + 20 for its width + 15 for the gap.
      return bar.color == kNode && bar.rect.left == 125;
    });
    if (c.nNodeBarHeight < 0) {
      EXPECT_EQ(node, bars.end());
    } else {
      ASSERT_NE(node, bars.end());
      EXPECT_EQ(node->rect.Height(), c.nNodeBarHeight);
    }
    // Whatever the data, the total bar keeps its full height and place.
    EXPECT_EQ(bars.front().rect, CRect(90, 25, 110, 200)) << "the total bar stays";
    const std::vector<DrawnShape> texts = TextsOf(items);
    EXPECT_TRUE(Has(texts, {CRect(83, 10, 117, 25), kTotal, c.pszTotal}));
    // The node's label strip is 15 high and ends at the bottom each case expects.
    EXPECT_TRUE(
        Has(texts, {CRect(118, c.nValueBottom - 15, 152, c.nValueBottom), kNode, c.pszValue}));
  }
}

TEST_F(CompareChartTest, WithoutDataTheChartIsWhite) {
  m_chart.Create(CRect(0, 0, 180, 200), &m_page, 3333);
  // Without SetData the recording is empty.
  EXPECT_TRUE(testing_support::RecordChart(m_chart).empty());
}

}  // namespace
}  // namespace dendrix
