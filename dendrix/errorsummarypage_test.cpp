/*
 * Shows the Error Summary page over a tested weather tree and clicks its class lists. The tests
 * check both confusion matrices, with zeros left empty, the per-class figures, an untested tree,
 * and a tree whose result arrays are cleared.
 */
#include "dendrix/errorsummarypage.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <memory>
#include <string>
#include <vector>

#include "core/models/tcontour.h"
#include "gui/platform/controls.h"
#include "gui/platform/listbox.h"
#include "gui/platform/listctrl.h"
#include "gui/platform/qtgeometry.h"
#include "testing/treebuilder.h"

namespace dendrix {
namespace {

class ErrorSummaryPageTest : public testing::Test {
 protected:
  ErrorSummaryPageTest() : m_pTree(testing_support::BuildTestedWeatherTree()) {}

  // Both matrices are resized so that their client width is exactly nMatrixWidth, which makes the
  // column widths predictable.
  void Show(int nMatrixWidth = 500) {
    m_page.SetContour(m_pTree.get());
    // 5053 is the training matrix and 5044 the test matrix.
    for (const int nID : {5053, 5044}) {
      auto* pMatrix = FindControl<CListCtrl>(&m_page, nID);
      pMatrix->resize(nMatrixWidth + pMatrix->width() - pMatrix->GetClientWidth(),
                      pMatrix->height());
    }
    m_page.show();
    m_page.Activate();
  }
  CListCtrl* Matrix(int nID) const { return FindControl<CListCtrl>(&m_page, nID); }
  CListBox* Classes(int nID) const { return FindControl<CListBox>(&m_page, nID); }
  std::string Text(int nID) const { return GetControlText(FindControl(&m_page, nID)); }
  std::vector<std::string> Row(int nID, int nRow) const {
    std::vector<std::string> cells;
    for (int nCol = 0; nCol < Matrix(nID)->GetColumnCount(); ++nCol) {
      cells.push_back(Matrix(nID)->GetItemText(nRow, nCol));
    }
    return cells;
  }
  void ChooseClass(int nID, int nClass) {
    CListBox* pList = Classes(nID);
    QTest::mouseClick(pList->viewport(), Qt::LeftButton, {},
                      ToQRect(pList->GetItemRect(nClass)).center());
  }

  std::unique_ptr<CTContour> m_pTree;
  CErrorSummaryPage m_page;
};

TEST_F(ErrorSummaryPageTest, BothMatricesShowTheirCountsAndLeaveZerosEmpty) {
  Show();
  for (const int nID : {5053, 5044}) {
    CListCtrl* pMatrix = Matrix(nID);
    ASSERT_EQ(pMatrix->GetColumnCount(), 3) << nID;
    EXPECT_EQ(pMatrix->headerItem()->text(0), QStringLiteral("Actual class"));
    EXPECT_EQ(pMatrix->headerItem()->text(2), QStringLiteral("As no"));
    for (int nCol = 0; nCol < 3; ++nCol) {
      // 500 / 12 = 41 units, and two units give 82.
      EXPECT_EQ(pMatrix->GetColumnWidth(nCol), 82) << "a matrix 500 wide";
    }
    // Rows carry images from the shared list.
    EXPECT_FALSE(pMatrix->topLevelItem(1)->icon(0).isNull());
  }
  // In training, all 9 "yes" are right; of the "no" cases 2 were given "yes" and 3 "no". The test
  // matrix has 4 right and 1 wrong for "yes", and 2 right for "no".
  EXPECT_EQ(Row(5053, 0), (std::vector<std::string>{"yes", "9", ""}));
  EXPECT_EQ(Row(5053, 1), (std::vector<std::string>{"no", "2", "3"}));
  EXPECT_EQ(Row(5044, 0), (std::vector<std::string>{"yes", "4", "1"}));
  EXPECT_EQ(Row(5044, 1), (std::vector<std::string>{"no", "", "2"}));
  EXPECT_EQ(Classes(5052)->GetCount(), 2);
  EXPECT_EQ(Classes(5041)->GetCount(), 2);
  // All six figure labels stay empty until a class is chosen.
  for (const int nID : {5047, 5050, 5054, 5049, 5048, 5051}) {
    EXPECT_EQ(Text(nID), "") << nID;
  }
}

TEST_F(ErrorSummaryPageTest, AClassShowsItsCasesMissesAndErrorRate) {
  Show();
  ChooseClass(5052, 1);
  // There are 5 training "no" cases and 2 are missed, so the rate is 40.00.
  EXPECT_EQ(Text(5047), "5.00");
  EXPECT_EQ(Text(5054), "2");
  EXPECT_EQ(Text(5048), "40.00");
  ChooseClass(5041, 0);
  // There are 5 test "yes" cases and 1 is missed, so the rate is 20.00.
  EXPECT_EQ(Text(5050), "5.00");
  EXPECT_EQ(Text(5049), "1");
  EXPECT_EQ(Text(5051), "20.00");
  // A class without test cases has no error rate.
  m_pTree->m_pfTestRowSum[1] = 0;
  m_pTree->m_pnTestClassCount[1] = 3;
  ChooseClass(5041, 1);
  // With no cases the rate is 0.00, even with 3 misses.
  EXPECT_EQ(Text(5050), "0.00");
  EXPECT_EQ(Text(5051), "0.00");
}

TEST_F(ErrorSummaryPageTest, AnUntestedTreeLeavesTheTestHalfEmpty) {
  // With m_bUnseen cleared, the test half gets neither classes nor a matrix, while training is
  // unaffected.
  m_pTree->m_bUnseen = 0;
  Show();
  EXPECT_EQ(Classes(5041)->GetCount(), 0);
  EXPECT_EQ(Matrix(5044)->GetColumnCount(), 0);
  EXPECT_EQ(Matrix(5044)->GetItemCount(), 0);
  EXPECT_EQ(Matrix(5053)->GetItemCount(), 2);
}

TEST_F(ErrorSummaryPageTest, ATreeWithoutResultsShowsEmptyMatrices) {
  // What a producer that tested nothing leaves, with m_bUnseen set anyway.
  m_pTree->m_pnTrainMatrix.clear();
  m_pTree->m_pnTrainClassCount.clear();
  m_pTree->m_pnTestMatrix.clear();
  Show();
  EXPECT_EQ(Row(5053, 1), (std::vector<std::string>{"no", "", ""}));
  EXPECT_EQ(Matrix(5044)->GetItemCount(), 0);
  ChooseClass(5052, 1);
  EXPECT_EQ(Text(5047), "5.00");
  // The case count still comes from the root's distribution, but missed and rate are cleared.
  EXPECT_EQ(Text(5054), "");
  EXPECT_EQ(Text(5048), "");
}

}  // namespace
}  // namespace dendrix
