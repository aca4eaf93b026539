/*
 * Tests the class page inside a property sheet. Small data sets come from MakeClasses or MakeData
 * and are handed to the page before the sheet creates it. The list rows, the summary labels and
 * the chart's bars are then read back through the page's control IDs. The cases cover switching
 * between training and test cases, empty sets, icons repeating over many classes, and a test set
 * of another schema whose data is gone before the page is shown.
 */
#include "client/classpage.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QTreeWidget>
#include <memory>
#include <string>
#include <vector>

#include "core/data/data.h"
#include "gui/platform/controls.h"
#include "gui/platform/listctrl.h"
#include "gui/platform/propertysheet.h"
#include "gui/platform/qtgeometry.h"
#include "gui/widgets/classchart.h"
#include "testing/databuilder.h"
#include "testing/dialogdriver.h"

namespace velkor {
namespace {

using testing_support::MakeData;
using testing_support::TextOf;

// These must match the IDs the page gives its combo box, class list and chart.
constexpr int kCasesID = 1001;
constexpr int kClassListID = 1024;
constexpr int kChartID = 90;

// A data set with one attribute whose cases fall into the classes as counted.
std::unique_ptr<CData> MakeClasses(const std::vector<std::string>& classes,
                                   const std::vector<int>& counts) {
  std::vector<std::vector<std::string>> cases;
  for (size_t c = 0; c < counts.size(); ++c) {
    for (int i = 0; i < counts[c]; ++i) {
      // Each case holds the value "1" for x, followed by its class name.
      cases.push_back({"1", classes[c]});
    }
  }
  return MakeData(classes, {{"x", ATT_CONTINUOUS, {"continuous"}}}, cases);
}

// A class page in the sheet that the "Records" tab opens.
class ClassPageTest : public ::testing::Test {
 protected:
  // SetInfo comes before SetData, and both come before the sheet creates the page, whose
  // OnInitDialog reads the counts.
  void Open(const CData& train, const CData& test) {
    m_page.SetInfo(train);
    m_page.SetData(test);
    m_sheet.AddPage(&m_page);
    m_sheet.Create();
  }
  // Each row's class, cases and share.
  std::vector<std::vector<std::string>> Rows() {
    auto* pList = FindControl<CListCtrl>(&m_page, kClassListID);
    std::vector<std::vector<std::string>> rows;
    for (int i = 0; i < pList->GetItemCount(); ++i) {
      rows.push_back(
          {pList->GetItemText(i, 0), pList->GetItemText(i, 1), pList->GetItemText(i, 2)});
    }
    return rows;
  }
  void ChooseCases(int nIndex) {
    FindControl<QComboBox>(&m_page, kCasesID)->setCurrentIndex(nIndex);
  }
  CClassChart* Chart() { return FindControl<CClassChart>(&m_page, kChartID); }
  // The height of a class bar: the chart's share of its full 175 pixels.
  int BarHeight(int nBar) {
    const CRect rcArea = Chart()->GetChartArea();
    return Chart()->GetBarRect(nBar, rcArea).Height();
  }

