/*
 * Drives the Class Summary page with real mouse clicks over a tested weather tree of 14 cases. The
 * tests check the empty page, then for class "no" the figures, headers, column widths, rows and
 * chart bars. They also check that choosing the same class again rebuilds everything, that a class
 * with no cases shows zero figures and no rows, and that clicking a row opens a Node Details sheet
 * for its leaf.
 */
#include "dendrix/classsummarypage.h"

#include <gtest/gtest.h>

#include <QPointer>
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
#include "testing/chartrecording.h"
#include "testing/mouseinput.h"
#include "testing/treebuilder.h"

namespace dendrix {
namespace {

// The weather tree's leaves: 0 (overcast, 3 yes), 1 (rainy, 4 yes and 2
// no), 2 (sunny and humid up to 75, 2 yes), 3 (sunny and more humid, 3 no).
class ClassSummaryPageTest : public testing::Test {
 protected:
  ClassSummaryPageTest() : m_pTree(testing_support::BuildTestedWeatherTree()) {}

  // The resize adds the frame, which is the width minus the client width, so the client width is
  // exactly nListWidth and the column widths can be predicted.
  void Show(int nListWidth = 523) {
    m_page.SetContour(m_pTree.get());
    CListCtrl* pList = Nodes();
    pList->resize(nListWidth + pList->width() - pList->GetClientWidth(), pList->height());
    m_page.show();
    m_page.Activate();
  }
  // 5042 is the leaf list and 5039 the class list.
  CListCtrl* Nodes() const { return FindControl<CListCtrl>(&m_page, 5042); }
  CListBox* Classes() const { return FindControl<CListBox>(&m_page, 5039); }
  std::string Text(int nID) const { return GetControlText(FindControl(&m_page, nID)); }
  void ChooseClass(int nClass) {
    // Clicking the middle of the item sends the selection through the list's selChange signal, the
    // same path a user takes.
    QTest::mouseClick(Classes()->viewport(), Qt::LeftButton, {},
                      ToQRect(Classes()->GetItemRect(nClass)).center());
  }
  // Reads the texts of every column of a row, the node name included.
  std::vector<std::string> Row(int nRow) const {
    std::vector<std::string> cells;
    for (int nCol = 0; nCol < Nodes()->GetColumnCount(); ++nCol) {
      cells.push_back(Nodes()->GetItemText(nRow, nCol));
    }
    return cells;
  }

