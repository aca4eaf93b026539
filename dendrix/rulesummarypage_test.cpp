/*
 * Tests for the Rule Summary page. BuildRuleText is checked directly on hand-built nodes. The
 * fixture builds a weather tree, shows the page with the rule list resized to a chosen client
 * width, and drives it with mouse clicks on the leaf list and the rule list. The cases check the
 * columns and rows after the page is shown, shares when the root totals are zero, the rule and
 * both charts on each leaf choice, and that every row click opens its own Node Details sheet.
 */
#include "dendrix/rulesummarypage.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QtTest/QTest>
#include <memory>
#include <string>
#include <vector>

#include "core/models/tcontour.h"
#include "core/models/tnode.h"
#include "gui/platform/controls.h"
#include "gui/platform/listbox.h"
#include "gui/platform/listctrl.h"
#include "gui/platform/propertysheet.h"
#include "gui/platform/qtgeometry.h"
#include "testing/mouseinput.h"
#include "testing/treebuilder.h"

namespace dendrix {
namespace {

// A node named "yes" at the given level, with the conditions added in order.
CTNode NodeWith(int nLevel, std::vector<std::string> conditions) {
  CTNode node;
  node.m_nLevel = nLevel;
  node.m_strName = "yes";
  for (const std::string& strCondition : conditions) {
    node.AddCondition(strCondition);
  }
  return node;
}

TEST(BuildRuleTextTest, JoinsTheConditionsInBothForms) {
  const struct {
    CTNode node;
    const char* pszOneLine;
    const char* pszMultiLine;
  } cases[] = {
      {NodeWith(0, {"outlook"}), "outlook", "outlook"},
      // A root whose producer added more keeps its first.
      {NodeWith(0, {"outlook", "extra"}), "outlook", "outlook"},
      {NodeWith(1, {"outlook = rainy"}), "outlook = rainy  ->  yes",
       "IF outlook = rainy\r\nTHEN yes"},
      {NodeWith(2, {"outlook = sunny", "humidity <= 75"}),
       "outlook = sunny,humidity <= 75  ->  yes",
       "IF outlook = sunny\r\nAND humidity <= 75\r\nTHEN yes"},
      // No conditions (a producer that built no rules): the name alone.
      {NodeWith(2, {}), "yes", "yes"},
      {NodeWith(0, {}), "yes", "yes"},
  };
  // Every case is checked in both forms, so a form-specific branch that leaks into the other shows
  // up.
  for (const auto& c : cases) {
    EXPECT_EQ(CRuleSummaryPage::BuildRuleText(c.node, CRuleSummaryPage::kOneLine), c.pszOneLine);
    EXPECT_EQ(CRuleSummaryPage::BuildRuleText(c.node, CRuleSummaryPage::kMultiLine),
              c.pszMultiLine);
  }
}

class RuleSummaryPageTest : public testing::Test {
 protected:
  RuleSummaryPageTest() : m_pTree(testing_support::BuildTestedWeatherTree()) {}

  // Shows the page with a rule list of the client width.
  void Show(int nListWidth = 560) {
    m_page.SetContour(m_pTree.get());
    CListCtrl* pList = Rules();
    // The outer width is set to the wanted client width plus whatever frame and scroll bar the
    // control takes, so GetClientWidth gives nListWidth and the column widths are predictable.
    pList->resize(nListWidth + pList->width() - pList->GetClientWidth(), pList->height());
    m_page.show();
    m_page.Activate();
  }
  CListCtrl* Rules() const { return FindControl<CListCtrl>(&m_page, 5001); }
  CListBox* Leaves() const { return FindControl<CListBox>(&m_page, 5003); }
  std::vector<std::string> Row(int nRow) const {
    std::vector<std::string> cells;
    for (int nCol = 0; nCol < Rules()->GetColumnCount(); ++nCol) {
      cells.push_back(Rules()->GetItemText(nRow, nCol));
    }
    return cells;
  }
  void ChooseLeaf(int nLeaf) {
    // Clicks the centre of the item's rectangle in the viewport, so the list box reports a
    // selection change just as a user's click would.
    QTest::mouseClick(Leaves()->viewport(), Qt::LeftButton, {},
                      ToQRect(Leaves()->GetItemRect(nLeaf)).center());
  }
  // Clicks the centre of a row's visual rectangle, which the one-click style turns into a
  // rowClicked.
  void ClickRow(int nRow) {
    CListCtrl* pList = Rules();
    QTest::mouseClick(pList->viewport(), Qt::LeftButton, {},
                      pList->visualItemRect(pList->topLevelItem(nRow)).center());
  }

