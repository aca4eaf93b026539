/*
 * Checks CGainGraph by recording the painter calls of a 300 by 150 graph that has six attribute
 * names. Show loads the gains worst first and gives candidate i attribute i. It then points
 * m_nLastGain at the last entry, sets the data, creates the window and records. The tests cover
 * the grid and axis, scale labels, dot and name placement around an empty rank, lone points, NaN
 * gains, out-of-range attribute and last indices, and the blank leaf.
 */
#include "dendrix/gaingraph.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <limits>
#include <vector>

#include "core/models/tnode.h"
#include "core/platform/stringarray.h"
#include "testing/chartrecording.h"

namespace dendrix {
namespace {

using testing_support::DrawnItem;
using testing_support::DrawnShape;
using testing_support::DrawProbe;

// The graph compares gains with == against its own marker, so this value must match it exactly.
constexpr float kNoGain = -0.001f;

class GainGraphTest : public testing::Test {
 protected:
  GainGraphTest() {
    for (const char* pszName : {"outlook", "temp", "humidity", "windy", "day", "month"}) {
      m_names.Add(pszName);
    }
    // Type 1 is not CTNode::kLeaf, so SetData turns HasData on.
    m_node.m_nType = 1;
  }
  // The node's gains, worst first, with the attributes 0, 1, 2, ...
  std::vector<DrawnItem> Show(std::vector<float> gains) {
    m_node.m_pfGain = std::move(gains);
    m_node.m_pnGainAtt.clear();
    for (size_t i = 0; i < m_node.m_pfGain.size(); ++i) {
      m_node.m_pnGainAtt.push_back(static_cast<int16_t>(i));
    }
    m_node.m_nLastGain = static_cast<int16_t>(m_node.m_pfGain.size() - 1);
    m_graph.SetData(&m_node, &m_names);
    m_graph.Create(CRect(0, 0, 300, 150), &m_page, 103);
    return testing_support::RecordChart(m_graph);
  }
  static std::vector<QPolygon> Polylines(const std::vector<DrawnItem>& items) {
    std::vector<QPolygon> lines;
    for (const DrawnItem& item : ItemsOf(items, DrawnItem::Polyline)) {
      // Only the dotted joining line counts here; polylines with other pen styles are ignored.
      if (item.penStyle == Qt::DotLine) {
        lines.push_back(item.points);
      }
    }
    return lines;
  }

