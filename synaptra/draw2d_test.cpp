/*
 * Drives CDraw2D the way a user would and checks what it paints and reports. The fixture puts the
 * view inside a parent that counts hover reports and builds it on a small network with Make. It
 * then sends synthetic mouse events, scrolls through the thumb-track path and renders the view to
 * read pixels. The animation is stepped by calling OnTimer directly until the timer is no longer
 * armed, so no test waits on real time. Node positions come from CDraw2D::NodeBox, so the tests
 * follow the layout the view declares.
 */
#include "synaptra/draw2d.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "core/models/nndata.h"
#include "core/models/testmodels.h"
#include "gui/platform/qtgeometry.h"
#include "synaptra/weightcolor.h"
#include "testing/chartrecording.h"
#include "testing/databuilder.h"
#include "testing/networkbuilder.h"

namespace synaptra {
namespace {

// Colours the rendered pixels are compared with: background, outlines, node fill, the shadow
// beside a node, the hover highlight, and the pulse colours for positive and other weights.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kNode = RGB(234, 128, 232);
constexpr COLORREF kShadow = RGB(200, 200, 200);
constexpr COLORREF kHighlight = RGB(131, 216, 231);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);

using Node = CDraw2D::Node;
using testing_support::DrawnItem;

// The centre of node n (1-based) of a layer, unscrolled.
CPoint Centre(int nLayer, int n) {
  // NodeBox takes a 0-based index, so input node 1 is box (90, 20, 110, 40), whose centre is (100,
  // 30).
  return CDraw2D::NodeBox(nLayer, n - 1).CenterPoint();
}

void SendMouse(QWidget& widget, QEvent::Type type, CPoint point, Qt::MouseButton button) {
  const QPointF pos(point.x, point.y);
  // A move carries no held button; a press or double-click holds the button it reports.
  const Qt::MouseButtons buttons =
      type == QEvent::MouseMove ? Qt::NoButton : Qt::MouseButtons(button);
  QMouseEvent event(type, pos, widget.mapToGlobal(pos), button, buttons, Qt::NoModifier);
  // sendEvent delivers the event at once, so the view's state and the parent's report count can be
  // checked on the very next line.
  QApplication::sendEvent(&widget, &event);
}

// The view's parent, which counts the view's reports of the node under the
// mouse.
class HoverListener : public QWidget {
  Q_OBJECT

 public:
  // Incremented once for each call the view makes to its parent's OnNetNodeHover.
  int m_nReports = 0;

 public slots:
  void OnNetNodeHover() { ++m_nReports; }
};

// The view of a network of 3 inputs (and hidden nodes) and 2 outputs, whose
// input weights to hidden node 2 are all -1.25.
class Draw2DTest : public testing::Test {
 protected:
  // The parent is larger than the default 660 by 427 view, so the view fits inside it.
  Draw2DTest() : m_pNetwork(testing_support::SmallNetwork()) { m_parent.resize(700, 500); }