  std::unique_ptr<CTContour> m_pTree;
  CRuleSummaryPage m_page;
};

TEST_F(RuleSummaryPageTest, ListsEveryLeafWithItsFiguresAndRule) {
  Show();
  CListCtrl* pList = Rules();
  const std::vector<std::string> headings = {"Node",    "Total cases", "Total errors",
                                             "% cases", "% errors",    "Rule"};
  ASSERT_EQ(pList->GetColumnCount(), 6);
  for (int nCol = 0; nCol < 6; ++nCol) {
    EXPECT_EQ(pList->headerItem()->text(nCol).toStdString(), headings[static_cast<size_t>(nCol)]);
    // 560 / 10 gives 56 for each of the five figure columns, and 560 - 56 = 504 for the rule
    // column.
    EXPECT_EQ(pList->GetColumnWidth(nCol), nCol < 5 ? 56 : 504) << "a list 560 wide";
  }
  ASSERT_EQ(pList->GetItemCount(), 4);
  // Leaf 1 has 6 of the root's 14 cases and 2 of its 5 errors: 6 / 14 = 42.86% and 2 / 5 = 40.00%.
  EXPECT_EQ(Row(1), (std::vector<std::string>{"Leaf1", "6.00", "2.00", "42.86", "40.00",
                                              "outlook = rainy  ->  yes"}));
  // Leaf 2: 2 / 14 = 14.29%, and with no errors its error share is 0.00.
  EXPECT_EQ(Row(2), (std::vector<std::string>{"Leaf2", "2.00", "0.00", "14.29", "0.00",
                                              "outlook = sunny,humidity <= 75  ->  yes"}));
  // Row 3 still has an icon because the images cycle by row index.
  EXPECT_FALSE(pList->topLevelItem(3)->icon(0).isNull());
  EXPECT_EQ(pList->GetExtendedStyle(), CListCtrl::GridLines | CListCtrl::HeaderDragDrop |
                                           CListCtrl::OneClickActivate | CListCtrl::UnderlineHot);
  ASSERT_EQ(Leaves()->GetCount(), 4);
  EXPECT_EQ(Leaves()->GetText(3), "Leaf3");
  // Nothing is selected after showing, so the rule edit is empty and no chart has been created
  // yet.
  EXPECT_EQ(Leaves()->GetCurSel(), -1);
  EXPECT_EQ(GetControlText(FindControl(&m_page, 5031)), "");
  EXPECT_EQ(FindControl(&m_page, 3333), nullptr) << "no chart before a leaf is chosen";
}

TEST_F(RuleSummaryPageTest, ARootWithoutErrorsGivesNoShareOfThem) {
  // All errors and the root's items are set to zero before showing, so both shares must come out
  // as 0.00 rather than a division by zero.
  for (int i = 0; i < m_pTree->GetNodeCount(); ++i) {
    m_pTree->GetNode(i)->m_fErrors = 0;
  }
  m_pTree->GetRoot()->m_fItems = 0;
  Show();
  EXPECT_EQ(Row(1), (std::vector<std::string>{"Leaf1", "6.00", "0.00", "0.00", "0.00",
                                              "outlook = rainy  ->  yes"}));
}

TEST_F(RuleSummaryPageTest, ChoosingALeafShowsItsRuleAndChartsEveryTime) {
  Show();
  ChooseLeaf(2);
  EXPECT_EQ(GetControlText(FindControl(&m_page, 5031)),
            "IF outlook = sunny\r\nAND humidity <= 75\r\nTHEN yes");
  auto* pItems = FindControl<CCompareChart>(&m_page, 3333);
  auto* pErrors = FindControl<CCompareChart>(&m_page, 4444);
  ASSERT_EQ(pItems, &m_page.GetItemsChart());
  ASSERT_EQ(pErrors, &m_page.GetErrorsChart());
  EXPECT_EQ(pItems->GetMode(), CCompareChart::kItems);
  // Leaf 2's figures against the tree's: 2 of 14 items and 0 of 5 errors.
  EXPECT_EQ(pItems->GetTotal(), 14.0f);
  EXPECT_EQ(pItems->GetValue(), 2.0f);
  EXPECT_EQ(pErrors->GetMode(), CCompareChart::kErrors);
  EXPECT_EQ(pErrors->GetTotal(), 5.0f);
  EXPECT_EQ(pErrors->GetValue(), 0.0f);
  // Inside the frames, one pixel in from each side.
  CRect rcFrame = FromQRect(FindControl(&m_page, 5035)->geometry());
  rcFrame.DeflateRect(1, 1);
  EXPECT_EQ(FromQRect(pErrors->geometry()), rcFrame);
  EXPECT_TRUE(pErrors->isVisible());

  // The same leaf again rebuilds: a rule put aside comes back.
  SetControlText(FindControl(&m_page, 5031), "");
  ChooseLeaf(2);
  EXPECT_EQ(GetControlText(FindControl(&m_page, 5031)),
            "IF outlook = sunny\r\nAND humidity <= 75\r\nTHEN yes");
  ChooseLeaf(1);
  // Switching to leaf 1 reuses the same chart objects with its 6 items and 2 errors.
  EXPECT_EQ(pItems->GetValue(), 6.0f);
  EXPECT_EQ(pErrors->GetValue(), 2.0f);
}

TEST_F(RuleSummaryPageTest, EachClickOnARowOpensNodeDetailsForItsLeaf) {
  Show();
  // Hovering over a row first checks that the one-click style shows a hand cursor.
  testing_support::SendMouseMove(*Rules()->viewport(),
                                 Rules()->visualItemRect(Rules()->topLevelItem(1)).center());
  EXPECT_EQ(Rules()->viewport()->cursor().shape(), Qt::PointingHandCursor) << "one click acts";
  ClickRow(1);
  CSheetList& sheets = m_page.GetDetailSheets();
  EXPECT_EQ(sheets.GetSheetCount(), 1);
  // A second click on the same row opens a second, separate sheet rather than reusing the first.
  ClickRow(1);
  ASSERT_EQ(sheets.GetSheetCount(), 2);
  CPropertySheet* pSheet = sheets.GetSheet(1);
  EXPECT_EQ(pSheet->windowTitle(), QStringLiteral("Node Details"));
  EXPECT_TRUE(pSheet->isVisible());
  EXPECT_NE(pSheet, sheets.GetSheet(0));
  // Leaf 1 is node 3, the rainy leaf; its gain page is set up when shown.
  EXPECT_FALSE(pSheet->GetPage(1)->IsInitialized());
  pSheet->SetActivePage(1);
  EXPECT_EQ(GetControlText(FindControl(pSheet->GetPage(1), 5032)), "yes");
  EXPECT_EQ(GetControlText(FindControl(pSheet->GetPage(1), 5031)),
            "IF outlook = rainy\r\nTHEN yes");
}

}  // namespace
}  // namespace dendrix
