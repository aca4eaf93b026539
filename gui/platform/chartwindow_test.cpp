/*
 * Tests the scroll-step rule against a table of requests, then drives a small chart window
 * subclass through creation, borders, rendering and its scroll bar. RecordingChart paints a fixed
 * pattern over its background and records what OnDraw was handed and each horizontal request it
 * gets. Each request is forwarded to ScrollHorizontally, so the tests can check that the bar ends
 * up where the chart put it. Every window test parents the chart to a local page widget and reads
 * results through pixels, the recorded rectangles or the chart's stored scroll state.
 */
#include "gui/platform/chartwindow.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QScrollBar>
#include <vector>

#include "gui/platform/controls.h"
#include "gui/platform/qtgeometry.h"

namespace {

// The positions run from 0 to 520 - 300 = 220, so every step is cut to keep nPos + step within
// that range: PageRight from 100 wants +300 and gets 120, ThumbTrack to 400 from 20 gets 200,
// ThumbTrack to -4 from 20 gets -20, and a line step at either end gets 0.
TEST(NextScrollStepTest, StepsFollowTheRequestAndStayInRange) {
  // Content 520 wide in a 300 wide view: positions 0 to 220.
  const struct {
    ScrollCode code;
    int nThumb;
    int nPos;
    int nStep;
  } cases[] = {
      {ScrollCode::LineRight, 0, 0, 1},        {ScrollCode::LineLeft, 0, 5, -1},
      {ScrollCode::LineLeft, 0, 0, 0},         {ScrollCode::LineRight, 0, 220, 0},
      {ScrollCode::PageRight, 0, 0, 220},      {ScrollCode::PageRight, 0, 100, 120},
      {ScrollCode::PageLeft, 0, 220, -220},    {ScrollCode::ThumbTrack, 150, 20, 130},
      {ScrollCode::ThumbTrack, 400, 20, 200},  {ScrollCode::ThumbTrack, -4, 20, -20},
      {ScrollCode::ThumbPosition, 150, 20, 0}, {ScrollCode::Left, 0, 20, 0},
      {ScrollCode::Right, 0, 20, 0},           {ScrollCode::EndScroll, 0, 20, 0},
  };
  for (const auto& c : cases) {
    // The streamed code and position name the failing row, since the table rows carry no names of
    // their own.
    EXPECT_EQ(NextScrollStep(c.code, c.nThumb, c.nPos, 520, 300), c.nStep)
        << static_cast<int>(c.code) << " from " << c.nPos;
  }
  // Content narrower than the page (a chart zoomed out): no position below 0.
  EXPECT_EQ(NextScrollStep(ScrollCode::LineRight, 0, 0, 100, 300), 0);
  // With content 100 in a page of 300, the highest position would be -200, but the floor of 0
  // wins, so from 50 the step is -50.
  EXPECT_EQ(NextScrollStep(ScrollCode::LineRight, 0, 50, 100, 300), -50);
}

// A chart that fills its client area with one colour and notes requests.
class RecordingChart : public ChartWindow {
 public:
  // Id 90 is read back through GetControlId in the first window test; the horizontal range is set
  // even when no horizontal bar is asked for.
  void Make(const CRect& rect, QWidget* pParent, bool bHorz, bool bVert) {
    CreateChart(rect, pParent, 90, bHorz, bVert);
    // nMax is the content width, 520, and the page is 300, so the bar's own maximum comes out as
    // 520 - 300 = 220, as the scroll bar test checks.
    SetScrollInfo(Qt::Horizontal, {0, 520, 300, 0});
  }
  using ChartWindow::SetBorder;
  using ChartWindow::ToClient;
  std::vector<std::pair<ScrollCode, int>> m_requests;