  void Make(int cx = 660, int cy = 427) {
    // Size and data are set before Create, which decides from them whether a vertical scroll bar
    // is needed; calling Make again rebuilds the same view at a new size.
    m_view.SetSize(cx, cy);
    m_view.SetData(m_pNetwork.get());
    m_view.Create(CRect(0, 0, cx, cy), &m_parent, 101);
  }
  void Move(CPoint point) { SendMouse(m_view, QEvent::MouseMove, point, Qt::NoButton); }
  void DoubleClick(CPoint point) {
    SendMouse(m_view, QEvent::MouseButtonDblClick, point, Qt::LeftButton);
  }
  void RightClick(CPoint point) {
    SendMouse(m_view, QEvent::MouseButtonPress, point, Qt::RightButton);
  }
  void ScrollTo(int y) { m_view.Scroll(Qt::Vertical, ScrollCode::ThumbTrack, y); }
  COLORREF Pixel(CPoint point) { return FromQColor(m_view.Render().pixelColor(point.x, point.y)); }
  struct Expected {
    int x;
    int y;
    COLORREF color;
  };
  // Paints the view once and checks the pixels.
  void ExpectPixels(const std::vector<Expected>& pixels) {
    const QImage image = m_view.Render();
    for (const Expected& pixel : pixels) {
      EXPECT_EQ(FromQColor(image.pixelColor(pixel.x, pixel.y)), pixel.color)
          << "at " << pixel.x << ", " << pixel.y;
    }
  }
  // Runs the animation's ticks until it stops arming its timer.
  int RunAnimation() {
    int nTicks = 0;
    // The cap of 1000 ticks keeps a pulse that never disarms its timer from hanging the test; the
    // returned count is compared with each pulse's expected length.
    while (m_view.IsTimerActive() && nTicks < 1000) {
      m_view.OnTimer();
      ++nTicks;
    }
    return nTicks;
  }
  // Whether anything but white is drawn in the rectangle.
  bool Inked(const CRect& rect) {
    const QImage image = m_view.Render();
    for (int y = rect.top; y < rect.bottom; ++y) {
      for (int x = rect.left; x < rect.right; ++x) {
        if (FromQColor(image.pixelColor(x, y)) != kWhite) {
          return true;
        }
      }
    }
    return false;
  }

