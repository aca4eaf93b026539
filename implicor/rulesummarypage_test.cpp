/*
 * Drives the rule summary page through its own controls, found by ID: the rule list 9002, the item
 * list 9003, the sort box 9004 and the numbers check box 9006. The fixture gives the model to the
 * page before the page joins a sheet and the sheet is created. The cases read the rows back as
 * text to check the name and number forms, each sort key, typed text in the sort box, a long
 * presorted input, clicks that open detail sheets, a model without transactions and no model at
 * all.
 */
#include "implicor/rulesummarypage.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "core/models/ruledata.h"
#include "gui/platform/controls.h"
#include "gui/platform/listctrl.h"
#include "gui/platform/propertysheet.h"
#include "implicor/ruledetailpage.h"
#include "testing/mouseinput.h"
#include "testing/rulebuilder.h"
#include "testing/sheetfinder.h"

namespace implicor {
namespace {

using testing_support::MakeRuleData;
using testing_support::OpenSheets;
using Rows = std::vector<std::vector<std::string>>;

// Items bread, milk, eggs and jam over 8 transactions; two itemsets of two
// rules each: 1 {bread, milk} -> {eggs} and 2 {bread} -> {milk, eggs} held by
// 3 transactions, 3 {bread, milk} -> {jam} and 4 {milk} -> {bread, jam} by 2.
std::unique_ptr<CRuleData> Groceries() {
  // Each itemset gives its items, the count of transactions that hold it and its rules; a rule
  // gives its consequent, its confidence and two more counts, and its antecedent is the rest of
  // the itemset, as the expected rows below show.
  return MakeRuleData({"bread", "milk", "eggs", "jam"}, 8, {6, 5, 4, 2},
                      {{{1, 2, 3}, 3, {{{3}, 0.9, 3, 4}, {{2, 3}, 0.6, 6, 3}}},
                       {{1, 2, 4}, 2, {{{4}, 1.0, 3, 2}, {{1, 4}, 0.5, 5, 2}}}});
}

// A summary page in a modeless sheet, as the library opens it.
class RuleSummaryPageTest : public testing::Test {
 protected:
  void Open(const CRuleData* pModel) {
    // SetRuleData comes first, as the page reads the model only there.
    m_page.SetRuleData(pModel);
    m_sheet.AddPage(&m_page);
    m_sheet.Create();
  }
  template <typename T = QWidget>
  T* Control(int nID) {
    return FindControl<T>(&m_page, nID);
  }
  CListCtrl& RuleList() { return *Control<CListCtrl>(9002); }
  // Columns 1 to 5 of every row.
  Rows RuleRows() {
    Rows rows;
    for (int nRow = 0; nRow < RuleList().GetItemCount(); ++nRow) {
      rows.emplace_back();
      for (int nCol = 1; nCol <= 5; ++nCol) {
        rows.back().push_back(RuleList().GetItemText(nRow, nCol));
      }
    }
    return rows;
  }
  // Column 1, the first one read, holds each row's rule number.
  std::vector<std::string> RuleNumbers() {
    std::vector<std::string> numbers;
    for (const auto& row : RuleRows()) {
      numbers.push_back(row[0]);
    }
    return numbers;
  }
  void ChooseKey(int nKey) { Control<QComboBox>(9004)->setCurrentIndex(nKey); }
  void ToggleNumbers() { QTest::mouseClick(Control<QCheckBox>(9006), Qt::LeftButton); }
  void ClickRow(int nRow) {
    // The row's rectangle is in viewport coordinates, so the click goes to the viewport, not to
    // the list widget itself.
    const QRect rect = RuleList().visualItemRect(RuleList().topLevelItem(nRow));
    QTest::mouseClick(RuleList().viewport(), Qt::LeftButton, {}, rect.center());
  }

