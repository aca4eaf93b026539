#include "dendrix/classificationchart.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <limits>
#include <memory>
#include <vector>

#include "core/models/tcontour.h"
#include "core/models/tnode.h"
#include "dendrix/chartstyle.h"
#include "testing/chartrecording.h"
#include "testing/treebuilder.h"

namespace dendrix {
namespace {

using testing_support::DrawnFrame;
using testing_support::DrawnItem;
using testing_support::DrawnShape;
using testing_support::DrawProbe;

// A root of three classes (10, 10 and 1 of its 21 cases) over two leaves:
// the first holds 10 cases of class 0, the second 10 of class 1 and 1 of
// class 2.
class ClassificationChartTest : public testing::Test {
 protected:
  ClassificationChartTest() : m_pTree(testing_support::BuildTree(3, 2, 3)) {}

  void Show(int nNode, int nWidth = 600, int nHeight = 300) {
    m_chart.SetData(nWidth, m_pTree.get(), m_pTree->GetNode(nNode));
    m_chart.Create(CRect(0, 0, nWidth, nHeight), &m_page, 103);
    m_items = testing_support::RecordChart(m_chart);
  }
  std::vector<CRect> GroupFrames() const {
    std::vector<CRect> frames;
    for (const DrawnFrame& frame : FramesOf(m_items)) {
      frames.push_back(frame.rect);
    }
    return frames;
  }

  std::unique_ptr<CTContour> m_pTree;
  QWidget m_page;
  DrawProbe<CClassificationChart> m_chart;
  std::vector<DrawnItem> m_items;
};

TEST_F(ClassificationChartTest, GroupsFollowTheWorkedExample) {
  Show(0);
  EXPECT_EQ(m_chart.GetGroupWidth(), 130) << "4 x 20 + 5 x 10";
  EXPECT_EQ(m_chart.GetContentWidth(), 600) << "2 x 130 + 3 x 10 = 290, raised to the view";
  EXPECT_FALSE(m_chart.HasScrollBar(Qt::Horizontal));
  EXPECT_EQ(GroupFrames(), (std::vector<CRect>{CRect(235, 0, 365, 125), CRect(113, 165, 243, 290),
                                               CRect(356, 165, 486, 290)}));
  const std::vector<DrawnFrame> frames = FramesOf(m_items);
  EXPECT_EQ(frames[0].color, RGB(255, 0, 0));
  EXPECT_EQ(frames[0].nPenWidth, 2);
  EXPECT_EQ(frames[1].color, RGB(0, 0, 0));
  EXPECT_EQ(frames[1].nPenWidth, 0);

  // The selected group's "Total" bar is 100 high; the rest on its scale.
  // A child's class without cases has no bar.
  EXPECT_EQ(BarsOf(m_items),
            (std::vector<DrawnShape>{
                {CRect(245, 25, 265, 125), kTotalColor, {}},
                {CRect(275, 78, 295, 125), GetPaletteColor(0), {}},  // 100 x 10 / 21 = 47.6
                {CRect(305, 78, 325, 125), GetPaletteColor(1), {}},
                {CRect(335, 121, 355, 125), GetPaletteColor(2), {}},  // 4.8
                {CRect(123, 243, 143, 290), kTotalColor, {}},
                {CRect(153, 243, 173, 290), GetPaletteColor(0), {}},
                {CRect(366, 238, 386, 290), kTotalColor, {}},  // 11 cases: 52.4
                {CRect(426, 243, 446, 290), GetPaletteColor(1), {}},
                {CRect(456, 286, 476, 290), GetPaletteColor(2), {}}}));
}

TEST_F(ClassificationChartTest, EveryBarHasItsValueAboveAndItsCaptionBelow) {
  Show(0);
  const std::vector<DrawnShape> texts = TextsOf(m_items);
  const auto has = [&](const DrawnShape& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  };
  // The bands are 10 pixels high, or a line of the label font where that is
  // taller.
  const int h = m_chart.GetLabelHeight();
  EXPECT_TRUE(has({CRect(240, 25 - h, 270, 25), kTotalColor, "21.00"}));
  EXPECT_TRUE(has({CRect(240, 125, 270, 125 + h), kTotalColor, "Total"}));
  EXPECT_TRUE(has({CRect(330, 121 - h, 360, 121), GetPaletteColor(2), "1.00"}));
  // The first child holds no case of class 1: its value still stands on
  // the baseline.
  EXPECT_TRUE(has({CRect(178, 290 - h, 208, 290), GetPaletteColor(1), "0.00"}));
  // The children's captions end at the window's bottom.
  EXPECT_TRUE(has({CRect(178, 290, 208, 300), GetPaletteColor(1), "class1"}));
  // Group captions, bold grey, across the top of each group.
  EXPECT_TRUE(has({CRect(113, 165, 243, 185), RGB(150, 150, 150), "class0"}));
}

TEST_F(ClassificationChartTest, ALeafHasNoChildGroups) {
  Show(1);
  EXPECT_EQ(GroupFrames(), std::vector<CRect>{CRect(235, 0, 365, 125)});
}

TEST_F(ClassificationChartTest, ManyChildrenScrollAndStandTenApart) {
  m_pTree = testing_support::BuildTree(7, 6, 3);
  Show(0, 600, 320);
  EXPECT_EQ(m_chart.GetContentWidth(), 6 * 130 + 7 * 10);
  EXPECT_TRUE(m_chart.HasScrollBar(Qt::Horizontal));
  const int nScroll = 850 / 2 - 300;
  EXPECT_EQ(m_chart.GetScrollPos(), nScroll);
  const std::vector<CRect> frames = GroupFrames();
  ASSERT_EQ(frames.size(), 7u);
  EXPECT_EQ(frames[1].left, 10 - nScroll) << "child 0";
  EXPECT_EQ(frames[6].left, 10 * 6 + 130 * 5 - nScroll) << "child 5";
}

TEST_F(ClassificationChartTest, AChildWithFewerClassesAndANodeWithoutCasesDrawWhatIsValid) {
  CTNode& child = *m_pTree->GetNode(2);
  child.m_pfClassDist.resize(1);
  m_pTree->GetRoot()->m_fItems = 0;
  Show(0);
  // No scale: every bar stands 0 high, drawn as a stub where its value is
  // not 0 (the root's three classes, the first child's cases and class, the
  // second child's cases); the second child shows its one class only.
  const std::vector<DrawnShape> bars = BarsOf(m_items);
  for (const DrawnShape& bar : bars) {
    EXPECT_EQ(bar.rect.Height(), 2) << bar.rect.left;
  }
  EXPECT_EQ(bars.size(), 3u + 2u + 1u);

  m_pTree->GetRoot()->m_fItems = std::numeric_limits<float>::quiet_NaN();
  Show(0);
  EXPECT_EQ(BarsOf(m_items).size(), 6u);
  for (const DrawnShape& text : TextsOf(m_items)) {
    EXPECT_NE(text.text, QStringLiteral("nan"));
  }
}

}  // namespace
}  // namespace dendrix
