/*
 * Checks both page kinds on the same data. Each page is given an attribute and the data, put into
 * a property sheet and created. Its list rows, figures and chart bars are then read back through
 * control ids.
 */
#include "client/attinfopage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/attinfotestpage.h"
#include "client/attinfotrainpage.h"
#include "core/data/data.h"
#include "gui/platform/controls.h"
#include "gui/platform/listctrl.h"
#include "gui/platform/propertysheet.h"
#include "gui/widgets/classchart.h"
#include "testing/databuilder.h"
#include "testing/dialogdriver.h"

namespace velkor {
namespace {

using testing_support::MakeData;
using testing_support::TextOf;
using Rows = std::vector<std::vector<std::string>>;

constexpr int kValueListID = 1034;

// The values a and b of attribute 1 over four cases: a, b, b and one missing.
std::unique_ptr<CData> MakeFourCases() {
  // Attribute 0 is continuous and attribute 1 discrete, so only attribute 1 may be shown; "?"
  // marks the missing value.
  return MakeData({"yes", "no"},
                  {{"n", ATT_CONTINUOUS, {"continuous"}}, {"ab", ATT_DISCRETE, {"a", "b"}}},
                  {{"1", "a", "yes"}, {"2", "b", "no"}, {"3", "b", "no"}, {"4", "?", "yes"}});
}

Rows RowsOf(const CAttInfoPage& page) {
  const auto* pList = FindControl<CListCtrl>(&page, kValueListID);
  Rows rows;
  for (int i = 0; i < pList->GetItemCount(); ++i) {
    rows.push_back({pList->GetItemText(i, 0), pList->GetItemText(i, 1), pList->GetItemText(i, 2)});
  }
  return rows;
}

TEST(AttInfoPageTest, CountsEveryValueOfTheAttributeWithTheMissingOnesFirst) {
  auto data = MakeFourCases();
  CAttInfoTrainPage train;
  CAttInfoTestPage test;
  for (CAttInfoPage* pPage :
       {static_cast<CAttInfoPage*>(&train), static_cast<CAttInfoPage*>(&test)}) {
    pPage->SetAttribute(1);
    pPage->SetData(*data);
  }
  data.reset();  // the pages keep what they show
  CPropertySheet sheet("Attribute");
  sheet.AddPage(&train);
  sheet.AddPage(&test);
  sheet.Create();
  sheet.SetActivePage(1);

  EXPECT_EQ(train.GetCaption(), "Train Cases");
  EXPECT_EQ(test.GetCaption(), "Test Cases");
  for (const CAttInfoPage* pPage :
       {static_cast<CAttInfoPage*>(&train), static_cast<CAttInfoPage*>(&test)}) {
    // Value a is one case in four, 25.00, and b is two, 50.00. The missing case fills the Unknown
    // row.
    EXPECT_EQ(RowsOf(*pPage),
              (Rows{{"Unknown", "1", "25.00"}, {"a", "1", "25.00"}, {"b", "2", "50.00"}}));
    // Classes 2, attributes 2, cases 4, and value slots 3, counting Unknown.
    EXPECT_EQ(TextOf(pPage, 1025), QStringLiteral("2"));
    EXPECT_EQ(TextOf(pPage, 1026), QStringLiteral("2"));
    EXPECT_EQ(TextOf(pPage, 1027), QStringLiteral("4"));
    EXPECT_EQ(TextOf(pPage, 1028), QStringLiteral("3"));
  }
  // Each page's chart carries its own id: the train page holds 2546 and none with the test page's
  // 2545.
  EXPECT_EQ(FindControl<CClassChart>(&train, 2545), nullptr);
  auto* pChart = FindControl<CClassChart>(&train, 2546);
  ASSERT_NE(pChart, nullptr);
  ASSERT_NE(FindControl<CClassChart>(&test, 2545), nullptr);
  const CRect rcArea = pChart->GetChartArea();
  // Heights truncate: a quarter of 175 is 43.75 and shows as 43, and a half is 87.5 and shows as
  // 87.
  EXPECT_EQ(pChart->GetBarRect(0, rcArea).Height(), 43) << "175 x 1 / 4";
  EXPECT_EQ(pChart->GetBarRect(1, rcArea).Height(), 43);
  EXPECT_EQ(pChart->GetBarRect(2, rcArea).Height(), 87);
}

// With no cases every slot is 0 and each share 0.00, with no division by zero.
TEST(AttInfoPageTest, NoCasesShowZeros) {
  const auto data = MakeData({"yes"}, {{"ab", ATT_DISCRETE, {"a", "b"}}}, {});
  CAttInfoTrainPage page;
  page.SetAttribute(0);
  page.SetData(*data);
  CPropertySheet sheet("Attribute");
  sheet.AddPage(&page);
  sheet.Create();
  EXPECT_EQ(RowsOf(page), (Rows{{"Unknown", "0", "0.00"}, {"a", "0", "0.00"}, {"b", "0", "0.00"}}));
}

}  // namespace
}  // namespace velkor