  std::unique_ptr<CNNData> m_pNetwork;
  HoverListener m_parent;
  CDraw2D m_view;
};

TEST_F(Draw2DTest, LaysOutThreeColumnsAndScrollsWhenTheyDoNotFit) {
  EXPECT_EQ(CDraw2D::NodeBox(1, 0), CRect(90, 20, 110, 40));
  EXPECT_EQ(CDraw2D::NodeBox(1, 1), CRect(90, 60, 110, 80));
  EXPECT_EQ(CDraw2D::NodeBox(1, 2), CRect(90, 100, 110, 120));
  EXPECT_EQ(CDraw2D::NodeBox(2, 1), CRect(310, 60, 330, 80));
  EXPECT_EQ(CDraw2D::NodeBox(3, 1), CRect(530, 60, 550, 80));

  Make(660, 427);
  EXPECT_EQ(m_view.GetContentHeight(), 427);
  EXPECT_FALSE(m_view.HasScrollBar(Qt::Vertical));

  // A 100-pixel page is shorter than the three rows of nodes, so the content grows to 180 and the
  // view scrolls.
  Make(660, 100);
  EXPECT_EQ(m_view.GetContentHeight(), 180);
  EXPECT_TRUE(m_view.HasScrollBar(Qt::Vertical));
  EXPECT_EQ(m_view.GetScrollInfo(Qt::Vertical), (ScrollInfo{0, 180, 100, 0}));
}

TEST_F(Draw2DTest, ContentHoldsEveryOutputNodeWhenTheyOutnumberTheInputs) {
  const auto pSchema = testing_support::MakeData(
      {"low", "middle", "high"}, {{"size", ATT_CONTINUOUS, {"continuous"}}}, {{"1", "low"}});
  // Three classes against a single attribute make the output column the tallest; every weight is
  // 1.
  m_pNetwork = testing_support::MakeNetwork(*pSchema, 1, [](auto, int, int) { return 1.0; });
  Make(660, 100);
  EXPECT_EQ(m_view.GetContentHeight(), 180);
  ScrollTo(80);
  // Client y 30 scrolled by 80 is content y 110, inside the third output's box from 100 to 120.
  EXPECT_EQ(m_view.HitTest(CPoint(540, 110 - 80)), (Node{3, 3}));
}

TEST_F(Draw2DTest, HitTestFindsTheCircleUnderThePointScrolledOrNot) {
  Make(660, 100);
  // The cases put the hit inside a circle of radius 10 around the box's centre: x 109 at y 30 hits
  // input 1 and x 110 does not. Scrolling adds nScroll to the client y, so at scroll 10 the point
  // (100, 30) is content y 40, on the circle's edge and therefore a miss, and at scroll 80 a
  // negative client y still finds output 2.
  const struct {
    int nScroll;
    CPoint point;
    std::optional<Node> expected;
  } cases[] = {
      {0, {100, 30}, Node{1, 1}},    {0, {100, 110}, Node{1, 3}},  {0, {320, 70}, Node{2, 2}},
      {0, {540, 70}, Node{3, 2}},    {0, {109, 30}, Node{1, 1}},   {0, {110, 30}, std::nullopt},
      {0, {90, 20}, std::nullopt},    // the box's corner is outside the circle
      {0, {100, 50}, std::nullopt},   // between two nodes
      {0, {540, 110}, std::nullopt},  // no third output
      {10, {100, 20}, Node{1, 1}},   {10, {320, 20}, Node{2, 1}},  {10, {100, 60}, Node{1, 2}},
      {10, {100, 30}, std::nullopt}, {80, {540, -10}, Node{3, 2}}, {80, {320, 30}, Node{2, 3}},
  };
  for (const auto& c : cases) {
    ScrollTo(c.nScroll);
    // Asserting the position first keeps a failed scroll from being reported as a wrong hit.
    ASSERT_EQ(m_view.GetScrollY(), c.nScroll);
    EXPECT_EQ(m_view.HitTest(c.point), c.expected)
        << "scrolled " << c.nScroll << " at " << c.point.x << ", " << c.point.y;
  }
}

TEST_F(Draw2DTest, DoubleClickFocusesTheFirstNodeOfAColumnWhileScrolled) {
  Make(660, 100);
  ScrollTo(10);
  // Client y 20 scrolled by 10 is content y 30, the centre of hidden node 1.
  DoubleClick(CPoint(320, 20));
  EXPECT_EQ(m_view.GetMode(), CDraw2D::modeFocus);
  EXPECT_EQ(m_view.GetLayer(), 2);
  EXPECT_EQ(m_view.GetNode(), 1);
}

TEST_F(Draw2DTest, OverviewDrawsTheNodesOverTheirShadows) {
  Make();
  // x 109 falls on the node's black outline, x 111 on the shadow to the right of its box, and y 50
  // in the gap between rows 1 and 2.
  ExpectPixels({
      {100, 30, kNode},   // input 1
      {320, 110, kNode},  // hidden 3
      {540, 70, kNode},   // output 2
      {109, 30, kBlack},
      {111, 30, kShadow},
      {100, 50, kWhite},
      {540, 110, kWhite},  // no output 3
  });
}

TEST_F(Draw2DTest, FocusOnAHiddenNodeDrawsItsLinksInTheirWeightsColours) {
  Make();
  DoubleClick(Centre(2, 2));
  ASSERT_EQ(m_view.GetMode(), CDraw2D::modeFocus);
  // One render checks the bands, the arrows and the black buses beside them; a pixel one row past
  // a bus's end, such as y 113 at x 202, must stay white.
  ExpectPixels({
      // Incoming bands: every input's weight to it is -1.25.
      {150, 30, RGB(252, 124, 10)},
      {150, 70, RGB(252, 124, 10)},
      {150, 110, RGB(252, 124, 10)},
      // Outgoing arrows to the outputs: 0.1 and -0.2.
      {460, 30, RGB(235, 243, 29)},
      {460, 70, RGB(255, 200, 7)},
      {517, 30, RGB(235, 243, 29)},  // in the arrow's head
      // The buses and the node's bars; the slanted parts are covered.
      {202, 112, kBlack},
      {202, 113, kWhite},
      {418, 27, kBlack},
      {418, 72, kBlack},
      {418, 73, kWhite},
      {250, 70, kBlack},
      {380, 72, kBlack},
      {250, 50, kWhite},
      {380, 100, kWhite},
      {320, 70, kNode},
  });
}

TEST_F(Draw2DTest, FocusOnInputAndOutputNodesPointsTheirArrowsRight) {
  Make();
  // Input node 3's arrows run right to each hidden node; the black bar at x 150 on row 3 joins the
  // node to its bus, while row 1 at that x stays white.
  DoubleClick(Centre(1, 3));  // weights 1, -1.25 and 2.001
  ExpectPixels({
      {250, 30, RGB(222, 250, 32)},
      {250, 70, RGB(252, 124, 10)},
      {250, 110, RGB(162, 248, 33)},
      {150, 110, kBlack},  // the node's bar to the bus
      {150, 30, kWhite},
  });

  // In focus mode, moving onto another node refocuses on it without a double-click.
  Move(Centre(3, 2));  // the focus follows the mouse: weights 0, -0.2, -0.4
  EXPECT_EQ(m_view.GetLayer(), 3);
  ExpectPixels({
      {380, 30, RGB(255, 200, 7)},
      {380, 110, RGB(255, 200, 7)},
      {430, 30, RGB(255, 200, 7)},  // level up to the hidden bus at 440
      {435, 110, RGB(255, 200, 7)},
      {480, 70, kBlack},
      {480, 30, kWhite},
  });
}

TEST_F(Draw2DTest, LabelsShowOnlyWhenSwitchedOn) {
  Make();
  DoubleClick(Centre(2, 2));
  const CRect weightLabel(120, 10, 200, 25);
  const CRect nameLabel(15, 10, 85, 22);
  const CRect classLabel(565, 50, 635, 62);
  // Labels are off after Create, so the label rectangles start blank; switching them on needs no
  // explicit repaint, because each Inked call renders the view anew.
  EXPECT_FALSE(Inked(weightLabel));
  EXPECT_FALSE(Inked(nameLabel));
  EXPECT_FALSE(Inked(classLabel));
  m_view.ShowWeights(true);
  m_view.ShowNames(true);
  EXPECT_TRUE(Inked(weightLabel));
  EXPECT_TRUE(Inked(nameLabel));
  EXPECT_TRUE(Inked(classLabel));
}

// Every weight shows whole, clear of the bus its label's rectangle crosses,
// in whichever focus; a weight too wide for the font takes a smaller one.
TEST_F(Draw2DTest, WeightLabelsShowWholeBesideTheBuses) {
  // A weight with this many digits is too wide for the normal font and must shrink to fit rather
  // than be cut short.
  m_pNetwork->m_ppdW1[0][1] = -123.456789012;
  m_pNetwork->m_ppdW2[2][0] = -0.5;
  const struct {
    int nLayer;
    int nNode;
    int nLabels;
    std::vector<std::pair<int, int>> buses;  // the x of the buses beside the labels
  } cases[] = {
      {CDraw2D::layerInput, 1, 3, {{198, 203}}},
      {CDraw2D::layerHidden, 2, 5, {{200, 205}, {418, 423}}},
      {CDraw2D::layerOutput, 1, 3, {{440, 445}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nLayer);
    // Each case builds a fresh probe view, so the recorded draw calls hold only that focus's
    // labels.
    testing_support::DrawProbe<CDraw2D> view;
    view.SetSize(660, 427);
    view.SetData(m_pNetwork.get());
    view.Create(CRect(0, 0, 660, 427), &m_parent, 101);
    view.ShowWeights(true);
    SendMouse(view, QEvent::MouseButtonDblClick, Centre(c.nLayer, c.nNode), Qt::LeftButton);
    ASSERT_EQ(view.GetMode(), CDraw2D::modeFocus);
    const auto texts = ItemsOf(testing_support::RecordChart(view), DrawnItem::Text);
    // Three labels for an input or output node's three links, and five for a hidden node's three
    // inputs and two outputs.
    ASSERT_EQ(static_cast<int>(texts.size()), c.nLabels);
    EXPECT_THAT(testing_support::TextsCutShort(texts), testing::IsEmpty());
    for (const DrawnItem& text : texts) {
      // U+2026 is the ellipsis that a text elided to fit would end with.
      EXPECT_FALSE(text.text.endsWith(QChar(0x2026))) << text.text.toStdString();
      for (const auto& [xLeft, xRight] : c.buses) {
        // A label clears a bus when it ends left of xLeft or starts at or after xRight, the bus
        // covering x from xLeft to xRight - 1.
        EXPECT_TRUE(text.textBox.right() < xLeft || text.textBox.left() >= xRight)
            << text.text.toStdString() << " over the bus at " << xLeft;
      }
    }
  }
}

TEST_F(Draw2DTest, NonFiniteWeightsDrawInFixedColours) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  // In focus, NaN takes the colour of weight 0 and each infinity a fixed colour of its own; in the
  // hover pulse, NaN draws red like any weight that is not positive, and +infinity draws green.
  m_pNetwork->m_ppdW1[0][1] = kNaN;
  m_pNetwork->m_ppdW1[1][1] = kInf;
  m_pNetwork->m_ppdW1[2][1] = -kInf;
  m_pNetwork->m_ppdW2[1][0] = kNaN;
  Make();
  m_view.ShowWeights(true);
  DoubleClick(Centre(2, 2));
  ExpectPixels({
      {150, 30, WeightColor(0)},
      {150, 70, RGB(55, 255, 111)},
      {150, 110, RGB(202, 0, 0)},
      {460, 30, WeightColor(0)},
  });

  // The right button returns to the overview; the move then starts hidden node 2's pulse, which is
  // run to its end before the pixels are checked.
  RightClick(Centre(2, 2));
  Move(Centre(2, 2));
  RunAnimation();
  ExpectPixels({
      {150, 30, kRed},
      {150, 70, kGreen},
      {460, 30, kRed},
  });
}

TEST_F(Draw2DTest, HoverAnimatesFocusStopsAndTheRightButtonReturns) {
  Make();
  Move(Centre(1, 1));
  // Each move onto a node reports once, and the hovered node is highlighted at once, before any
  // tick.
  EXPECT_EQ(m_parent.m_nReports, 1);
  EXPECT_EQ(m_view.GetHoverState(), CDraw2D::hoverNode);
  EXPECT_EQ((Node{m_view.GetLayer(), m_view.GetNode()}), (Node{1, 1}));
  EXPECT_TRUE(m_view.IsAnimating());
  EXPECT_TRUE(m_view.IsTimerActive());
  EXPECT_EQ(Pixel(Centre(1, 1)), kHighlight);

  // The same number in another layer is another node: its pulse starts and
  // the first one stays.
  Move(Centre(2, 1));
  EXPECT_EQ(Pixel(Centre(2, 1)), kHighlight);
  EXPECT_EQ(Pixel(Centre(1, 1)), kHighlight);

  Move(CPoint(200, 50));
  // Moving off the nodes reports a third time, ends the animation, disarms the timer and erases
  // both highlights back to the node fill.
  EXPECT_EQ(m_parent.m_nReports, 3);
  EXPECT_EQ(m_view.GetHoverState(), CDraw2D::hoverNone);
  EXPECT_FALSE(m_view.IsAnimating());
  EXPECT_FALSE(m_view.IsTimerActive());
  EXPECT_EQ(Pixel(Centre(1, 1)), kNode);
  EXPECT_EQ(Pixel(Centre(2, 1)), kNode);

  Move(Centre(1, 2));
  // Double-clicking the hovered node enters focus, which stops its pulse and repaints the node
  // without the highlight.
  DoubleClick(Centre(1, 2));
  EXPECT_EQ(m_view.GetMode(), CDraw2D::modeFocus);
  EXPECT_FALSE(m_view.IsAnimating());
  EXPECT_FALSE(m_view.IsTimerActive());
  EXPECT_EQ(Pixel(Centre(1, 2)), kNode);

  Move(Centre(3, 2));
  EXPECT_EQ((Node{m_view.GetLayer(), m_view.GetNode()}), (Node{3, 2}));
  EXPECT_FALSE(m_view.IsAnimating());
  // Off the nodes in focus mode the hover state clears, but the focus stays.
  Move(CPoint(200, 50));
  EXPECT_EQ(m_view.GetHoverState(), CDraw2D::hoverNone);
  EXPECT_EQ(m_view.GetMode(), CDraw2D::modeFocus);

  RightClick(CPoint(200, 50));
  EXPECT_EQ(m_view.GetMode(), CDraw2D::modeOverview);
  // A second right click in the overview changes nothing.
  RightClick(CPoint(200, 50));
  EXPECT_EQ(m_view.GetMode(), CDraw2D::modeOverview);
  // The node focused last pulses again when hovered.
  Move(Centre(1, 2));
  EXPECT_TRUE(m_view.IsAnimating());
}

TEST_F(Draw2DTest, EachLayersPulseRunsItsStagesAndStops) {
  const struct {
    Node node;
    std::vector<Expected> firstStep;
    int nTicks;
    std::vector<Expected> whole;
  } cases[] = {
      // Weights 0, -1.25 and 0.001 to the hidden nodes: the bar and bus,
      // then marks and arrow heads.
      {{1, 1},
       {{150, 30, kBlack}, {200, 100, kBlack}, {220, 30, kWhite}},
       112,
       {{220, 28, kBlack},
        {220, 30, kRed},
        {220, 70, kRed},
        {220, 110, kGreen},
        {295, 30, kRed},
        {295, 110, kGreen}}},
      // In -1.25 from each input, out 0.1 and -0.2: marks sweep in while
      // the outgoing side runs.
      {{2, 2},
       {{150, 30, kWhite},
        {110, 28, kBlack},
        {110, 30, kRed},
        {380, 70, kBlack},
        {420, 50, kBlack}},
       112,
       {{150, 30, kRed},
        {150, 110, kRed},
        {202, 100, kBlack},
        {250, 70, kBlack},
        {460, 30, kGreen},
        {460, 70, kRed},
        {515, 30, kGreen}}},
      // Weights 0, 0.1 and 0.2 from the hidden nodes: marks, then the bus
      // and the bar.
      {{3, 1},
       {{330, 28, kBlack}, {330, 30, kRed}, {400, 30, kWhite}},
       111,
       {{400, 30, kRed}, {400, 70, kGreen}, {442, 100, kBlack}, {480, 30, kBlack}}},
  };
  Make();
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "layer " << c.node.nLayer << " node " << c.node.nNode);
    // Moving off first erases the previous case's pulse; the move onto the node then draws the
    // first step at once, and the tick count is how many steps remain until the timer is no longer
    // armed.
    Move(CPoint(200, 50));
    Move(Centre(c.node.nLayer, c.node.nNode));
    ExpectPixels(c.firstStep);
    EXPECT_EQ(RunAnimation(), c.nTicks);
    // RunAnimation also stops at its cap, so the timer is checked separately.
    EXPECT_FALSE(m_view.IsTimerActive());
    ExpectPixels(c.whole);
  }
}

TEST_F(Draw2DTest, ThePulseScrollsWithTheContent) {
  Make(660, 100);
  Move(Centre(1, 2));
  ASSERT_EQ(Pixel(Centre(1, 2)), kHighlight);
  // Scrolling shifts the overlay by the same 10 pixels, so the highlight stays on its node.
  ScrollTo(10);
  CPoint moved = Centre(1, 2);
  moved.y -= 10;
  EXPECT_EQ(Pixel(moved), kHighlight);
  EXPECT_EQ(m_view.GetOverlay().pixelColor(moved.x, moved.y), ToQColor(kHighlight));
  // The strip scrolled into view holds no pulse.
  EXPECT_EQ(m_view.GetOverlay().pixelColor(200, m_view.GetClientRect().bottom - 5).alpha(), 0);
}

}  // namespace
}  // namespace synaptra

#include "draw2d_test.moc"
