/*
 * Records CNodeChart's painting on a weather tree and checks the frames, joining lines and texts
 * against worked numbers. Show sets the data for one node at a view width, creates the chart at
 * that size, and records the result. The tests cover a node with a parent and children, the root
 * and a leaf, a row wider than the view and its scrolling, tree entries that point nowhere, and a
 * chart without data.
 */
#include "dendrix/nodechart.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <memory>
#include <vector>

#include "core/models/tcontour.h"
#include "core/models/tnode.h"
#include "testing/chartrecording.h"
#include "testing/treebuilder.h"

namespace dendrix {
namespace {

using testing_support::DrawnFrame;
using testing_support::DrawnItem;
using testing_support::DrawnShape;
using testing_support::DrawProbe;

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

class NodeChartTest : public testing::Test {
 protected:
  NodeChartTest() : m_pTree(testing_support::BuildWeatherTree()) {}

  void Show(int nNode, int nWidth = 600, int nHeight = 150) {
    m_chart.SetData(nWidth, m_pTree.get(), m_pTree->GetNode(nNode));
    m_chart.Create(CRect(0, 0, nWidth, nHeight), &m_page, 102);
    m_items = testing_support::RecordChart(m_chart);
  }
  std::vector<DrawnFrame> Frames() const { return FramesOf(m_items); }
  // Only the joining lines are recorded as line items; frames and texts are gathered by their own
  // helpers.
  std::vector<QPolygon> Lines() const {
    std::vector<QPolygon> lines;
    for (const DrawnItem& item : ItemsOf(m_items, DrawnItem::Line)) {
      lines.push_back(item.points);
    }
    return lines;
  }

