/*
 * Tests drive a shown CNDDlg over a five-input weather network. They find controls by ID and menu
 * actions by the object name CreateMenu gives them, and send mouse moves to node centres computed
 * with CDraw2D::NodeBox. Modal sessions run through a script that acts inside the dialog's event
 * loop, so closing and Escape can be checked with the animation running. A last test hovers every
 * input, the first hidden and every output node of two networks with long names, and expects no
 * label text to be cut.
 */
#include "synaptra/nddlg.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <string>
#include <utility>

#include "core/models/nndata.h"
#include "gui/platform/controls.h"
#include "gui/platform/qtgeometry.h"
#include "testing/cuttexts.h"
#include "testing/databuilder.h"
#include "testing/datasets.h"
#include "testing/largedata.h"
#include "testing/modalscript.h"
#include "testing/networkbuilder.h"
#include "testing/trainedmodels.h"

namespace synaptra {
namespace {

// A network over a two-valued and a four-valued attribute: 1 + 4 inputs.
std::unique_ptr<CNNData> WeatherNetwork() {
  // A single training row is enough, since the tests read only names and counts from the schema.
  const auto pSchema =
      testing_support::MakeData({"yes", "no"},
                                {{"windy", ATT_DISCRETE, {"TRUE", "FALSE"}},
                                 {"sky", ATT_DISCRETE, {"sunny", "cloudy", "rainy", "foggy"}}},
                                {{"TRUE", "sunny", "yes"}});
  // Node 1 is windy (two values), nodes 2 to 5 are sky's four values. Each weight is from minus
  // to, so from node 3 to node 1 it is 2.
  return testing_support::MakeNetwork(*pSchema, 5,
                                      [](auto, int nFrom, int nTo) { return nFrom - nTo; });
}

class NDDlgTest : public testing::Test {
 protected:
  // The network is set before any test shows the dialog, as ShowView requires.
  NDDlgTest() : m_pNetwork(WeatherNetwork()) { m_dlg.SetData(m_pNetwork.get()); }