 protected:
  COLORREF GetBackgroundColor() const override { return RGB(10, 20, 30); }
  // The black pixel at the client origin and the red 5 by 5 square at (20, 10) are what the pixel
  // checks look for; the red square lies inside the part rendered in the partial-render test and
  // between the two pieces of the repaint test.
  void OnDraw(QPainter& painter, const CRect& rcClient) override {
    ++m_nDraws;
    m_rcDrawn = rcClient;
    m_rcClip = FromQRect(painter.clipBoundingRect().toRect());
    painter.fillRect(QRect(0, 0, 1, 1), Qt::black);
    painter.fillRect(QRect(20, 10, 5, 5), Qt::red);
  }
  // nPos is a local copy of the stored position; ScrollHorizontally moves it and shows it on the
  // bar, and the stored info is expected to follow, since the scroll bar test reads it back
  // through GetScrollInfo.
  void OnHScroll(ScrollCode code, int nThumbPos) override {
    m_requests.emplace_back(code, nThumbPos);
    const ScrollInfo& info = GetScrollInfo(Qt::Horizontal);
    int nPos = info.nPos;
    ScrollHorizontally(code, nThumbPos, nPos, info.nMax, info.nPage);
  }

 public:
  CRect m_rcDrawn;
  CRect m_rcClip;
  int m_nDraws = 0;
};

// A window 300 by 200 with only a horizontal bar keeps its full width as client area; the height
// loses the bar's thickness, which depends on the style, hence the loose bounds.
TEST(ChartWindowTest, TheClientAreaLeavesOutTheScrollBars) {
  QWidget page;
  RecordingChart chart;
  chart.Make(CRect(5, 6, 305, 206), &page, true, false);
  EXPECT_EQ(chart.parentWidget(), &page);
  EXPECT_EQ(GetControlId(&chart), 90);
  EXPECT_EQ(FromQRect(chart.geometry()), CRect(5, 6, 305, 206));
  ASSERT_TRUE(chart.HasScrollBar(Qt::Horizontal));
  EXPECT_FALSE(chart.HasScrollBar(Qt::Vertical));
  const CRect rcClient = chart.GetClientRect();
  EXPECT_EQ(rcClient.Width(), 300);
  EXPECT_LT(rcClient.Height(), 200);
  EXPECT_GT(rcClient.Height(), 150);
}

// The border takes one pixel from each side, so the client area loses 2 pixels in each direction,
// client (0, 0) sits at window (1, 1) and the bar starts at x = 1. Window pixels (0, 100) and
// (299, 5) are border, (1, 1) is OnDraw's black pixel and (2, 2) is background.
TEST(ChartWindowTest, ABorderFramesTheClientAreaAndTheScrollBar) {
  QWidget page;
  RecordingChart chart;
  chart.Make(CRect(0, 0, 300, 200), &page, true, false);
  const int nHeight = chart.GetClientRect().Height();
  chart.SetBorder(true);
  EXPECT_EQ(chart.GetClientRect(), CRect(0, 0, 298, nHeight - 2));
  EXPECT_EQ(chart.ToClient(QPoint(1, 1)), CPoint(0, 0));
  EXPECT_EQ(chart.findChild<QScrollBar*>()->geometry().left(), 1);
  const QImage image = chart.grab().toImage();
  EXPECT_EQ(FromQColor(image.pixelColor(0, 100)), RGB(0, 0, 0));
  EXPECT_EQ(FromQColor(image.pixelColor(299, 5)), RGB(0, 0, 0));
  EXPECT_EQ(FromQColor(image.pixelColor(1, 1)), RGB(0, 0, 0)) << "the chart's own first pixel";
  EXPECT_EQ(FromQColor(image.pixelColor(2, 2)), RGB(10, 20, 30));
}

// Without bars or border the client area is the whole 50 by 40 window, so the image has that size
// and its far corner shows only background.
TEST(ChartWindowTest, RenderPaintsBackgroundThenTheChart) {
  QWidget page;
  RecordingChart chart;
  chart.Make(CRect(0, 0, 50, 40), &page, false, false);
  const QImage image = chart.Render();
  EXPECT_EQ(image.size(), QSize(50, 40));
  EXPECT_EQ(chart.m_rcDrawn, CRect(0, 0, 50, 40));
  EXPECT_EQ(FromQColor(image.pixelColor(0, 0)), RGB(0, 0, 0));
  EXPECT_EQ(FromQColor(image.pixelColor(49, 39)), RGB(10, 20, 30));
}

// A partial render still hands OnDraw the whole client rectangle, but the clip shrinks to the
// part, and the pixels must match the same area cut from a whole render.
TEST(ChartWindowTest, APartIsRenderedAsTheWholeShowsIt) {
  QWidget page;
  RecordingChart chart;
  chart.Make(CRect(0, 0, 50, 40), &page, false, false);
  const QImage whole = chart.Render();
  EXPECT_EQ(chart.m_rcClip, CRect(0, 0, 50, 40));
  const CRect rcPart(18, 8, 30, 20);
  const QImage part = chart.Render(rcPart);
  EXPECT_EQ(chart.m_rcDrawn, CRect(0, 0, 50, 40));
  EXPECT_EQ(chart.m_rcClip, rcPart);
  EXPECT_EQ(part, whole.copy(ToQRect(rcPart)));
}

// Rendering two 10 by 10 pieces in one pass must call OnDraw once. Pixel (20, 10), where OnDraw
// paints red, lies outside both pieces, so it keeps the image's white.
TEST(ChartWindowTest, ARepaintInPiecesDrawsTheChartOnceAndOnlyThePieces) {
  QWidget page;
  RecordingChart chart;
  chart.Make(CRect(0, 0, 50, 40), &page, false, false);
  QImage image(50, 40, QImage::Format_RGB32);
  image.fill(Qt::white);
  chart.m_nDraws = 0;
  chart.render(&image, QPoint(), QRegion(0, 0, 10, 10) + QRegion(30, 20, 10, 10));
  EXPECT_EQ(chart.m_nDraws, 1);
  EXPECT_EQ(FromQColor(image.pixelColor(0, 0)), RGB(0, 0, 0));
  EXPECT_EQ(FromQColor(image.pixelColor(35, 25)), RGB(10, 20, 30));
  EXPECT_EQ(FromQColor(image.pixelColor(20, 10)), RGB(255, 255, 255)) << "between the pieces";
}

TEST(ChartWindowTest, TheScrollBarReportsRequestsAndShowsTheChartsPosition) {
  QWidget page;
  RecordingChart chart;
  chart.Make(CRect(0, 0, 300, 200), &page, true, false);
  QScrollBar* pBar = chart.findChild<QScrollBar*>();
  ASSERT_NE(pBar, nullptr);
  EXPECT_EQ(pBar->maximum(), 220);
  EXPECT_EQ(pBar->pageStep(), 300);

  // From 0, a page step wants +300 and is cut to 220, the line step back gives 219, and "to
  // maximum" arrives as Right, whose step is 0. Dragging the thumb to 100 then gives a ThumbTrack
  // step of 100 - 219 = -119.
  pBar->triggerAction(QAbstractSlider::SliderPageStepAdd);
  pBar->triggerAction(QAbstractSlider::SliderSingleStepSub);
  pBar->triggerAction(QAbstractSlider::SliderToMaximum);
  pBar->setSliderDown(true);
  pBar->setSliderPosition(100);
  pBar->setSliderDown(false);

  // Only the first four requests are checked, because more may follow these four.
  ASSERT_GE(chart.m_requests.size(), 4u);
  EXPECT_EQ(chart.m_requests[0].first, ScrollCode::PageRight);
  EXPECT_EQ(chart.m_requests[1].first, ScrollCode::LineLeft);
  EXPECT_EQ(chart.m_requests[2].first, ScrollCode::Right);
  EXPECT_EQ(chart.m_requests[3], std::make_pair(ScrollCode::ThumbTrack, 100));
  EXPECT_EQ(chart.GetScrollInfo(Qt::Horizontal), (ScrollInfo{0, 520, 300, 100}));
  EXPECT_EQ(pBar->value(), 100);
}

// "To maximum" arrives as Right, which NextScrollStep answers with 0, so the chart stays at 0 and
// the bar is put back there as well.
TEST(ChartWindowTest, AnIgnoredRequestLeavesTheBarWhereTheChartIs) {
  QWidget page;
  RecordingChart chart;
  chart.Make(CRect(0, 0, 300, 200), &page, true, false);
  QScrollBar* pBar = chart.findChild<QScrollBar*>();
  pBar->triggerAction(QAbstractSlider::SliderToMaximum);
  EXPECT_EQ(pBar->value(), 0);
  EXPECT_EQ(chart.GetScrollInfo(Qt::Horizontal).nPos, 0);
}

}  // namespace