  std::unique_ptr<CTContour> m_pTree;
  QWidget m_page;
  DrawProbe<CNodeChart> m_chart;
  std::vector<DrawnItem> m_items;
};

TEST_F(NodeChartTest, ANodeWithTwoChildrenFollowsTheWorkedExample) {
  // Node 1 (humidity) hangs on the root's first branch and has two leaves.
  Show(1);
  // Content is never narrower than the view, so a short row is widened and needs no scroll bar.
  EXPECT_EQ(m_chart.GetContentWidth(), 600) << "2 x 100 + 3 x 5 = 215, raised to the view";
  EXPECT_FALSE(m_chart.HasScrollBar(Qt::Horizontal));
  // H = 140, boxes 28 high; the children share out (600 - 200) / 3 = 133.
  EXPECT_EQ(Frames(), (std::vector<DrawnFrame>{{CRect(250, 56, 350, 84), kRed, 2},
                                               {CRect(250, 7, 350, 35), kBlack, 0},
                                               {CRect(133, 112, 233, 140), kBlack, 0},
                                               {CRect(366, 112, 466, 140), kBlack, 0}}));
  // The parent line joins the shared middle 300 from 35 to 56, and the child lines end at the
  // children's middles, 183 and 416.
  EXPECT_EQ(Lines(), (std::vector<QPolygon>{QPolygon({{300, 35}, {300, 56}}),
                                            QPolygon({{300, 84}, {183, 112}}),
                                            QPolygon({{300, 84}, {416, 112}})}));
  // Each name in its box, each label in the band of a box's height that
  // ends at the lower end of its line.
  EXPECT_EQ(TextsOf(m_items),
            (std::vector<DrawnShape>{{CRect(250, 56, 350, 84), kBlack, "humidity"},
                                     {CRect(250, 7, 350, 35), kBlack, "outlook"},
                                     {CRect(250, 28, 350, 56), kBlue, " = sunny"},
                                     {CRect(133, 112, 233, 140), kBlack, "yes"},
                                     {CRect(133, 84, 233, 112), kBlue, " <= 75"},
                                     {CRect(366, 112, 466, 140), kBlack, "no"},
                                     {CRect(366, 84, 466, 112), kBlue, " > 75"}}));
}

TEST_F(NodeChartTest, TheRootHasNoParentAndALeafNoChildren) {
  Show(0);
  std::vector<DrawnFrame> frames = Frames();
  ASSERT_EQ(frames.size(), 4u) << "the root and its three children";
  EXPECT_EQ(frames[0].rect, CRect(250, 56, 350, 84));
  // (600 - 300) / 4 = 75 around and between the children.
  EXPECT_EQ(frames[1].rect, CRect(75, 112, 175, 140));
  // Child 2 sits at 75 + 2 x (100 + 75) = 425.
  EXPECT_EQ(frames[3].rect, CRect(425, 112, 525, 140));
  EXPECT_EQ(Lines().size(), 3u) << "no line up";

  Show(5);
  frames = Frames();
  ASSERT_EQ(frames.size(), 2u) << "the leaf and its parent";
  // The leaf's parent box sits at the top, 7 to 35.
  EXPECT_EQ(frames[1].rect, CRect(250, 7, 350, 35));
  EXPECT_EQ(m_chart.GetContentWidth(), 600);
  EXPECT_FALSE(m_chart.HasScrollBar(Qt::Horizontal));
}

TEST_F(NodeChartTest, ManyChildrenScrollFromTheMiddleAndStandFiveApart) {
  auto pTree = testing_support::BuildTree(9, 8);
  m_pTree = std::move(pTree);
  m_chart.SetData(600, m_pTree.get(), m_pTree->GetRoot());
  m_chart.Create(CRect(0, 0, 600, 170), &m_page, 102);
  EXPECT_EQ(m_chart.GetContentWidth(), 845) << "8 x 100 + 9 x 5";
  EXPECT_TRUE(m_chart.HasScrollBar(Qt::Horizontal));
  // The row opens centred: 845 / 2 - 300 = 122.
  EXPECT_EQ(m_chart.GetScrollPos(), 845 / 2 - 300);
  EXPECT_EQ(m_chart.GetScrollInfo(Qt::Horizontal), (ScrollInfo{0, 845, 600, 122}));
  m_items = testing_support::RecordChart(m_chart);
  const std::vector<DrawnFrame> frames = Frames();
  ASSERT_EQ(frames.size(), 9u);
  // Child i stands at 5 (i + 1) + 100 i of the drawing, shown 122 further left.
  EXPECT_EQ(frames[1].rect.left, 5 - 122);
  EXPECT_EQ(frames[8].rect.left, 40 + 700 - 122);
  // The node's box is centred on the content at (845 - 100) / 2 = 372, which shows at 250.
  EXPECT_EQ(frames[0].rect.left, (845 - 100) / 2 - 122);

  m_chart.Scroll(Qt::Horizontal, ScrollCode::PageRight);
  // A page right from 122 is clamped to 845 - 600 = 245.
  EXPECT_EQ(m_chart.GetScrollPos(), 245) << "no further than content - page";
  m_chart.Scroll(Qt::Horizontal, ScrollCode::ThumbTrack, 10);
  // Thumb tracking moves straight to the given position.
  EXPECT_EQ(m_chart.GetScrollPos(), 10);
  m_chart.Scroll(Qt::Horizontal, ScrollCode::ThumbPosition, 50);
  // ThumbPosition leaves the position where tracking put it.
  EXPECT_EQ(m_chart.GetScrollPos(), 10);
}

TEST_F(NodeChartTest, OnlyWhatTheTreeHoldsIsDrawn) {
  CTNode& node = *m_pTree->GetNode(1);
  // A parent branch without a label: the parent, its line, no label.
  node.m_nBranchInParent = 7;
  // A child index outside the tree: that child's place stays empty.
  node.m_pnChildren[1] = 99;
  Show(1);
  std::vector<DrawnFrame> frames = Frames();
  ASSERT_EQ(frames.size(), 3u);
  // Only child 0 is drawn, still at 133 as though both children held their places.
  EXPECT_EQ(frames[2].rect, CRect(133, 112, 233, 140));
  // The parent line and child 0's line remain.
  EXPECT_EQ(Lines().size(), 2u);
  for (const DrawnShape& text : TextsOf(m_items)) {
    // The parent label's band, 250 to 350 by 28 to 56, stays empty.
    EXPECT_NE(text.rect, CRect(250, 28, 350, 56)) << text.text.toStdString();
  }

  // Child indices never set, no parent set: the node alone.
  node.m_bHasChildren = 0;
  node.m_bHasParent = 0;
  Show(1);
  EXPECT_EQ(Frames().size(), 1u);
  EXPECT_TRUE(Lines().empty());
  // With no children, the content width stays at the view width.
  EXPECT_EQ(m_chart.GetContentWidth(), 600);
}

TEST_F(NodeChartTest, WithoutDataTheChartIsWhite) {
  m_chart.Create(CRect(0, 0, 100, 60), &m_page, 102);
  // Nothing is recorded before SetData, yet the window still paints white.
  EXPECT_TRUE(testing_support::RecordChart(m_chart).empty());
  const QImage image = m_chart.Render();
  EXPECT_EQ(image.pixelColor(50, 30), QColor(Qt::white));
}

}  // namespace
}  // namespace dendrix