  std::unique_ptr<CTContour> m_pTree;
  CClassSummaryPage m_page;
};

TEST_F(ClassSummaryPageTest, NothingIsShownUntilAClassIsChosen) {
  Show();
  // The weather tree has two classes, "yes" and "no".
  ASSERT_EQ(Classes()->GetCount(), 2);
  EXPECT_EQ(Classes()->GetText(1), "no");
  EXPECT_EQ(Nodes()->GetColumnCount(), 0);
  EXPECT_EQ(Nodes()->GetItemCount(), 0);
  EXPECT_EQ(m_page.GetChart(), nullptr);
  // 5043 is the cases figure and 5045 its share; both stay empty until a class is chosen.
  EXPECT_EQ(Text(5043), "");
  EXPECT_EQ(Text(5045), "");
}

TEST_F(ClassSummaryPageTest, AClassShowsTheLeavesThatHoldItAndTheirShares) {
  Show();
  ChooseClass(1);
  // 5 of the root's 14 cases are "no", and 5 / 14 is 35.71%.
  EXPECT_EQ(Text(5043), "5.00");
  EXPECT_EQ(Text(5045), "35.71");
  CListCtrl* pList = Nodes();
  ASSERT_EQ(pList->GetColumnCount(), 5);
  const std::vector<std::string> headings = {"Node", "Total cases", "Cases no", "% of no",
                                             "% of node"};
  const std::vector<int> widths = {104, 104, 104, 104, 107};  // a list 523 wide
  for (int nCol = 0; nCol < 5; ++nCol) {
    EXPECT_EQ(pList->headerItem()->text(nCol).toStdString(), headings[static_cast<size_t>(nCol)]);
    EXPECT_EQ(pList->GetColumnWidth(nCol), widths[static_cast<size_t>(nCol)]);
  }
  // Leaves 0 and 2 hold no "no": the rows keep the leaves' numbers, the
  // images count the rows.
  ASSERT_EQ(pList->GetItemCount(), 2);
  // Leaf 1 holds 6 cases, 2 of them "no": 2 / 5 gives 40.00 and 2 / 6 gives 33.33. Leaf 3 holds
  // all 3 of its cases as "no".
  EXPECT_EQ(Row(0), (std::vector<std::string>{"Leaf1", "6.00", "2.00", "40.00", "33.33"}));
  EXPECT_EQ(Row(1), (std::vector<std::string>{"Leaf3", "3.00", "3.00", "60.00", "100.00"}));
  // Row 1 shows leaf 3 but has image 1, its row number.
  EXPECT_EQ(pList->topLevelItem(1)->data(0, Qt::UserRole).toInt(), 1);

  // The chart: the class's 5 cases over leaves 1 and 3, in the frame.
  CClassChart* pChart = m_page.GetChart();
  ASSERT_NE(pChart, nullptr);
  EXPECT_EQ(FindControl<CClassChart>(&m_page, 99), pChart);
  CRect rcFrame = FromQRect(FindControl(&m_page, 5046)->geometry());
  // The chart fills the black frame less one pixel on each side.
  rcFrame.DeflateRect(1, 1);
  EXPECT_EQ(FromQRect(pChart->geometry()), rcFrame);
  const CRect rcArea = pChart->GetChartArea();
  EXPECT_EQ(pChart->GetBarRect(0, rcArea).Height(), 40) << "100 x 2 / 5";
  // Leaf 3's 3 of 5 cases give 60 of the same 100.
  EXPECT_EQ(pChart->GetBarRect(1, rcArea).Height(), 60);
}

TEST_F(ClassSummaryPageTest, EveryChoiceRebuildsColumnsRowsAndChart) {
  Show();
  ChooseClass(1);
  const QPointer<CClassChart> pFirst = m_page.GetChart();
  ChooseClass(1);
  // A QPointer turns null when its widget is deleted, which shows the first chart was destroyed.
  EXPECT_TRUE(pFirst.isNull()) << "the old chart is gone before its rows";
  ASSERT_NE(m_page.GetChart(), nullptr);
  EXPECT_EQ(Nodes()->GetColumnCount(), 5);
  EXPECT_EQ(Nodes()->GetItemCount(), 2);

  ChooseClass(0);
  EXPECT_EQ(Nodes()->headerItem()->text(2), QStringLiteral("Cases yes"));
  EXPECT_EQ(Nodes()->GetColumnCount(), 5);
  // Leaves 0, 1 and 2 hold "yes", so there are three rows, and the third is leaf 2.
  EXPECT_EQ(Nodes()->GetItemCount(), 3);
  EXPECT_EQ(Row(2)[0], "Leaf2");
}

TEST_F(ClassSummaryPageTest, AClassWithoutCasesShowsNoLeafAndNoShare) {
  // Every node loses its "no" cases and the root's item count becomes 0, so both figures divide by
  // zero.
  for (int i = 0; i < m_pTree->GetNodeCount(); ++i) {
    m_pTree->GetNode(i)->m_pfClassDist[1] = 0;
  }
  m_pTree->GetRoot()->m_fItems = 0;
  Show();
  ChooseClass(1);
  EXPECT_EQ(Text(5043), "0.00");
  EXPECT_EQ(Text(5045), "0.00");
  EXPECT_EQ(Nodes()->GetItemCount(), 0);
  ASSERT_NE(m_page.GetChart(), nullptr);
  // With no bars the chart has nothing to scroll.
  EXPECT_EQ(m_page.GetChart()->GetContentWidth(), m_page.GetChart()->width())
      << "nothing to scroll: no bar";
}

TEST_F(ClassSummaryPageTest, EachClickOnARowOpensNodeDetailsForItsLeaf) {
  Show();
  ChooseClass(1);
  CListCtrl* pList = Nodes();
  const QPoint row = pList->visualItemRect(pList->topLevelItem(1)).center();
  testing_support::SendMouseMove(*pList->viewport(), row);
  // The pointing-hand cursor marks rows that act on a single click.
  EXPECT_EQ(pList->viewport()->cursor().shape(), Qt::PointingHandCursor) << "one click acts";
  QTest::mouseClick(pList->viewport(), Qt::LeftButton, {}, row);
  CSheetList& sheets = m_page.GetDetailSheets();
  ASSERT_EQ(sheets.GetSheetCount(), 1);
  // Row 1 is leaf 3, node 5: humidity above 75.
  CPropertySheet* pSheet = sheets.GetSheet(0);
  // The page was shown on its own, so the sheet it opens has no parent.
  EXPECT_EQ(pSheet->parentWidget(), nullptr) << "the page is on no sheet";
  pSheet->SetActivePage(1);
  // Control 5031 on the second page shows the leaf's rule; for leaf 3 it reads outlook sunny and
  // humidity above 75.
  EXPECT_EQ(GetControlText(FindControl(pSheet->GetPage(1), 5031)),
            "IF outlook = sunny\r\nAND humidity > 75\r\nTHEN no");
}

}  // namespace
}  // namespace dendrix
