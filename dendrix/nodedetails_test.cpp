/*
 * Opens Node Details sheets on a weather tree that has gains, owned by a test window and kept in a
 * list of kNodeDetailsPageKinds kinds, and reads the pages' controls back by ID. Open shows the
 * gain page so that it sets itself up. Gains reads the texts of controls 5019 to 5028, which the
 * expectations show are five names followed by five values. The tests check the sheet's window and
 * tabs, chart placement and lazy setup, the gain names and values with their dashes, a leaf's and
 * the root's rules, invalid gains, and separate sheets for repeat opens.
 */
#include "dendrix/nodedetails.h"

#include <gtest/gtest.h>

#include <QTabWidget>
#include <QWidget>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/models/tcontour.h"
#include "core/models/tnode.h"
#include "dendrix/classificationpage.h"
#include "dendrix/ruleandgainpage.h"
#include "dendrix/sheetlist.h"
#include "gui/platform/controls.h"
#include "gui/platform/propertysheet.h"
#include "gui/platform/qtgeometry.h"
#include "testing/treebuilder.h"

namespace dendrix {
namespace {

class NodeDetailsTest : public testing::Test {
 protected:
  NodeDetailsTest() : m_pTree(testing_support::BuildTestedWeatherTree()) {}

  // Opens a sheet for the node and shows its gain page.
  CPropertySheet& Open(int nNode) {
    ShowNodeDetails(m_pTree.get(), nNode, m_sheets, &m_owner);
    CPropertySheet& sheet = *m_sheets.GetSheet(m_sheets.GetSheetCount() - 1);
    // Showing page 1 makes the gain page build its controls so they can be read.
    sheet.SetActivePage(1);
    return sheet;
  }
  static std::vector<std::string> Gains(const CPropertySheet& sheet) {
    std::vector<std::string> texts;
    for (int nID = 5019; nID <= 5028; ++nID) {
      texts.push_back(GetControlText(FindControl(sheet.GetPage(1), nID)));
    }
    return texts;
  }