  // Members are destroyed in reverse order, so the sheet goes before the page it was given.
  CRuleSummaryPage m_page;
  CPropertySheet m_sheet{"Rule Visualizer"};
};

TEST_F(RuleSummaryPageTest, ListsTheRulesInModelOrderByNameOrByNumber) {
  const auto pModel = Groceries();
  Open(pModel.get());
  EXPECT_EQ(m_page.GetCaption(), "Rule Summary");
  // Support is the itemset count over the 8 transactions at two decimals: 3 / 8 = 0.375 shows as
  // 0.38 and 2 / 8 as 0.25; confidence is the model's value as given, 0.9 as 0.90.
  EXPECT_EQ(RuleRows(), (Rows{{"1", "{bread, milk}", "{eggs}", "0.38", "0.90"},
                              {"2", "{bread}", "{milk, eggs}", "0.38", "0.60"},
                              {"3", "{bread, milk}", "{jam}", "0.25", "1.00"},
                              {"4", "{milk}", "{bread, jam}", "0.25", "0.50"}}));
  const auto& items = *Control<CListCtrl>(9003);
  ASSERT_EQ(items.GetItemCount(), 4);
  EXPECT_EQ(items.GetItemText(3, 1), "4");
  EXPECT_EQ(items.GetItemText(3, 2), "jam");
  // The item list, from numbers to names, is enabled only while the rules show item numbers.
  EXPECT_FALSE(items.isEnabled());

  ToggleNumbers();
  EXPECT_EQ(RuleRows(), (Rows{{"1", "{1, 2}", "{3}", "0.38", "0.90"},
                              {"2", "{1}", "{2, 3}", "0.38", "0.60"},
                              {"3", "{1, 2}", "{4}", "0.25", "1.00"},
                              {"4", "{2}", "{1, 4}", "0.25", "0.50"}}));
  EXPECT_TRUE(items.isEnabled());
  ToggleNumbers();
  EXPECT_EQ(RuleRows()[1][2], "{milk, eggs}");
  EXPECT_FALSE(items.isEnabled());
}

TEST_F(RuleSummaryPageTest, EachKeyOrdersTheRowsAsThePartitionStepsLeaveThem) {
  const auto pModel = Groceries();
  Open(pModel.get());
  const auto* pCombo = Control<QComboBox>(9004);
  ASSERT_EQ(pCombo->count(), 5);
  EXPECT_EQ(pCombo->currentText(), QStringLiteral("Rule No."));
  const struct {
    int nKey;
    const char* pszEntry;
    std::vector<std::string> numbers;
  } cases[] = {
      // Antecedent sizes 2, 1, 2, 1: the sizes equal to the pivot are
      // gathered, not sorted again.
      {1, "#Antecedent", {"2", "4", "3", "1"}},   {2, "#Consequent", {"1", "3", "2", "4"}},
      {3, "Support Value", {"3", "4", "1", "2"}}, {4, "Confidence Value", {"4", "2", "1", "3"}},
      {0, "Rule No.", {"1", "2", "3", "4"}},
  };
  // Support ascends 0.25 (rules 3, 4) then 0.38 (rules 1, 2); confidence ascends 0.50, 0.60, 0.90,
  // 1.00, giving 4, 2, 1, 3. Key 0 comes last to check that the rule order returns after the
  // others.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszEntry);
    EXPECT_EQ(pCombo->itemText(c.nKey), QString::fromUtf8(c.pszEntry));
    ChooseKey(c.nKey);
    EXPECT_EQ(RuleNumbers(), c.numbers);
  }
}

TEST_F(RuleSummaryPageTest, TheNumbersFormKeepsTheSortOrder) {
  const auto pModel = Groceries();
  Open(pModel.get());
  ChooseKey(CRuleSummaryPage::keySupport);
  ToggleNumbers();
  EXPECT_EQ(RuleNumbers(), (std::vector<std::string>{"3", "4", "1", "2"}));
  EXPECT_EQ(RuleRows()[0][1], "{1, 2}");
  ToggleNumbers();
  EXPECT_EQ(RuleNumbers(), (std::vector<std::string>{"3", "4", "1", "2"}));
  EXPECT_EQ(RuleRows()[0][1], "{bread, milk}");
}

TEST_F(RuleSummaryPageTest, TextTypedIntoTheSortBoxDoesNothing) {
  const auto pModel = Groceries();
  Open(pModel.get());
  auto* pCombo = Control<QComboBox>(9004);
  for (const char* pszTyped : {"jam", "Support Value"}) {
    SCOPED_TRACE(pszTyped);
    // The text replaces the selection; neither a stranger such as jam nor an entry's exact name
    // may add an entry, move the selection or reorder the rows.
    pCombo->lineEdit()->selectAll();
    QTest::keyClicks(pCombo->lineEdit(), QString::fromUtf8(pszTyped));
    QTest::keyClick(pCombo->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(pCombo->count(), 5);
    EXPECT_EQ(pCombo->currentIndex(), 0);
    EXPECT_EQ(RuleNumbers(), (std::vector<std::string>{"1", "2", "3", "4"}));
  }
}

TEST_F(RuleSummaryPageTest, PresortedSupportsSortWithoutDeepRecursion) {
  // Rule i is held by i transactions: thousands of distinct supports that
  // already ascend, the worst case of a last-key pivot.
  constexpr int kRules = 3000;
  std::vector<testing_support::ItemsetSpec> itemsets;
  for (int i = 1; i <= kRules; ++i) {
    itemsets.push_back({{1, 2}, i, {{{2}, 0.5, i, i}}});
  }
  const auto pModel = MakeRuleData({"a", "b"}, kRules, {kRules, kRules}, itemsets);
  m_page.SetRuleData(pModel.get());
  m_page.Activate();
  // With every support distinct and already ascending, the support order must be the model order:
  // entry i is rule index i.
  const std::vector<int>& order = m_page.GetOrder(CRuleSummaryPage::keySupport);
  ASSERT_EQ(order.size(), size_t{kRules});
  for (int i = 0; i < kRules; ++i) {
    ASSERT_EQ(order[static_cast<size_t>(i)], i);
  }
  ChooseKey(CRuleSummaryPage::keySupport);
  // Column 1 of the first and of the last row gives rule numbers 1 and 3000.
  EXPECT_EQ(RuleList().GetItemText(0, 1), "1");
  EXPECT_EQ(RuleList().GetItemText(kRules - 1, 1), "3000");
}

TEST_F(RuleSummaryPageTest, AClickOpensOneMoreSheetForTheRuleInThatRow) {
  const auto pModel = Groceries();
  Open(pModel.get());
  // Under the support key row 0 is rule 3 and row 3 is rule 2; the numbers form is on before any
  // click.
  ChooseKey(CRuleSummaryPage::keySupport);
  ToggleNumbers();
  testing_support::SendMouseMove(*RuleList().viewport(),
                                 RuleList().visualItemRect(RuleList().topLevelItem(0)).center());
  EXPECT_EQ(RuleList().viewport()->cursor().shape(), Qt::PointingHandCursor) << "one click acts";
  ClickRow(0);
  EXPECT_EQ(OpenSheets(QStringLiteral("Rule no. 3")).size(), 1u);
  ClickRow(0);
  const auto sheets = OpenSheets(QStringLiteral("Rule no. 3"));
  ASSERT_EQ(sheets.size(), 2u) << "every click opens one more sheet";
  // Detail sheets are opened without a parent widget.
  EXPECT_EQ(sheets[0]->parentWidget(), nullptr);
  auto* pDetail = qobject_cast<CRuleDetailPage*>(sheets[0]->GetPage(0));
  ASSERT_NE(pDetail, nullptr);
  EXPECT_TRUE(pDetail->IsInitialized()) << "at once, before it is first painted";
  const auto& row = *FindControl<CListCtrl>(pDetail, 9002);
  EXPECT_EQ(row.GetItemText(0, 2), "{1, 2}") << "the form of the summary when it opened";
  EXPECT_EQ(row.GetItemText(0, 3), "{4}");
  // Labels are the whole itemset, then each of its items; the values are the itemset's count 2 and
  // the item supports 6, 5 and 2 from the model's item list.
  EXPECT_EQ(pDetail->GetSupportLabels(),
            (std::vector<std::string>{"{1,2,4}", "{1}", "{2}", "{4}"}));
  EXPECT_EQ(pDetail->GetSupportValues(), (std::vector<int32_t>{2, 6, 5, 2}));

  ClickRow(3);
  EXPECT_EQ(OpenSheets(QStringLiteral("Rule no. 2")).size(), 1u);
  // A point 40 pixels below the last row's bottom-left corner hits no row, so no sheet opens.
  const QPoint below = RuleList().visualItemRect(RuleList().topLevelItem(3)).bottomLeft();
  QTest::mouseClick(RuleList().viewport(), Qt::LeftButton, {}, below + QPoint(5, 40));
  EXPECT_EQ(OpenSheets(QStringLiteral("Rule no. 2")).size(), 1u) << "a click beside the rows";
}

TEST_F(RuleSummaryPageTest, AModelWithoutTransactionsShowsNoSupport) {
  // With 0 transactions the support column reads 0.00 instead of a ratio; confidence stays the
  // given 1.0.
  const auto pModel = MakeRuleData({"a", "b"}, 0, {0, 0}, {{{1, 2}, 0, {{{2}, 1.0, 0, 0}}}});
  Open(pModel.get());
  EXPECT_EQ(RuleRows(), (Rows{{"1", "{a}", "{b}", "0.00", "1.00"}}));
}

TEST_F(RuleSummaryPageTest, NoModelShowsNoRules) {
  Open(nullptr);
  EXPECT_EQ(RuleList().GetItemCount(), 0);
  EXPECT_EQ(Control<CListCtrl>(9003)->GetItemCount(), 0);
  // Changing the key with no rules must still leave the list empty.
  ChooseKey(CRuleSummaryPage::keyConfidence);
  EXPECT_EQ(RuleList().GetItemCount(), 0);
}

}  // namespace
}  // namespace implicor
