/*
 * Checks the tree chart through recorded draw calls and rendered pixels: the scaled boxes of both
 * modes, the cells and outline of a Detail box, edge pens, branch labels, leaf numbers, node
 * colours, the scroll rules, hover, hit testing and extreme positions. Each test builds a tree
 * with BuildTree and shows it through the fixture's Show, which calls Init, Create and Refresh in
 * the order the chart needs. It then either records what OnDraw draws into a clipped part of the
 * client area, or renders the window and reads pixels. Hover notes reach a HoverCounter parent,
 * whose count rises only once posted events are processed.
 */
#include "dendrix/treechart.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <memory>

#include "core/models/tcontour.h"
#include "core/models/tedge.h"
#include "core/models/tnode.h"
#include "gui/platform/qtgeometry.h"
#include "testing/chartrecording.h"
#include "testing/mouseinput.h"
#include "testing/recordingpainter.h"
#include "testing/treebuilder.h"

namespace dendrix {
namespace {

using testing_support::BuildTree;
using testing_support::DrawnItem;
using testing_support::DrawProbe;
using testing_support::RecordingPaintDevice;

// The chart's parent, counting the hover notes it is posted.
class HoverCounter : public QWidget {
  Q_OBJECT

 public:
  // Q_INVOKABLE so that a call made by name through Qt's meta-object system can reach it; each
  // call counts one note.
  Q_INVOKABLE void OnNodeHover() { ++m_nNotes; }
  int m_nNotes = 0;
};

// A tree of 15 nodes in four levels: leaves at positions 0 to 7, the root at
// 3.5. Its widest position is set to 6, the tree of the worked example, whose
// node 4 stands at 2.5 on level 2.
std::unique_ptr<CTContour> ExampleTree() {
  auto pTree = BuildTree(15, 2);
  // Sets the widest position used for scaling. In Detail, 6 x 80 + 75 + 20 gives 575 pixels; in
  // Mini, 6 x 15 + 8 + 20 gives 118.
  pTree->m_fMaxX = 6.0f;
  return pTree;
}

class TreeChartTest : public testing::Test {
 protected:
  // Init must come before Create. Showing again on the same chart lays it out anew, and Create
  // places the existing window and gives it its bars anew.
  void Show(CTContour* pTree, int nMode, int nWidth = 600, int nHeight = 400) {
    m_chart.Init(nWidth, nHeight, pTree, nMode);
    m_chart.Create(CRect(0, 0, nWidth, nHeight), &m_parent, 455);
    m_chart.Refresh(true, true);
  }
  // What the chart draws into the part of its client area.
  std::vector<DrawnItem> Record(const CRect& rcPart) {
    // OnDraw is given the whole client rect while the painter clips to the part, so a test sees
    // what a repaint of just that part draws.
    RecordingPaintDevice device(m_chart.width(), m_chart.height());
    QPainter painter(&device);
    painter.setClipRect(ToQRect(rcPart));
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(Qt::white);
    m_chart.OnDraw(painter, m_chart.GetClientRect());
    painter.end();
    return device.GetItems();
  }
  std::vector<DrawnItem> RecordAll() { return Record(m_chart.GetClientRect()); }
  // The texts drawn, less those clipped away whole.
  static std::vector<DrawnItem> Texts(const std::vector<DrawnItem>& items) {
    std::vector<DrawnItem> texts;
    std::copy_if(items.begin(), items.end(), std::back_inserter(texts), [](const DrawnItem& item) {
      return item.kind == DrawnItem::Text && !item.rect.isEmpty();
    });
    return texts;
  }
  void MoveMouse(CPoint point) { testing_support::SendMouseMove(m_chart, ToQPoint(point)); }
  // Render paints the whole window afresh on every call, so a change made to the tree or to an
  // option shows at the next read.
  COLORREF PixelAt(CPoint point) {
    return FromQColor(m_chart.Render().pixelColor(ToQPoint(point)));
  }
  CRect ViewRect(int nNode) const { return m_chart.GetNodeViewRect(nNode); }

