/*
 * Checks the visualizer from outside, finding its sheets by caption: each launch opens one more
 * parentless sheet, the sheets keep their rules after the model is freed, closing only hides, and
 * destroying the object deletes every summary and detail sheet. A large rule set checks that no
 * text is cut in the summary or the detail, in both the name and number forms.
 */
#include "implicor/rulevisualizerinterface.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPointer>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/models/ruledata.h"
#include "gui/platform/controls.h"
#include "gui/platform/listctrl.h"
#include "gui/platform/propertysheet.h"
#include "implicor/ruledetailpage.h"
#include "implicor/rulesummarypage.h"
#include "testing/cuttexts.h"
#include "testing/largemodels.h"
#include "testing/rulebuilder.h"
#include "testing/sheetfinder.h"

namespace implicor {
namespace {

using testing_support::OpenSheets;

// {bread} -> {milk}, held by 3 of 8 transactions.
std::unique_ptr<CRuleData> BreadAndMilk() {
  return testing_support::MakeRuleData({"bread", "milk"}, 8, {6, 5},
                                       {{{1, 2}, 3, {{{2}, 0.5, 6, 5}}}});
}

// Page 0 of each visualizer sheet is its summary page.
CRuleSummaryPage& SummaryOf(const CPropertySheet& sheet) {
  return *qobject_cast<CRuleSummaryPage*>(sheet.GetPage(0));
}

void ClickFirstRow(CRuleSummaryPage& page) {
  auto& list = *FindControl<CListCtrl>(&page, 9002);
  const QRect rect = list.visualItemRect(list.topLevelItem(0));
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, rect.center());
}

TEST(RuleVisualizerInterfaceTest, EveryLaunchOpensASheetThatLivesAsLongAsTheObject) {
  const auto pModel = BreadAndMilk();
  auto pVisualizer = std::make_unique<CRuleVisualizerInterface>();
  pVisualizer->Launch(pModel.get());
  pVisualizer->Launch(nullptr);
  auto sheets = OpenSheets(QStringLiteral("Rule Visualizer"));
  ASSERT_EQ(sheets.size(), 2u);
  for (CPropertySheet* pSheet : sheets) {
    EXPECT_EQ(pSheet->parentWidget(), nullptr);
    ASSERT_EQ(pSheet->GetPageCount(), 1);
    EXPECT_EQ(pSheet->GetPage(0)->GetCaption(), "Rule Summary");
  }
  // The test does not rely on the order OpenSheets returns; the sheet with the rule is moved to
  // the front.
  if (SummaryOf(*sheets[0]).GetRuleCount() == 0) {
    std::swap(sheets[0], sheets[1]);
  }
  EXPECT_EQ(SummaryOf(*sheets[0]).GetRuleCount(), 1);
  EXPECT_EQ(SummaryOf(*sheets[1]).GetRuleCount(), 0) << "no model, no rules";

  ClickFirstRow(SummaryOf(*sheets[0]));
  sheets[0]->close();
  // A QPointer turns null once its object is deleted, which the checks after reset use.
  const QPointer<CPropertySheet> pClosed = sheets[0];
  const QPointer<CPropertySheet> pOpen = sheets[1];
  const QPointer<CPropertySheet> pDetail = OpenSheets(QStringLiteral("Rule no. 1")).at(0);
  EXPECT_TRUE(pDetail->isVisible()) << "a detail sheet stays when its summary closes";
  EXPECT_FALSE(pClosed.isNull()) << "closing only hides";

  pVisualizer.reset();
  EXPECT_TRUE(pClosed.isNull());
  EXPECT_TRUE(pOpen.isNull());
  EXPECT_TRUE(pDetail.isNull());
}

TEST(RuleVisualizerInterfaceTest, TheSheetsShowTheModelAfterItIsGone) {
  auto pModel = BreadAndMilk();
  CRuleVisualizerInterface visualizer;
  visualizer.Launch(pModel.get());
  // The model is freed before any click, so sorting, toggling and the detail sheets can use only
  // what the page kept.
  pModel.reset();
  CRuleSummaryPage& page = SummaryOf(*OpenSheets(QStringLiteral("Rule Visualizer")).at(0));
  FindControl<QComboBox>(&page, 9004)->setCurrentIndex(CRuleSummaryPage::keySupport);
  ClickFirstRow(page);
  QTest::mouseClick(FindControl<QCheckBox>(&page, 9006), Qt::LeftButton);
  ClickFirstRow(page);
  const auto details = OpenSheets(QStringLiteral("Rule no. 1"));
  // The only rule is rule 1, so both clicks, one by names and one by numbers, open a sheet of that
  // caption.
  ASSERT_EQ(details.size(), 2u);
  std::vector<std::vector<std::string>> labels;
  for (const CPropertySheet* pSheet : details) {
    const auto& detail = *qobject_cast<CRuleDetailPage*>(pSheet->GetPage(0));
    // The itemset's count 3, then bread's 6 and milk's 5.
    EXPECT_EQ(detail.GetSupportValues(), (std::vector<int32_t>{3, 6, 5}));
    labels.push_back(detail.GetSupportLabels());
  }
  // Sorted so the check holds whichever detail sheet comes first.
  std::sort(labels.begin(), labels.end());
  EXPECT_EQ(labels, (std::vector<std::vector<std::string>>{{"{1,2}", "{1}", "{2}"},
                                                           {"{bread,milk}", "{bread}", "{milk}"}}));
}

TEST(RuleVisualizerInterfaceTest, ThePagesShowTheTextsOfALargeRuleSetUncut) {
  const auto pModel = testing_support::BuildLargeRules();
  CRuleVisualizerInterface visualizer;
  visualizer.Launch(pModel.get());
  CRuleSummaryPage& summary = SummaryOf(*OpenSheets(QStringLiteral("Rule Visualizer")).at(0));
  auto& list = *FindControl<CListCtrl>(&summary, 9002);
  // The detail of the rule in the last row, the one of most items.
  const auto openLast = [&list]() -> QWidget& {
    QTreeWidgetItem* pItem = list.topLevelItem(list.GetItemCount() - 1);
    // Scroll first: a row below the view has no visible rectangle to click.
    list.scrollToItem(pItem);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(pItem).center());
    // Column 1 holds the rule number, which names the detail sheet.
    const QString caption = QStringLiteral("Rule no. ") + pItem->text(1);
    return *OpenSheets(caption).at(0)->GetPage(0);
  };
  const auto toggleNumbers = [&summary] {
    QTest::mouseClick(FindControl<QCheckBox>(&summary, 9006), Qt::LeftButton);
  };
  FindControl<QComboBox>(&summary, 9004)->setCurrentIndex(CRuleSummaryPage::keyAntecedentSize);
  const struct {
    const char* pszWindow;
    std::function<QWidget&()> open;
  } windows[] = {
      {"summary by names", [&]() -> QWidget& { return summary; }},
      {"detail by names", openLast},
      {"summary by numbers", [&]() -> QWidget& { return toggleNumbers(), summary; }},
      {"detail by numbers", openLast},
  };
  // The windows run in list order: the third toggles to numbers before returning the summary, so
  // the fourth detail opens in the number form.
  for (const auto& window : windows) {
    EXPECT_THAT(testing_support::CutTexts(window.open()), testing::IsEmpty()) << window.pszWindow;
  }
}

}  // namespace
}  // namespace implicor