  std::string Text(int nID) const { return GetControlText(FindControl(&m_dlg, nID)); }
  QAction* Command(int nID) const { return m_dlg.findChild<QAction*>(QString::number(nID)); }
  // Moves the mouse over node n (1-based) of a layer of the view.
  void Hover(int nLayer, int n) {
    // NodeBox counts nodes from 0, so n - 1. The centre is used as a widget position with no
    // scroll offset, which holds while the view is unscrolled.
    const CPoint centre = CDraw2D::NodeBox(nLayer, n - 1).CenterPoint();
    HoverAt(QPointF(centre.x, centre.y));
  }
  void HoverAt(const QPointF& pos) {
    CDraw2D& view = m_dlg.GetView();
    // No button is held, so the view treats the event as a plain hover.
    QMouseEvent event(QEvent::MouseMove, pos, view.mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    // sendEvent delivers the event at once, and the tests read the panel right after it.
    QApplication::sendEvent(&view, &event);
  }

  std::unique_ptr<CNNData> m_pNetwork;
  // m_dlg is declared after the network, so it is destroyed first, while the network it points to
  // still exists.
  CNDDlg m_dlg;
};

TEST_F(NDDlgTest, ShowsTheViewInTheFrameWithTheRestingControlsHidden) {
  m_dlg.show();
  EXPECT_EQ(m_dlg.windowTitle(), "NEURAL NETWORK");
  EXPECT_FALSE(m_dlg.windowIcon().isNull());
  // The pixel size follows kFontHeight, -11.
  EXPECT_EQ(m_dlg.font().pixelSize(), 11);
  EXPECT_EQ(m_dlg.GetViewState(), CNDDlg::viewShown);
  const QWidget* pView = FindControl(&m_dlg, 101);
  ASSERT_EQ(pView, &m_dlg.GetView());
  EXPECT_TRUE(pView->isVisible());
  const QRect frame = FindControl(&m_dlg, 51022)->geometry();
  // The view sits one pixel inside the frame on every side.
  EXPECT_EQ(pView->geometry(), frame.adjusted(1, 1, -1, -1));
  for (const int nID : {51017, 51018, 51027, 51028, 51021, 51023, 51111}) {
    const QWidget* pControl = FindControl(&m_dlg, nID);
    ASSERT_NE(pControl, nullptr) << nID;
    EXPECT_TRUE(pControl->isHidden()) << nID;
  }
  // These stay disabled as well as hidden; the 2D button and the two check boxes are enabled while
  // the view shows.
  for (const int nID : {51018, 51021, 51023, 51111}) {
    EXPECT_FALSE(FindControl(&m_dlg, nID)->isEnabled()) << nID;
  }
  for (const int nID : {5146, 5147}) {
    ASSERT_NE(Command(nID), nullptr);
    EXPECT_TRUE(Command(nID)->isCheckable());
    EXPECT_FALSE(Command(nID)->isChecked());
  }
  EXPECT_FALSE(m_dlg.GetView().IsShowingNames());
  EXPECT_FALSE(m_dlg.GetView().IsShowingWeights());
}

TEST_F(NDDlgTest, PanelDescribesTheNodeUnderTheMouse) {
  m_dlg.show();
  const struct {
    int nLayer;
    int nNode;
    const char* pszNode;
    const char* pszName;
    const char* pszValue;
    const char* pszType;
  } cases[] = {
      {1, 3, "Input Node", "sky", "cloudy", "Attribute"},
      {1, 1, "Input Node", "windy", "TRUE/FALSE", "Attribute"},
      {2, 3, "Hidden Node", "Hidden No.3", "", ""},
      {3, 2, "Output Node", "no", "", "Class"},
      {0, 0, "", "", "", ""},
  };
  for (const auto& c : cases) {
    if (c.nLayer == 0) {
      // A point on no node: all four fields empty.
      HoverAt(QPointF(200, 50));
    } else {
      Hover(c.nLayer, c.nNode);
    }
    EXPECT_EQ(Text(51025), c.pszNode);
    EXPECT_EQ(Text(51031), c.pszName);
    EXPECT_EQ(Text(51032), c.pszValue);
    EXPECT_EQ(Text(51035), c.pszType);
  }
}

TEST_F(NDDlgTest, DisplayMenuSwitchesTheLabelsWithACheckMark) {
  m_dlg.show();
  CDraw2D& view = m_dlg.GetView();
  Command(5146)->trigger();
  EXPECT_TRUE(Command(5146)->isChecked());
  EXPECT_TRUE(view.IsShowingNames());
  Command(5146)->trigger();
  EXPECT_FALSE(Command(5146)->isChecked());
  EXPECT_FALSE(view.IsShowingNames());

  // Calling OnCommand with the menu ID does what triggering the action does, and reports it
  // handled.
  EXPECT_TRUE(m_dlg.OnCommand(5147));
  EXPECT_TRUE(Command(5147)->isChecked());
  EXPECT_TRUE(view.IsShowingWeights());

  // The hidden check boxes switch them too, leaving the menu alone.
  EXPECT_TRUE(m_dlg.OnCommand(51028));
  EXPECT_TRUE(view.IsShowingNames());
  EXPECT_FALSE(Command(5146)->isChecked());
  // This turns the weights off while the menu keeps its check, so the two now disagree.
  EXPECT_TRUE(m_dlg.OnCommand(51027));
  EXPECT_FALSE(view.IsShowingWeights());
  EXPECT_TRUE(Command(5147)->isChecked());
}

TEST_F(NDDlgTest, ThreeDimensionalCommandLeavesTheFrameEmptyUntilTwoDimensional) {
  m_dlg.show();
  CDraw2D& view = m_dlg.GetView();
  Hover(1, 1);
  // A double-click on a hovered node puts the view in focus mode; the 2D command later resets it
  // to overview.
  QTest::mouseDClick(&view, Qt::LeftButton, Qt::NoModifier, QPoint(100, 30));
  ASSERT_EQ(view.GetMode(), CDraw2D::modeFocus);

  EXPECT_TRUE(m_dlg.OnCommand(51018));
  EXPECT_EQ(m_dlg.GetViewState(), CNDDlg::view3D);
  EXPECT_TRUE(view.isHidden());
  EXPECT_FALSE(FindControl(&m_dlg, 51027)->isEnabled());
  EXPECT_FALSE(FindControl(&m_dlg, 51028)->isEnabled());
  EXPECT_TRUE(FindControl<QPushButton>(&m_dlg, 51018)->isDown());
  EXPECT_FALSE(FindControl<QPushButton>(&m_dlg, 51017)->isDown());

  EXPECT_TRUE(m_dlg.OnCommand(51017));
  EXPECT_EQ(m_dlg.GetViewState(), CNDDlg::viewShown);
  EXPECT_TRUE(view.isVisible());
  EXPECT_EQ(view.GetMode(), CDraw2D::modeOverview);
  EXPECT_TRUE(FindControl(&m_dlg, 51027)->isEnabled());
  EXPECT_TRUE(FindControl<QPushButton>(&m_dlg, 51017)->isDown());
  EXPECT_FALSE(FindControl<QPushButton>(&m_dlg, 51018)->isDown());
}

TEST_F(NDDlgTest, RestingCommandsDoNothing) {
  m_dlg.show();
  for (const int nID : {57601, 57603, 51022}) {
    EXPECT_TRUE(m_dlg.OnCommand(nID)) << nID;
  }
  // About has no handler: OnCommand returns false, and triggering it leaves the dialog open and
  // the view shown.
  EXPECT_FALSE(m_dlg.OnCommand(52774));
  Command(52774)->trigger();
  EXPECT_TRUE(m_dlg.isVisible());
  EXPECT_EQ(m_dlg.GetViewState(), CNDDlg::viewShown);
}

TEST_F(NDDlgTest, CloseAndEscapeEndTheDialogWithTheAnimationStopped) {
  const struct {
    const char* pszHow;
    int nHovered;
    std::function<void(QDialog&)> end;
    int nResult;
  } cases[] = {
      {"close", 1, [this](QDialog&) { Command(5148)->trigger(); }, 0},
      {"escape", 2, [](QDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); },
       QDialog::Rejected},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszHow);
    bool bAnimated = false;
    // The script runs inside the modal loop. Hovering a hidden node starts the view's timer, which
    // is recorded before the dialog ends.
    const testing_support::ModalScriptScope script([&](QDialog& dialog) {
      Hover(2, c.nHovered);
      bAnimated = m_dlg.GetView().IsTimerActive();
      c.end(dialog);
    });
    EXPECT_EQ(m_dlg.DoModal(), c.nResult);
    EXPECT_TRUE(bAnimated);
    // After DoModal returns, done has stopped both the timer and the animation.
    EXPECT_FALSE(m_dlg.GetView().IsTimerActive());
    EXPECT_FALSE(m_dlg.GetView().IsAnimating());
  }
}

// No label of the dialog shows a text cut short, whichever node is under the
// mouse: a network learned from credit-g, and one of seven long class names
// over long attribute and value names.
TEST(NDDlgTextsTest, ShowWholeOrEndInAnEllipsis) {
  const auto credit = testing_support::SplitSample("credit-g", 3);
  auto attributes = testing_support::LongValueAttributes();
  attributes.push_back({"foreign_worker_with_a_long_attribute_name", ATT_DISCRETE, {"yes", "no"}});
  attributes.push_back({"credit_history",
                        ATT_DISCRETE,
                        {"no credits/all paid", "critical/other existing credit", "all paid"}});
  const auto pSchema = testing_support::MakeData(testing_support::SevenClasses(), attributes, {});
  int nInputs = 0;
  for (const auto& attribute : attributes) {
    // The same count NodesOfAttribute makes: one node per value above two values, otherwise one.
    nInputs += attribute.values.size() > 2 ? static_cast<int>(attribute.values.size()) : 1;
  }
  const struct {
    const char* pszNetwork;
    std::unique_ptr<CNNData> pNet;
  } networks[] = {
      {"credit-g", testing_support::LearnNetwork(*credit.train, *credit.test)},
      {"seven long classes",
       testing_support::MakeNetwork(*pSchema, nInputs, [](auto, int, int) { return -1.5; })},
  };
  for (const auto& network : networks) {
    // A fresh dialog for each network, with its data set before showing.
    CNDDlg dlg;
    dlg.SetData(network.pNet.get());
    dlg.show();
    CDraw2D& view = dlg.GetView();
    const int nOutputs = network.pNet->m_nOutputs;
    for (const auto& [nLayer, nNodes] :
         {std::pair(1, network.pNet->m_nInputs), std::pair(2, 1), std::pair(3, nOutputs)}) {
      for (int n = 1; n <= nNodes; ++n) {
        SCOPED_TRACE(testing::Message()
                     << network.pszNetwork << ", layer " << nLayer << ", node " << n);
        // The node scrolled into the view, and the mouse over it.
        view.Scroll(Qt::Vertical, ScrollCode::ThumbTrack, 40 * (n - 1));
        const CPoint centre = CDraw2D::NodeBox(nLayer, n - 1).CenterPoint();
        const QPointF pos(centre.x, centre.y - view.GetScrollY());
        QMouseEvent event(QEvent::MouseMove, pos, view.mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(&view, &event);
        // ASSERT, so the text check only runs with a node under the mouse.
        ASSERT_EQ(view.GetHoverState(), CDraw2D::hoverNode);
        EXPECT_THAT(testing_support::CutTexts(dlg), testing::IsEmpty());
      }
    }
  }
}

}  // namespace
}  // namespace synaptra