  // Declared before the chart, so it is built first and destroyed last, outliving its child.
  HoverCounter m_parent;
  // The probe lets the test call OnDraw, Render, Scroll and read the scroll bar state.
  DrawProbe<CTreeChart> m_chart;
};

TEST_F(TreeChartTest, BoxesFollowTheWorkedExampleInBothModes) {
  const auto pTree = ExampleTree();
  // Node 4 is the worked example: in Detail its left edge is 2.5 x 80 + 4 = 204, plus any centring
  // shift; level 2 puts its top at 2 x 50 = 100.
  ASSERT_FLOAT_EQ(pTree->GetNode(4)->m_fRelPos, 2.5f);
  ASSERT_EQ(pTree->GetNode(4)->m_nLevel, 2);
  const struct {
    int nMode;
    int nWidth;
    int nHeight;
    CRect rcNode4;
    CSize content;
    bool bHorzBar;
    bool bVertBar;
  } cases[] = {
      // 575 wide, centred by (600 - 575) / 2 = 12; 210 high.
      {CTreeChart::kDetail, 600, 400, CRect(216, 100, 291, 120), CSize(600, 400), false, false},
      // 6 x 15 + 8 + 20 = 118 wide, centred by 241.
      {CTreeChart::kMini, 600, 400, CRect(282, 40, 290, 48), CSize(600, 400), false, false},
      // Wider and higher than the window: nothing moves.
      {CTreeChart::kDetail, 300, 100, CRect(204, 100, 279, 120), CSize(575, 210), true, true},
  };
  for (const auto& c : cases) {
    // Gives 1600, 600 and 1300 for the three cases, since kMini is 0 and kDetail is 1.
    SCOPED_TRACE(c.nMode * 1000 + c.nWidth);
    Show(pTree.get(), c.nMode, c.nWidth, c.nHeight);
    EXPECT_EQ(m_chart.GetNodeRect(4), c.rcNode4);
    EXPECT_EQ(m_chart.GetContentSize(), c.content);
    EXPECT_EQ(m_chart.HasScrollBar(Qt::Horizontal), c.bHorzBar);
    EXPECT_EQ(m_chart.HasScrollBar(Qt::Vertical), c.bVertBar);
  }
}

TEST_F(TreeChartTest, ADetailBoxHoldsItsTextsInTheirCellsAndItsOutline) {
  const auto pTree = ExampleTree();
  Show(pTree.get(), CTreeChart::kDetail);
  for (const auto setter :
       {&CTreeChart::SetShowGain, &CTreeChart::SetShowItems, &CTreeChart::SetShowErrors}) {
    (m_chart.*setter)(1);
  }
  m_chart.SetShowName(1);
  // Keeps branch labels out, so the only texts recorded are the box's own cells.
  m_chart.SetShowPathName(0);
  // Node 2: a threshold test on "humidity" at 5.5 on level 1, 55 items.
  const CTNode& node = *pTree->GetNode(2);
  ASSERT_EQ(node.m_nType, 2);
  const CRect rcBox = m_chart.GetNodeRect(2);
  // Node 2 stands at 5.5: 5.5 x 80 + 4 + 12 = 456, with a box 75 wide and 20 high, and level 1
  // puts its top at 50.
  ASSERT_EQ(rcBox, CRect(456, 50, 531, 70));
  const std::vector<DrawnItem> items = Record(rcBox);

  const struct {
    QString text;
    CRect rcCell;
    COLORREF color;
  } cells[] = {
      {QStringLiteral("humidity"), CRect(456, 50, 493, 60), RGB(0, 0, 0)},
      {QStringLiteral("G0.12"), CRect(493, 50, 531, 60), RGB(50, 150, 50)},
      {QStringLiteral("I55.00"), CRect(456, 60, 493, 70), RGB(50, 50, 150)},
      {QStringLiteral("E") + QString::number(node.m_fErrors, 'f', 2), CRect(493, 60, 531, 70),
       RGB(150, 50, 50)},
  };
  std::vector<DrawnItem> texts = Texts(items);
  for (const auto& cell : cells) {
    SCOPED_TRACE(cell.text.toStdString());
    const auto found = std::find_if(texts.begin(), texts.end(), [&](const DrawnItem& item) {
      return FromQRect(item.rect) == cell.rcCell;
    });
    ASSERT_NE(found, texts.end());
    // The name may be cut with an ellipsis to fit its 37 pixels.
    EXPECT_TRUE(cell.text.startsWith(found->text.chopped(found->text.endsWith(QChar(0x2026)))))
        << found->text.toStdString();
    EXPECT_EQ(FromQColor(found->pen), cell.color);
  }
  // The outline is a closed five-point polyline running through the box's right and bottom
  // coordinates. It takes the threshold colour of node type 2, and pen width 0 is Qt's cosmetic
  // pen.
  const auto outline = std::find_if(items.begin(), items.end(), [](const DrawnItem& item) {
    return item.kind == DrawnItem::Polyline;
  });
  ASSERT_NE(outline, items.end());
  EXPECT_EQ(outline->points, QPolygon({{456, 50}, {531, 50}, {531, 70}, {456, 70}, {456, 50}}));
  EXPECT_EQ(FromQColor(outline->pen), RGB(0, 0, 255));
  EXPECT_EQ(outline->nPenWidth, 0);
}

// One text fills the whole box, two split it into full-width rows, and three put the first text on
// the top row and split the bottom row. Texts take cells in the order name, gain, items, errors.
TEST_F(TreeChartTest, CellsSplitTheBoxByTheNumberOfTexts) {
  const auto pTree = ExampleTree();
  Show(pTree.get(), CTreeChart::kDetail);
  m_chart.SetShowPathName(0);
  const CRect rcBox(456, 50, 531, 70);
  const struct {
    int bName, bGain, bItems, bErrors;
    std::vector<CRect> cells;
  } cases[] = {
      {0, 0, 0, 0, {}},
      {0, 1, 0, 0, {rcBox}},
      {1, 0, 0, 1, {CRect(456, 50, 531, 60), CRect(456, 60, 531, 70)}},
      {1, 1, 1, 0, {CRect(456, 50, 531, 60), CRect(456, 60, 493, 70), CRect(493, 60, 531, 70)}},
  };
  for (const auto& c : cases) {
    m_chart.SetShowName(c.bName);
    m_chart.SetShowGain(c.bGain);
    m_chart.SetShowItems(c.bItems);
    m_chart.SetShowErrors(c.bErrors);
    std::vector<CRect> cells;
    for (const DrawnItem& text : Texts(Record(rcBox))) {
      cells.push_back(FromQRect(text.rect));
    }
    EXPECT_EQ(cells, c.cells) << c.bName << c.bGain << c.bItems << c.bErrors;
  }
  // A leaf's gain cell holds a blank.
  m_chart.SetShowName(0);
  m_chart.SetShowGain(1);
  m_chart.SetShowItems(0);
  m_chart.SetShowErrors(0);
  // Node 7 is the first leaf of the 15-node tree. Its gain cell still takes a cell and the gain
  // colour, but holds a single blank.
  const std::vector<DrawnItem> leafTexts = Texts(Record(m_chart.GetNodeRect(7)));
  ASSERT_EQ(leafTexts.size(), 1u);
  EXPECT_EQ(leafTexts[0].text, QStringLiteral(" "));
  EXPECT_EQ(FromQColor(leafTexts[0].pen), RGB(50, 150, 50));
}

TEST_F(TreeChartTest, EdgesRunFromParentToChildInThePathPens) {
  const auto pTree = ExampleTree();
  // Root (3.5) to node 1 (1.5): ordinary; root to node 2: the main path;
  // node 1 to node 4 (25 items against 21): the heaviest branch off it.
  ASSERT_EQ(pTree->GetEdge(0)->m_nMark, CTEdge::kOrdinary);
  ASSERT_EQ(pTree->GetEdge(1)->m_nMark, CTEdge::kMainPath);
  ASSERT_EQ(pTree->GetEdge(3)->m_nMark, CTEdge::kHeaviestOffMainPath);
  Show(pTree.get(), CTreeChart::kDetail);
  const auto lines = [this] {
    std::vector<DrawnItem> found;
    for (const DrawnItem& item : RecordAll()) {
      if (item.kind == DrawnItem::Line) {
        found.push_back(item);
      }
    }
    return found;
  };
  // Without either option every edge is grey at width 0. The main-path option draws the main path
  // black at width 2. The all-paths option also blackens the heaviest branch off it, always at
  // width 0.
  const struct {
    int bMainPath, bAllPaths;
    COLORREF crEdge0, crEdge1, crEdge3;
    int nWidth1;
  } cases[] = {
      {0, 0, RGB(200, 200, 200), RGB(200, 200, 200), RGB(200, 200, 200), 0},
      {1, 0, RGB(200, 200, 200), RGB(0, 0, 0), RGB(200, 200, 200), 2},
      {0, 1, RGB(200, 200, 200), RGB(0, 0, 0), RGB(0, 0, 0), 0},
      {1, 1, RGB(200, 200, 200), RGB(0, 0, 0), RGB(0, 0, 0), 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bMainPath * 10 + c.bAllPaths);
    m_chart.SetShowMainPath(c.bMainPath);
    m_chart.SetShowAllPaths(c.bAllPaths);
    const std::vector<DrawnItem> drawn = lines();
    // One line per parent-child edge: 15 nodes give 14.
    ASSERT_EQ(drawn.size(), 14u);
    // x = position x 80 + 37 + 4 + 12; the parent's end under its box, the
    // child's on top of its box.
    EXPECT_EQ(drawn[0].points, QPolygon({{333, 20}, {173, 50}}));
    EXPECT_EQ(FromQColor(drawn[0].pen), c.crEdge0);
    EXPECT_EQ(FromQColor(drawn[1].pen), c.crEdge1);
    EXPECT_EQ(drawn[1].nPenWidth, c.nWidth1);
    EXPECT_EQ(FromQColor(drawn[3].pen), c.crEdge3);
    EXPECT_EQ(drawn[3].nPenWidth, 0);
  }
}

TEST_F(TreeChartTest, BranchLabelsStandInABandOverTheChildInDetailModeOnly) {
  const auto pTree = ExampleTree();
  Show(pTree.get(), CTreeChart::kDetail);
  m_chart.SetShowName(0);
  m_chart.SetShowPathName(1);
  std::vector<DrawnItem> texts = Texts(RecordAll());
  // With every cell text off, each of the 14 edges yields exactly one label.
  ASSERT_EQ(texts.size(), 14u);
  EXPECT_EQ(texts[0].text, QStringLiteral(" = value0"));
  // The label of the root's first branch fills the 10 pixels above node 1's box (top 50), from the
  // box's left at 136 to 210.
  EXPECT_EQ(FromQRect(texts[0].rect), CRect(136, 40, 210, 50));
  EXPECT_EQ(FromQColor(texts[0].pen), RGB(0, 100, 100));

  Show(pTree.get(), CTreeChart::kMini);
  // Mini draws no branch labels even with the path-name option still on; every cell option here is
  // off.
  EXPECT_TRUE(Texts(RecordAll()).empty());
}

TEST_F(TreeChartTest, LeafNumbersCountEveryLeafInNodeOrderWhateverIsPainted) {
  const auto pTree = BuildTree(40, 3);
  // A window of 120 x 100 is far smaller than a 40-node drawing, so most nodes lie outside it.
  Show(pTree.get(), CTreeChart::kMini, 120, 100);
  m_chart.SetShowLeafNo(1);
  int nLeaves = 0;
  for (int i = 0; i < pTree->GetNodeCount(); ++i) {
    EXPECT_EQ(m_chart.GetLeafNumber(i),
              pTree->GetNode(i)->m_nType == CTNode::kLeaf ? nLeaves++ : -1);
  }
  // Paint only the last leaf's box and the band under it.
  const int nLast = pTree->GetNodeCount() - 1;
  // The leaf number is drawn in a band under the box, so the part is extended 8 pixels down.
  CRect rcPart = ViewRect(nLast);
  rcPart.bottom += 8;
  std::vector<QString> numbers;
  for (const DrawnItem& text : Texts(Record(rcPart))) {
    numbers.push_back(text.text);
  }
  EXPECT_NE(
      std::find(numbers.begin(), numbers.end(), QString::number(m_chart.GetLeafNumber(nLast))),
      numbers.end());
  // Leaf 0 lies outside the part. Had numbering counted only the leaves painted, the single leaf
  // drawn here would show 0.
  EXPECT_EQ(std::find(numbers.begin(), numbers.end(), QStringLiteral("0")), numbers.end());
}

TEST_F(TreeChartTest, NodesTakeTheColourOfTheirTypeOrClassShare) {
  auto pTree = BuildTree(4, 3);  // a root over three leaves
  CTNode& leaf = *pTree->GetNode(1);
  Show(pTree.get(), CTreeChart::kMini);
  const auto fill = [&](int nNode) {
    const CRect rect = ViewRect(nNode);
    // Samples inside the 8 x 8 Mini square, clear of its edge.
    return PixelAt(CPoint(rect.left + 3, rect.top + 3));
  };
  // The root's default type takes the discrete colour, type 2 the threshold colour, and an unknown
  // type 7 comes out white.
  EXPECT_EQ(fill(0), RGB(0, 170, 255));
  EXPECT_EQ(fill(1), RGB(255, 0, 0));
  pTree->GetNode(0)->m_nType = 2;
  EXPECT_EQ(fill(0), RGB(0, 0, 255));
  pTree->GetNode(0)->m_nType = 7;
  EXPECT_EQ(fill(0), RGB(255, 255, 255));

  m_chart.SetSelectedClass(1);
  const struct {
    float fItems;
    float fCases;
    COLORREF color;
  } shares[] = {
      {8, 6.5f, RGB(255, 0, 0)},  {8, 6, RGB(255, 0, 255)},   {8, 4.5f, RGB(255, 0, 255)},
      {8, 4, RGB(255, 150, 255)}, {8, 2, RGB(255, 220, 255)}, {0, 0, RGB(255, 220, 255)},
  };
  for (const auto& share : shares) {
    leaf.m_fItems = share.fItems;
    leaf.m_pfClassDist[1] = share.fCases;
    EXPECT_EQ(fill(1), share.color) << share.fCases << " of " << share.fItems;
  }
  // A class below 0 restores the colours by type.
  m_chart.SetSelectedClass(-1);
  EXPECT_EQ(fill(1), RGB(255, 0, 0));
}

TEST_F(TreeChartTest, ScrollingFollowsTheRulesFromTheCentredRoot) {
  const auto pTree = BuildTree(40, 3);
  Show(pTree.get(), CTreeChart::kDetail, 300, 100);
  const CSize content = m_chart.GetContentSize();
  ASSERT_GT(content.cx, 600);
  // Content between 201 and 300 high makes the last vertical position lie between 101 and 200, so
  // a second PageDown clamps and a second PageUp reaches 0.
  ASSERT_GT(content.cy, 201);
  ASSERT_LT(content.cy, 300);
  // Refresh scrolled the root box to the middle: its left minus (300 - 75) / 2 = 112.
  const int nCentred = m_chart.GetNodeRect(0).left - (300 - 75) / 2;
  EXPECT_EQ(m_chart.GetScrollPosition(), CPoint(nCentred, 0));
  const int nLastX = content.cx - 300;
  const int nLastY = content.cy - 100;
  const struct {
    Qt::Orientation orientation;
    ScrollCode code;
    int nThumb;
    CPoint after;
  } steps[] = {
      {Qt::Horizontal, ScrollCode::LineRight, 0, {nCentred + 1, 0}},
      {Qt::Horizontal, ScrollCode::LineLeft, 0, {nCentred, 0}},
      {Qt::Horizontal, ScrollCode::ThumbTrack, 50, {50, 0}},
      {Qt::Horizontal, ScrollCode::ThumbPosition, 80, {50, 0}},
      {Qt::Horizontal, ScrollCode::EndScroll, 0, {50, 0}},
      {Qt::Horizontal, ScrollCode::Right, 0, {50, 0}},
      {Qt::Horizontal, ScrollCode::PageLeft, 0, {0, 0}},
      {Qt::Horizontal, ScrollCode::LineLeft, 0, {0, 0}},
      {Qt::Horizontal, ScrollCode::PageRight, 0, {std::min(300, nLastX), 0}},
      {Qt::Horizontal, ScrollCode::ThumbTrack, nLastX + 40, {nLastX, 0}},
      {Qt::Vertical, ScrollCode::LineDown, 0, {nLastX, 1}},
      {Qt::Vertical, ScrollCode::PageDown, 0, {nLastX, 101}},
      {Qt::Vertical, ScrollCode::PageDown, 0, {nLastX, nLastY}},
      {Qt::Vertical, ScrollCode::LineDown, 0, {nLastX, nLastY}},
      {Qt::Vertical, ScrollCode::PageUp, 0, {nLastX, nLastY - 100}},
      {Qt::Vertical, ScrollCode::PageUp, 0, {nLastX, 0}},
  };
  for (const auto& step : steps) {
    m_chart.Scroll(step.orientation, step.code, step.nThumb);
    EXPECT_EQ(m_chart.GetScrollPosition(), step.after) << static_cast<int>(step.code);
    const Qt::Orientation orientation = step.orientation;
    // The bar's position must always match the chart's own scroll position.
    EXPECT_EQ(m_chart.GetScrollInfo(orientation).nPos,
              orientation == Qt::Horizontal ? step.after.x : step.after.y);
  }
  // A new layout starts at the start again.
  Show(pTree.get(), CTreeChart::kMini, 300, 100);
  EXPECT_EQ(m_chart.GetScrollPosition().y, 0);
}

TEST_F(TreeChartTest, HoverHighlightsTheNodeAndPostsOneNotePerMove) {
  const auto pTree = ExampleTree();
  Show(pTree.get(), CTreeChart::kDetail);
  const CRect rcNode = ViewRect(4);
  const CPoint outline(rcNode.left, rcNode.top + 5);
  // Node 4 has the default, discrete type, so its outline on the left edge shows the discrete
  // colour before any hover.
  ASSERT_EQ(PixelAt(outline), RGB(0, 170, 255));

  MoveMouse(CPoint(rcNode.left + 10, rcNode.top + 10));
  EXPECT_TRUE(m_chart.m_bHover);
  EXPECT_EQ(m_chart.m_pHoverNode, pTree->GetNode(4));
  EXPECT_EQ(m_chart.cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(PixelAt(outline), RGB(0, 255, 0));
  // The note is posted, so it arrives only once the event loop runs.
  EXPECT_EQ(m_parent.m_nNotes, 0) << "posted, not sent";
  QCoreApplication::processEvents();
  EXPECT_EQ(m_parent.m_nNotes, 1);

  // This point lies below the 210-pixel drawing, on no node.
  MoveMouse(CPoint(2, 390));
  EXPECT_FALSE(m_chart.m_bHover);
  EXPECT_EQ(m_chart.m_pHoverNode, pTree->GetNode(4)) << "the last node stays";
  EXPECT_EQ(PixelAt(outline), RGB(0, 170, 255));
  EXPECT_NE(m_chart.cursor().shape(), Qt::PointingHandCursor);
  QCoreApplication::processEvents();
  EXPECT_EQ(m_parent.m_nNotes, 2);

  // A full paint shows no hover colour.
  MoveMouse(CPoint(rcNode.left + 1, rcNode.top + 1));
  // A full paint drops the hover colour even while the mouse stays over the node.
  m_chart.Refresh(true, false);
  EXPECT_EQ(PixelAt(outline), RGB(0, 170, 255));
}

TEST_F(TreeChartTest, OfTwoOverlappingBoxesTheLaterNodeIsHit) {
  const auto pTree = ExampleTree();
  // Node 6 moves to 20 pixels right of node 5 on the same level, so their 75-pixel boxes overlap.
  pTree->GetNode(6)->m_fRelPos = pTree->GetNode(5)->m_fRelPos + 0.25f;
  Show(pTree.get(), CTreeChart::kDetail);
  const CRect rc5 = m_chart.GetNodeRect(5);
  const CRect rc6 = m_chart.GetNodeRect(6);
  ASSERT_LT(rc6.left, rc5.right);
  // Node 6's top-left lies in both boxes, so the larger index wins; node 5's top-left lies only in
  // its own box.
  EXPECT_EQ(m_chart.HitTest(CPoint(rc6.left, rc6.top)), 6);
  EXPECT_EQ(m_chart.HitTest(CPoint(rc5.left, rc5.top)), 5);
  EXPECT_EQ(m_chart.HitTest(CPoint(rc6.right, rc6.top)), -1) << "the right edge lies outside";
  EXPECT_EQ(m_chart.HitTest(CPoint(rc5.left, rc5.bottom)), -1) << "the bottom edge lies outside";
}

TEST_F(TreeChartTest, HostilePositionsNeverOverflowAPixel) {
  const auto pTree = ExampleTree();
  // Extreme bounds, an extreme position and an extreme edge level. The test expects nothing more
  // than that layout, a render and a mouse move finish in both modes.
  pTree->m_fMinX = -3e38f;
  pTree->m_fMaxX = 3e38f;
  pTree->GetNode(3)->m_fRelPos = 3e38f;
  pTree->GetEdge(2)->m_nLevel = 2147483647;
  for (const int nMode : {CTreeChart::kMini, CTreeChart::kDetail}) {
    Show(pTree.get(), nMode);
    m_chart.Render();
    MoveMouse(CPoint(5, 5));
  }
}

}  // namespace
}  // namespace dendrix

#include "treechart_test.moc"
