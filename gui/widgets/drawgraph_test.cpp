#include "gui/widgets/drawgraph.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QSignalSpy>
#include <deque>
#include <vector>

#include "gui/platform/controls.h"
#include "gui/platform/qtgeometry.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// The caller's arrays and a page that holds the window, whose client area
// is 100 pixels high inside its border.
class DrawGraphTest : public ::testing::Test {
 protected:
  void Make(CDrawGraph& graph, std::vector<double> values, int nViewWidth = 200) {
    const std::vector<double>& kept = m_values.emplace_back(std::move(values));
    const std::vector<const char*>& captions = m_captions.emplace_back(kept.size(), "class");
    graph.SetViewWidth(nViewWidth);
    graph.SetData(static_cast<int>(kept.size()), kept.data(), captions.data());
    graph.Create(CRect(0, 0, nViewWidth + 2, 102), &m_page, 90);
  }
  // The pointer moved to the client point.
  static void MoveTo(CDrawGraph& graph, int x, int y) {
    QMouseEvent move(QEvent::MouseMove, QPointF(x + 1, y + 1), QPointF(x + 1, y + 1), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&graph, &move);
  }

  QWidget m_page;
  std::deque<std::vector<double>> m_values;  // one array per window
  std::deque<std::vector<const char*>> m_captions;
};

TEST_F(DrawGraphTest, BarsShareTheSumAboveTheCaptionStrip) {
  CDrawGraph graph;
  Make(graph, {1, 3});
  EXPECT_EQ(GetControlId(&graph), 90);
  EXPECT_FALSE(graph.HasScrollBar(Qt::Horizontal)) << "35 x 2 + 20 fits in 200";
  const QImage image = graph.Render();
  ASSERT_EQ(image.height(), 100);
  const auto At = [&image](int x, int y) { return FromQColor(image.pixelColor(x, y)); };
  // A quarter height of 25: bar i's top is 3 x 25 x (1 - share) + 25 - 10,
  // its bottom the strip at 90; its outline is in its colour.
  EXPECT_EQ(At(20, 80), CDrawGraph::GetBarColor(0));
  EXPECT_EQ(At(20, 72), CDrawGraph::GetBarColor(0)) << "top 71";
  EXPECT_EQ(At(20, 50), kWhite) << "above its value";
  EXPECT_EQ(At(55, 40), CDrawGraph::GetBarColor(1)) << "top 33";
  EXPECT_EQ(At(55, 10), kWhite);
  EXPECT_EQ(At(5, 90), kBlack) << "the base line";
  EXPECT_EQ(At(150, 90), kBlack) << "as wide as the row";
  EXPECT_EQ(graph.GetContentWidth(), 200);
}

TEST_F(DrawGraphTest, TheVariantWithoutValueLabelsDrawsTheSameBars) {
  CDrawGraph shown;
  CDrawGraph hidden(CDrawGraph::ValueLabels::Hidden);
  Make(shown, {1, 3});
  Make(hidden, {1, 3});
  const QImage withValues = shown.Render();
  const QImage withoutValues = hidden.Render();
  // The value of bar i is written in x 35i + 15 to 35i + 40, from 15 above
  // its bar's top down to that top (whose last row the bar's 2-pixel outline
  // covers).
  const auto InValueLabel = [](int x, int y) {
    const int i = (x - 15) / 35;
    const int nTop = i == 0 ? 71 : 33;
    return x >= 15 && i < 2 && x < 35 * i + 40 && y >= nTop - 15 && y < nTop - 1;
  };
  for (int y = 0; y < withValues.height(); ++y) {
    for (int x = 0; x < withValues.width(); ++x) {
      if (InValueLabel(x, y)) {
        ASSERT_EQ(FromQColor(withoutValues.pixelColor(x, y)), kWhite) << x << "," << y;
      } else {
        ASSERT_EQ(withValues.pixel(x, y), withoutValues.pixel(x, y)) << x << "," << y;
      }
    }
  }
}