  CStringArray m_names;
  CTNode m_node;
  QWidget m_page;
  DrawProbe<CGainGraph> m_graph;
};

TEST_F(GainGraphTest, GridPointsAndNamesFollowTheWorkedExample) {
  // Best first: 0.5 (day, attribute 4), then the empty no-gain place, then 0.25 (humidity), 0.2
  // (temp) and 0.1 (outlook).
  const std::vector<DrawnItem> items = Show({0.1f, 0.2f, 0.25f, kNoGain, 0.5f});
  ASSERT_TRUE(m_graph.HasData());
  std::vector<int> grid;
  for (const DrawnItem& item : ItemsOf(items, DrawnItem::Line)) {
    EXPECT_EQ(FromQColor(item.pen), RGB(222, 222, 222));
    EXPECT_EQ(item.points[0].x(), 30);
    EXPECT_EQ(item.points[1].x(), 300);
    grid.push_back(item.points[0].y());
  }
  EXPECT_EQ(grid, (std::vector<int>{12, 39, 67, 94, 122, 150}));
  // The axis is 5 wide from x 30 and runs from the top, 12, to the bottom edge, 150.
  EXPECT_EQ(BarsOf(items), (std::vector<DrawnShape>{{CRect(30, 12, 35, 150), RGB(0, 150, 0), {}}}))
      << "the axis";
  // Best first: 0.5 at x 90, y 81; -0.001 leaves x 156 empty; 0.25 at 222,
  // y 115; 0.2 at 288, y 122; 0.1 at 354, y 136.
  const std::vector<DrawnItem> points = ItemsOf(items, DrawnItem::Ellipse);
  ASSERT_EQ(points.size(), 4u);
  EXPECT_EQ(points[0].rect, QRect(87, 78, 6, 6)) << "(87, 78) to (93, 84)";
  EXPECT_EQ(points[0].brush, QColor(222, 0, 0));
  EXPECT_EQ(points[3].rect, QRect(351, 133, 6, 6));
  EXPECT_EQ(Polylines(items),
            std::vector<QPolygon>{QPolygon({{90, 81}, {222, 115}, {288, 122}, {354, 136}})});
  std::vector<DrawnShape> names;
  for (const DrawnShape& text : TextsOf(items)) {
    // Scale labels span x 15 to 30, so a left edge beyond 30 picks out only the name labels.
    if (text.rect.left > 30) {
      names.push_back(text);
    }
  }
  // A name band is the point's x plus or minus 30 and ends 3 above its dot, so day at y 81 gives
  // 81 - 3 - 10 = 68 to 78.
  EXPECT_EQ(names,
            (std::vector<DrawnShape>{{CRect(60, 68, 120, 78), RGB(100, 100, 100), "day"},
                                     {CRect(192, 102, 252, 112), RGB(100, 100, 100), "humidity"},
                                     {CRect(258, 109, 300, 119), RGB(100, 100, 100), "temp"}}))
      << "names cut at the window's edge, the one of the point at 354 outside it";
}

TEST_F(GainGraphTest, TheScaleNamesEveryLineButTheBottomOne) {
  std::vector<CRect> scale;
  // Scale labels are the only texts 15 wide; name bands are 60 wide.
  for (const DrawnShape& text : TextsOf(Show({0.5f}))) {
    if (text.rect.Width() == 15) {
      scale.push_back(text.rect);
    }
  }
  // Each label starts at its grid line and is 10 high; the labels read 1.0 down to 0.2, and the
  // bottom line has none.
  EXPECT_EQ(scale,
            (std::vector<CRect>{CRect(15, 12, 30, 22), CRect(15, 39, 30, 49), CRect(15, 67, 30, 77),
                                CRect(15, 94, 30, 104), CRect(15, 122, 30, 132)}));
}

TEST_F(GainGraphTest, OneGainIsAPointWithoutALineAndBadGainsAreLeftOut) {
  std::vector<DrawnItem> items = Show({0.3f});
  EXPECT_EQ(ItemsOf(items, DrawnItem::Ellipse).size(), 1u);
  EXPECT_TRUE(Polylines(items).empty());

  // A gain of 0 lies on the bottom edge; gains that are no number, and
  // attribute indices outside the names, give no point or no name.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  items = Show({0.0f, nan, 0.4f});
  // Show has already recorded with attribute 2 intact, so the chart is recorded again after the
  // change.
  m_node.m_pnGainAtt[2] = 77;
  items = testing_support::RecordChart(m_graph);
  // 0.4 ranks first at x 90, y 150 - 55.2 = 94.8, truncated to 94. NaN leaves rank 1 empty, and 0
  // sits at x 222 on the bottom edge.
  EXPECT_EQ(Polylines(items), std::vector<QPolygon>{QPolygon({{90, 94}, {222, 150}})});
  for (const DrawnShape& text : TextsOf(items)) {
    // The 0.4 point's name band would be 60 to 120 by 81 to 91, but attribute 77 lies beyond the
    // six names.
    EXPECT_NE(text.rect, CRect(60, 81, 120, 91)) << text.text.toStdString();
  }
  // A node that holds fewer gains than its last index says.
  m_node.m_nLastGain = 9;
  // The walk covers indices 9 down to 5, all past the three stored gains, so nothing is drawn.
  items = testing_support::RecordChart(m_graph);
  EXPECT_TRUE(ItemsOf(items, DrawnItem::Ellipse).empty());
}

TEST_F(GainGraphTest, ALeafShowsABlankArea) {
  m_node.m_nType = CTNode::kLeaf;
  // A leaf records no drawing at all, not even the grid or axis.
  EXPECT_TRUE(Show({0.5f}).empty());
  EXPECT_FALSE(m_graph.HasData());
}

}  // namespace
}  // namespace dendrix