  std::unique_ptr<CTContour> m_pTree;
  QWidget m_owner;
  CSheetList m_sheets{kNodeDetailsPageKinds};
};

TEST_F(NodeDetailsTest, ASheetShowsTheClassificationPageFirstAndSetsUpTheOtherWhenShown) {
  ShowNodeDetails(m_pTree.get(), 1, m_sheets, &m_owner);
  ASSERT_EQ(m_sheets.GetSheetCount(), 1);
  CPropertySheet& sheet = *m_sheets.GetSheet(0);
  EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Node Details"));
  EXPECT_TRUE(sheet.isVisible());
  EXPECT_TRUE(sheet.isWindow());
  EXPECT_EQ(sheet.parentWidget(), &m_owner);
  ASSERT_EQ(sheet.GetPageCount(), 2);
  auto* pClassPage = qobject_cast<CClassificationPage*>(sheet.GetPage(0));
  auto* pGainPage = qobject_cast<CRuleAndGainPage*>(sheet.GetPage(1));
  ASSERT_NE(pClassPage, nullptr);
  ASSERT_NE(pGainPage, nullptr);
  EXPECT_EQ(sheet.GetTabControl()->tabText(0), QStringLiteral("Classification"));
  EXPECT_EQ(sheet.GetTabControl()->tabText(1), QStringLiteral("Gain and Rule"));
  EXPECT_EQ(sheet.GetActiveIndex(), 0);

  // The classification page holds its two charts inside their frames.
  EXPECT_TRUE(pClassPage->IsInitialized());
  // Frame 5033 holds chart 102 and frame 5036 chart 103; each chart fills its frame less one pixel
  // on every side.
  for (const auto& [nFrame, nChart] : {std::pair{5033, 102}, std::pair{5036, 103}}) {
    const QWidget* pChart = FindControl(pClassPage, nChart);
    ASSERT_NE(pChart, nullptr) << nChart;
    CRect rcFrame = FromQRect(FindControl(pClassPage, nFrame)->geometry());
    rcFrame.DeflateRect(1, 1);
    EXPECT_EQ(FromQRect(pChart->geometry()), rcFrame);
  }
  EXPECT_EQ(FindControl(pClassPage, 102), &pClassPage->GetNodeChart());

  EXPECT_FALSE(pGainPage->IsInitialized());
  // The gain page has no controls until it is first shown.
  EXPECT_EQ(FindControl(pGainPage, 101), nullptr);
  sheet.SetActivePage(1);
  EXPECT_TRUE(pGainPage->IsInitialized());
  EXPECT_EQ(FindControl(pGainPage, 101), &pGainPage->GetItemsChart());
  EXPECT_EQ(FindControl(pGainPage, 102), &pGainPage->GetErrorsChart());
  EXPECT_EQ(FindControl(pGainPage, 103), &pGainPage->GetGainGraph());
  // Node 1 of this tree gives an errors chart of 2 out of 5 and an items chart of 5.
  EXPECT_EQ(pGainPage->GetErrorsChart().GetTotal(), 5.0f);
  EXPECT_EQ(pGainPage->GetErrorsChart().GetValue(), 2.0f);
  EXPECT_EQ(pGainPage->GetItemsChart().GetValue(), 5.0f);
}

TEST_F(NodeDetailsTest, TheGainPageNamesTheFiveBestGainsOrADash) {
  CTNode& node = *m_pTree->GetNode(1);
  // Gains worst first, the tested attribute's last; no usable gain and a
  // gain of 0 show a dash, as do the places past the node's gains.
  const float gains[] = {0.0f, 0.12345f, -0.001f, 0.4f};
  const int16_t atts[] = {3, 1, 0, 2};
  // From last index 3: 0.4 (humidity) is best, then the no-gain entry, then 0.12345 shown as
  // 0.1235, then 0 as a dash.
  node.SetGains(gains, atts, 3);
  EXPECT_EQ(Gains(Open(1)), (std::vector<std::string>{"humidity", "-", "temperature", "-", "-",
                                                      "0.4000", "-", "0.1235", "-", "-"}));
  const CPropertySheet& sheet = *m_sheets.GetSheet(0);
  // Control 5032 holds the tested attribute and 5031 the rule, with its lines joined by a CRLF.
  EXPECT_EQ(GetControlText(FindControl(sheet.GetPage(1), 5032)), "humidity");
  EXPECT_EQ(GetControlText(FindControl(sheet.GetPage(1), 5031)),
            "IF outlook = sunny\r\nTHEN humidity");
  EXPECT_TRUE(qobject_cast<CRuleAndGainPage*>(sheet.GetPage(1))->GetGainGraph().HasData());
}

TEST_F(NodeDetailsTest, ALeafShowsDashesAndTheRootItsOneCondition) {
  CPropertySheet& leaf = Open(2);
  // A leaf has no gains, so all ten places show dashes.
  EXPECT_EQ(Gains(leaf), std::vector<std::string>(10, "-"));
  EXPECT_FALSE(qobject_cast<CRuleAndGainPage*>(leaf.GetPage(1))->GetGainGraph().HasData());
  CPropertySheet& root = Open(0);
  // The root's rule is just its tested attribute, with no IF part.
  EXPECT_EQ(GetControlText(FindControl(root.GetPage(1), 5031)), "outlook");
}

TEST_F(NodeDetailsTest, GainsThatAreNoNumberOrNameNoAttributeShowWhatIsValid) {
  CTNode& node = *m_pTree->GetNode(1);
  const float gains[] = {std::numeric_limits<float>::infinity(), 0.25f, 0.5f};
  const int16_t atts[] = {0, 1, 40};
  // From last index 2: 0.5 has attribute 40, beyond the names, so its value shows under a dashed
  // name. 0.25 is named temperature, and infinity gives a dash in both places.
  node.SetGains(gains, atts, 2);
  EXPECT_EQ(Gains(Open(1)), (std::vector<std::string>{"-", "temperature", "-", "-", "-", "0.5000",
                                                      "0.2500", "-", "-", "-"}));
}

TEST_F(NodeDetailsTest, TwoClicksOnOneNodeOpenTwoSheets) {
  Open(3);
  Open(3);
  ASSERT_EQ(m_sheets.GetSheetCount(), 2);
  EXPECT_NE(m_sheets.GetSheet(0), m_sheets.GetSheet(1));
  EXPECT_TRUE(m_sheets.GetSheet(0)->isVisible());
  // Closing the first sheet hides only that one.
  m_sheets.GetSheet(0)->close();
  EXPECT_FALSE(m_sheets.GetSheet(0)->isVisible());
  EXPECT_TRUE(m_sheets.GetSheet(1)->isVisible());
}

}  // namespace
}  // namespace dendrix