TEST_F(DrawGraphTest, NothingToShareDrawsOnlyTheBackground) {
  for (const std::vector<double>& values : {std::vector<double>{}, std::vector<double>{0, 0}}) {
    CDrawGraph graph;
    Make(graph, values);
    const QImage image = graph.Render();
    EXPECT_EQ(image.pixelColor(5, 90), Qt::white) << "no base line";
    EXPECT_EQ(image.pixelColor(20, 89), Qt::white) << "no bar";
    EXPECT_EQ(graph.GetContentWidth(), 200);
  }
}

TEST_F(DrawGraphTest, AWideRowScrollsWithinItsBounds) {
  CDrawGraph exact;
  Make(exact, std::vector<double>(5, 1.0), 195);
  EXPECT_FALSE(exact.HasScrollBar(Qt::Horizontal)) << "35 x 5 + 20 = 195 fits";

  CDrawGraph graph;
  Make(graph, std::vector<double>(10, 1.0));
  ASSERT_TRUE(graph.HasScrollBar(Qt::Horizontal));
  EXPECT_EQ(graph.GetScrollInfo(Qt::Horizontal), (ScrollInfo{0, 200, 200, 0}))
      << "the row grows when it is drawn";
  graph.Render();
  EXPECT_EQ(graph.GetContentWidth(), 370);
  EXPECT_EQ(graph.GetScrollInfo(Qt::Horizontal), (ScrollInfo{0, 370, 200, 0}));

  const struct {
    ScrollCode code;
    int nThumb;
    int nPos;
  } steps[] = {
      {ScrollCode::LineLeft, 0, 0},       {ScrollCode::LineRight, 0, 1},
      {ScrollCode::ThumbPosition, 90, 1}, {ScrollCode::ThumbTrack, 90, 90},
      {ScrollCode::PageRight, 0, 170},    {ScrollCode::LineRight, 0, 170},
      {ScrollCode::PageLeft, 0, 0},
  };
  for (const auto& step : steps) {
    graph.Scroll(Qt::Horizontal, step.code, step.nThumb);
    EXPECT_EQ(graph.GetScrollPos(), step.nPos) << static_cast<int>(step.code);
    EXPECT_EQ(graph.GetScrollInfo(Qt::Horizontal).nPos, step.nPos);
  }
  graph.Scroll(Qt::Horizontal, ScrollCode::ThumbTrack, 35);
  EXPECT_EQ(graph.ToClientX(55), 20);
  const int h = graph.GetClientRect().Height();  // less the scroll bar
  EXPECT_EQ(FromQColor(graph.Render().pixelColor(20, h - 12)), CDrawGraph::GetBarColor(1))
      << "bar 1 where bar 0 stood";
}

TEST_F(DrawGraphTest, PointingAtACaptionTellsTheParent) {
  CDrawGraph graph;
  Make(graph, {1, 3, 2});
  graph.Render();  // the client height is known from the last paint
  QSignalSpy told(&graph, &CDrawGraph::GraphLabelHover);
  const struct {
    int x;
    int y;
    int nCaption;
    int nBar;
    int nTold;
  } moves[] = {
      {60, 95, 1, 0, 1},                      // caption 1 (x 50 to 75)
      {45, 95, 1, 0, 1},                      // the gap between two captions changes nothing
      {75, 91, 1, 0, 2},                      // its last column
      {85, 40, 1, 2, 2},                      // over column 2, above the strip: a bar, not told
      {90, 90, 1, 2, 2},                      // on the strip's top edge: not in it
      {30, 99, 0, 2, 3}, {150, 95, 0, 2, 3},  // beyond the last column
  };
  for (const auto& move : moves) {
    MoveTo(graph, move.x, move.y);
    EXPECT_EQ(graph.GetHoveredCaption(), move.nCaption) << move.x << "," << move.y;
    EXPECT_EQ(graph.GetHoveredBar(), move.nBar) << move.x << "," << move.y;
    EXPECT_EQ(told.count(), move.nTold) << move.x << "," << move.y;
  }
}

}  // namespace