  CClassPage m_page;
  CPropertySheet m_sheet{"Records"};
};

TEST_F(ClassPageTest, ListsAndChartsTheCasesOfEachClass) {
  const auto train = MakeClasses({"yes", "no"}, {9, 5});
  const auto test = MakeClasses({"yes", "no"}, {1, 3});
  Open(*train, *test);
  EXPECT_EQ(m_sheet.windowTitle(), QStringLiteral("Records"));
  EXPECT_EQ(m_page.GetCaption(), "Classes");
  auto* pCombo = FindControl<QComboBox>(&m_page, kCasesID);
  EXPECT_EQ(pCombo->currentText(), QStringLiteral("Train cases"));
  EXPECT_EQ(pCombo->count(), 2);
  // 9 of 14 is 64.2857 percent and 5 of 14 is 35.714, shown with two decimals.
  EXPECT_EQ(Rows(),
            (std::vector<std::vector<std::string>>{{"yes", "9", "64.29"}, {"no", "5", "35.71"}}));
  EXPECT_EQ(TextOf(&m_page, 1025), QStringLiteral("2"));
  EXPECT_EQ(TextOf(&m_page, 1026), QStringLiteral("1"));
  EXPECT_EQ(TextOf(&m_page, 1027), QStringLiteral("14"));
  EXPECT_EQ(TextOf(&m_page, 1028), QStringLiteral("4"));
  // The attribute figure holds "1" but is hidden.
  EXPECT_FALSE(FindControl(&m_page, 1026)->isVisible());
  ASSERT_NE(Chart(), nullptr);
  EXPECT_EQ(BarHeight(0), 112) << "175 x 9 / 14";
  // 175 x 5 / 14 is 62.5, truncated in the same way as the first bar's 112.5.
  EXPECT_EQ(BarHeight(1), 62);
  // The chart fills its frame, inset by one pixel on each side.
  const CRect rcFrame = FromQRect(FindControl(&m_page, 1032)->geometry());
  EXPECT_EQ(FromQRect(Chart()->geometry()),
            CRect(rcFrame.left + 1, rcFrame.top + 1, rcFrame.right - 1, rcFrame.bottom - 1));

  ChooseCases(1);
  EXPECT_EQ(Rows(),
            (std::vector<std::vector<std::string>>{{"yes", "1", "25.00"}, {"no", "3", "75.00"}}));
  // With four test cases, 175 x 1 / 4 is 43.75 and 175 x 3 / 4 is 131.25, both truncated.
  EXPECT_EQ(BarHeight(0), 43);
  EXPECT_EQ(BarHeight(1), 131);
  // Switching back shows the training counts again, unchanged.
  ChooseCases(0);
  EXPECT_EQ(Rows()[0], (std::vector<std::string>{"yes", "9", "64.29"}));
  EXPECT_EQ(BarHeight(0), 112);
}

TEST_F(ClassPageTest, AnEmptySetShowsZeros) {
  const auto train = MakeClasses({"a", "b", "c"}, {0, 0, 0});
  Open(*train, *train);
  EXPECT_EQ(Rows(), (std::vector<std::vector<std::string>>{
                        {"a", "0", "0.00"}, {"b", "0", "0.00"}, {"c", "0", "0.00"}}));
  EXPECT_EQ(TextOf(&m_page, 1027), QStringLiteral("0"));
  // With no cases, every share and every bar is zero, with no division by zero.
  EXPECT_EQ(BarHeight(0), 0);
}

TEST_F(ClassPageTest, TheNinthClassWearsTheIconOfTheFirst) {
  std::vector<std::string> classes;
  for (int c = 0; c < 10; ++c) {
    classes.push_back("class" + std::to_string(c));
  }
  const auto train = MakeClasses(classes, std::vector<int>(10, 1));
  Open(*train, *train);
  auto* pList = FindControl<CListCtrl>(&m_page, kClassListID);
  const auto Icon = [&](int nRow) {
    return pList->topLevelItem(nRow)->icon(0).pixmap(16, 16).toImage();
  };
  // Rows 8 and 9 repeat the icons of rows 0 and 1, while neighbouring rows differ.
  EXPECT_EQ(Icon(8), Icon(0));
  EXPECT_EQ(Icon(9), Icon(1));
  EXPECT_NE(Icon(0), Icon(1));
  EXPECT_TRUE(Chart()->HasScrollBar(Qt::Horizontal)) << "ten classes are wider than the view";
}

TEST_F(ClassPageTest, OutlivesItsDataSetsAndCountsOnlyClassesOfTheTrainingSet) {
  auto train = MakeClasses({"yes", "no"}, {2, 1});
  // A test set of another schema, as a foreign session file may hold: more
  // attributes and a class the training set does not have.
  auto test = MakeData({"yes", "no", "maybe"},
                       {{"x", ATT_CONTINUOUS, {"continuous"}}, {"y", ATT_DISCRETE, {"u", "v"}}},
                       {{"1", "u", "maybe"}, {"2", "v", "no"}, {"3", "?", "maybe"}});
  m_page.SetInfo(*train);
  m_page.SetData(*test);
  // Both sets are destroyed before the sheet creates the page, so everything shown comes from the
  // page's own copies.
  train.reset();
  test.reset();
  m_sheet.AddPage(&m_page);
  m_sheet.Create();
  EXPECT_EQ(Rows(),
            (std::vector<std::vector<std::string>>{{"yes", "2", "66.67"}, {"no", "1", "33.33"}}));
  ChooseCases(1);
  // "yes" has none of the test cases and "no" has one of three; the two "maybe" cases count in the
  // total but in no row.
  EXPECT_EQ(Rows(),
            (std::vector<std::vector<std::string>>{{"yes", "0", "0.00"}, {"no", "1", "33.33"}}));
  EXPECT_EQ(TextOf(&m_page, 1028), QStringLiteral("3"));
  // Painting after the data sets are gone uses the captions the page built from its own class
  // names.
  m_sheet.grab();  // paints the chart with its captions
}

}  // namespace
}  // namespace velkor
