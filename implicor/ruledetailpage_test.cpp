/*
 * Tests CRuleDetailPage inside a property sheet: its row, the charts' values and labels, their
 * placement in the frames, and how items outside the name and support tables are shown. Open sets
 * the rule text and chart data, then creates the sheet, which initialises the page.
 */
#include "implicor/ruledetailpage.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/platform/stringarray.h"
#include "gui/platform/controls.h"
#include "gui/platform/listctrl.h"
#include "gui/platform/propertysheet.h"
#include "gui/platform/qtgeometry.h"

namespace implicor {
namespace {

// Items 1 to 7, of which 3 and 7 have names; a supports entry for each.
class RuleDetailPageTest : public testing::Test {
 protected:
  RuleDetailPageTest() {
    // Entries 0 to 7 of the name table, so items 3 and 7 are "bread" and "milk".
    for (const char* pszName : {"", "", "", "bread", "", "", "", "milk"}) {
      m_names.Add(pszName);
    }
  }
  void Open(int32_t nTransactions, const std::vector<int32_t>& antecedent,
            const std::vector<int32_t>& consequent, bool bNumbers) {
    m_antecedent = antecedent;
    m_consequent = consequent;
    m_page.SetRuleText(5, bNumbers ? "{3}" : "{bread}", bNumbers ? "{7}" : "{milk}", 0.3, 0.75,
                       bNumbers);
    // Support count 12, antecedent count 16, consequent count 20; the item vectors are members so
    // that the spans stay valid while the page initialises.
    m_page.SetChartData(nTransactions, 12, m_antecedent, m_consequent, m_supports, m_names, 16, 20);
    m_sheet.AddPage(&m_page);
    m_sheet.Create();
  }

  CStringArray m_names;
  // Item k's support is entry k - 1: item 3 has 16 and item 7 has 20.
  std::vector<int32_t> m_supports = {1, 2, 16, 4, 5, 6, 20};
  std::vector<int32_t> m_antecedent;
  std::vector<int32_t> m_consequent;
  CRuleDetailPage m_page;
  CPropertySheet m_sheet{"Rule no. 5"};
};

TEST_F(RuleDetailPageTest, ShowsTheRuleAndItsChartsByName) {
  Open(40, {3}, {7}, false);
  EXPECT_EQ(m_page.GetCaption(), "Rule Detail");
  const auto& row = *FindControl<CListCtrl>(&m_page, 9002);
  ASSERT_EQ(row.GetItemCount(), 1);
  std::vector<std::string> texts;
  for (int nCol = 0; nCol < 6; ++nCol) {
    texts.push_back(row.GetItemText(0, nCol));
  }
  // Column 0 is the empty, zero-width column; support and confidence show two decimals.
  EXPECT_EQ(texts, (std::vector<std::string>{"", "5", "{bread}", "{milk}", "0.30", "0.75"}));
  EXPECT_EQ(row.GetColumnWidth(2), 250);

  // The whole itemset's count first, then the supports of items 3 and 7.
  EXPECT_EQ(m_page.GetSupportValues(), (std::vector<int32_t>{12, 16, 20}));
  EXPECT_EQ(m_page.GetSupportLabels(),
            (std::vector<std::string>{"{bread,milk}", "{bread}", "{milk}"}));
  EXPECT_EQ(m_page.GetConfidenceLabels(),
            (std::array<std::string, 3>{"{bread,milk}", "{bread}", "{milk}"}));

  // Each chart just inside its frame, both with the id 9901.
  for (const auto& [nFrame, pChart] :
       {std::pair{9010, &m_page.GetSupportChart()}, {9011, &m_page.GetConfidenceChart()}}) {
    CRect rcFrame = FromQRect(FindControl(&m_page, nFrame)->geometry());
    rcFrame.DeflateRect(1, 1);
    EXPECT_EQ(FromQRect(pChart->geometry()), rcFrame);
    EXPECT_EQ(pChart->parentWidget(), &m_page);
    EXPECT_EQ(GetControlId(pChart), 9901);
    EXPECT_EQ(pChart->GetContentWidth(), rcFrame.Width()) << "535 wide fits";
  }
  const CBarChart& support = m_page.GetSupportChart();
  const CRect rcArea = support.GetDrawingArea();
  // 12 of 40 transactions gives 12 * 120 / 40 = 36 pixels.
  EXPECT_EQ(support.GetBarRect(CBarChart::barRule, rcArea).Height(), 36);
  EXPECT_EQ(support.GetBarColor(1), RGB(255, 150, 150));
  EXPECT_EQ(support.GetBarColor(2), RGB(150, 150, 255));
  EXPECT_EQ(m_page.GetConfidenceChart().GetBarColor(1), RGB(255, 100, 100));
}

TEST_F(RuleDetailPageTest, ShowsItemsByNumberWhenTheSummaryDid) {
  Open(40, {3}, {7}, true);
  EXPECT_EQ(m_page.GetSupportLabels(), (std::vector<std::string>{"{3,7}", "{3}", "{7}"}));
  EXPECT_EQ(m_page.GetConfidenceLabels(), (std::array<std::string, 3>{"{3,7}", "{3}", "{7}"}));
}

TEST_F(RuleDetailPageTest, ItemsBeyondTheTablesReadNothing) {
  Open(40, {3, 8, 9}, {}, false);
  // Items 8 and 9 lie past the seven supports and the eight names, so both count 0 and have empty
  // names, which leaves nothing between the commas.
  EXPECT_EQ(m_page.GetSupportValues(), (std::vector<int32_t>{12, 16, 0, 0}));
  EXPECT_EQ(m_page.GetSupportLabels(),
            (std::vector<std::string>{"{bread,,}", "{bread}", "{}", "{}"}));
  // Bar 3 is the third antecedent item.
  EXPECT_EQ(m_page.GetSupportChart().GetBarColor(3), RGB(255, 100, 100))
      << "no consequent: every item bar of the support chart is red";
}

}  // namespace
}  // namespace implicor
