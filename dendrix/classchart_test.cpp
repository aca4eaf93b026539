/*
 * Tests the leaf class chart in a view 300 wide on a page widget, checking its content width,
 * scrolling, bar and caption rectangles and the texts and lines it draws. The fixture keeps the
 * values and leaf numbers in members because the chart keeps only pointers to them.
 */
#include "dendrix/classchart.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <vector>

#include "testing/chartrecording.h"

namespace dendrix {
namespace {

using testing_support::DrawnShape;
using testing_support::DrawProbe;

class LeafClassChartTest : public testing::Test {
 protected:
  void Show(float fTotal, std::vector<float> values, std::vector<int> leaves) {
    // Moved into the fixture, so the pointers handed to SetData stay valid while the chart draws.
    m_values = std::move(values);
    m_leaves = std::move(leaves);
    m_chart.SetData(300, fTotal, m_values.data(), m_leaves.data(),
                    static_cast<int>(m_values.size()));
    m_chart.Create(CRect(1, 1, 301, 151), &m_page, 99);
  }

  QWidget m_page;
  DrawProbe<CClassChart> m_chart;
  std::vector<float> m_values;
  std::vector<int> m_leaves;
};

TEST_F(LeafClassChartTest, ThreeLeavesFitAView300Wide) {
  Show(8, {2, 6, 0}, {3, 7, 8});
  EXPECT_EQ(m_chart.GetContentWidth(), 300) << "4 x 15 + 5 x 20 = 160, raised to the view";
  EXPECT_FALSE(m_chart.HasScrollBar(Qt::Horizontal));
  const CRect rcArea = m_chart.GetChartArea();
  const int y = rcArea.bottom;
  // Bar -1 is the "Total" bar at x 20. Each further bar starts 35 to the right (15 wide plus a 20
  // gap): 55, 90, 125.
  EXPECT_EQ(m_chart.GetBarRect(-1, rcArea), CRect(20, y - 100, 35, y));
  EXPECT_EQ(m_chart.GetBarRect(0, rcArea), CRect(55, y - 25, 70, y)) << "100 x 2 / 8";
  EXPECT_EQ(m_chart.GetBarRect(1, rcArea), CRect(90, y - 75, 105, y));
  EXPECT_EQ(m_chart.GetBarRect(2, rcArea), CRect(125, y, 140, y));
  // A caption reaches 10 past each side of its bar: 55 - 10 = 45 to 70 + 10 = 80.
  EXPECT_EQ(m_chart.GetCaptionRect(0, rcArea), CRect(45, y, 80, y + m_chart.GetLabelHeight()));

  // The captions name the leaves by their own numbers.
  std::vector<QString> captions;
  for (const DrawnShape& text : TextsOf(testing_support::RecordChart(m_chart))) {
    // Only texts that start on the baseline are taken as captions.
    if (text.rect.top == y) {
      captions.push_back(text.text);
    }
  }
  EXPECT_EQ(captions, (std::vector<QString>{"Total", "Leaf3", "Leaf7", "Leaf8"}));
}

TEST_F(LeafClassChartTest, TenLeavesScrollWithinTheirContent) {
  Show(10, std::vector<float>(10, 1), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
  EXPECT_EQ(m_chart.GetContentWidth(), 405) << "11 x 15 + 12 x 20";
  EXPECT_TRUE(m_chart.HasScrollBar(Qt::Horizontal));
  EXPECT_EQ(m_chart.GetScrollInfo(Qt::Horizontal), (ScrollInfo{0, 405, 300, 0}));
  m_chart.Scroll(Qt::Horizontal, ScrollCode::PageRight);
  // A page right would move by 300 but stops at the last position, 405 - 300 = 105.
  EXPECT_EQ(m_chart.GetScrollPos(), 105);
}

TEST_F(LeafClassChartTest, AClassWithoutCasesDrawsOnlyTheBaseline) {
  Show(0, {}, {});
  const auto items = testing_support::RecordChart(m_chart);
  EXPECT_TRUE(BarsOf(items).empty());
  EXPECT_TRUE(TextsOf(items).empty());
  // With no values, a single line is all the chart draws.
  EXPECT_EQ(ItemsOf(items, testing_support::DrawnItem::Line).size(), 1u);
}

}  // namespace
}  // namespace dendrix
