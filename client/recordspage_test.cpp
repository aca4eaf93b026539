/*
 * Tests the Records tab inside the main dialog that DialogFixture builds, reading its controls by
 * ID and driving it through the dialog's own loading and refresh. The tests cover the enabled
 * state and the texts before and after the weather set loads, and the width of large counts. They
 * also cover how Update Attributes applies check marks and asks before results are lost, the class
 * histogram sheets and the attribute histogram viewer.
 */
#include "client/recordspage.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "client/minedata.h"
#include "core/data/data.h"
#include "core/models/tcontour.h"
#include "gui/platform/controls.h"
#include "gui/platform/listbox.h"
#include "gui/platform/listctrl.h"
#include "gui/platform/modal.h"
#include "gui/platform/propertysheet.h"
#include "testing/dialogfixture.h"
#include "testing/modalscript.h"

namespace velkor {
namespace {

using testing_support::DialogFixture;
using Rows = std::vector<std::vector<std::string>>;

// The nine controls the page switches together, in the order the page lists them.
constexpr int kNineControls[] = {1085, 1086, 1087, 1088, 1018, 1014, 1056, 1009, 1024};
// Count fields in the order classes, attributes, training cases, test cases, ignore, discrete,
// continuous, which is the order Counts returns.
constexpr int kCountIDs[] = {1025, 1026, 1027, 1028, 1029, 1030, 1031};
constexpr char kUpdateQuestion[] =
    "All trained data will be lost. Do you want to save this session before proceed?";

// The "Records" tab of the main dialog.
class RecordsPageTest : public DialogFixture {
 protected:
  CRecordsPage& Page() { return *m_pDlg->GetRecordsPage(); }
  QWidget* PageControl(int nID) { return FindControl(&Page(), nID); }
  std::string PageText(int nID) { return GetControlText(PageControl(nID)); }
  std::vector<std::string> Counts() {
    std::vector<std::string> counts;
    for (const int nID : kCountIDs) {
      counts.push_back(PageText(nID));
    }
    return counts;
  }
  CListCtrl& Attributes() { return *FindControl<CListCtrl>(&Page(), 1009); }
  // Each row's name, values and check mark.
  Rows AttributeRows() {
    Rows rows;
    for (int i = 0; i < Attributes().GetItemCount(); ++i) {
      rows.push_back({Attributes().GetItemText(i, 0), Attributes().GetItemText(i, 1),
                      Attributes().GetCheck(i) ? "checked" : ""});
    }
    return rows;
  }
  // A real mouse click, so the button's clicked signal runs the page's handler.
  void Press(int nID) { QTest::mouseClick(FindControl<QPushButton>(&Page(), nID), Qt::LeftButton); }
  // Reads a data set of five attributes: two discrete, two continuous and
  // one declared "ignore".
  void LoadFiveAttributes() {
    const std::string strNames = FolderPath("five.names");
    const std::string strData = FolderPath("five.data");
    // The first line names the classes, then one line per attribute; each case holds five
    // attribute values, then its class.
    WriteFile(strNames,
              "yes, no.\na: x, y.\nb: continuous.\nc: p, q.\nd: ignore.\ne: continuous.\n");
    WriteFile(strData, "x,1,p,z,2,yes\ny,3,q,z,4,no\n");
    // The same file serves as training and test set, so both case counts are 2.
    ASSERT_TRUE(m_pDlg->ReadData(strNames, strData, strData));
    m_pDlg->Refresh(true);
  }
  // An ASSERT in a void helper returns from the helper only, and the test goes on.
  static void WriteFile(const std::string& strPath, const char* pszText) {
    QFile file(QString::fromStdString(strPath));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(pszText);
  }
  // Only visible sheets titled "Records" count, so a closed sheet, which is only hidden, drops
  // out.
  std::vector<CPropertySheet*> OpenSheets() {
    std::vector<CPropertySheet*> sheets;
    for (QWidget* pWindow : QApplication::topLevelWidgets()) {
      auto* pSheet = qobject_cast<CPropertySheet*>(pWindow);
      if (pSheet != nullptr && pSheet->isVisible() && pSheet->windowTitle() == "Records") {
        sheets.push_back(pSheet);
      }
    }
    return sheets;
  }
};

TEST_F(RecordsPageTest, ShowsTheDataSetItsClassesAndItsAttributes) {
  // Before loading, each of the nine is disabled and every count shows "-".
  for (const int nID : kNineControls) {
    EXPECT_FALSE(PageControl(nID)->isEnabled()) << nID;
  }
  EXPECT_EQ(Counts(), std::vector<std::string>(7, "-"));

  LoadWeather();
  for (const int nID : kNineControls) {
    EXPECT_TRUE(PageControl(nID)->isEnabled()) << nID;
  }
  EXPECT_EQ(PageText(1052), "weather");
  EXPECT_EQ(PageControl(1053)->toolTip().toStdString(), WeatherPath(".names"));
  EXPECT_EQ(PageControl(1054)->toolTip().toStdString(), WeatherPath(".data"));
  EXPECT_EQ(PageControl(1055)->toolTip().toStdString(), WeatherPath(".test"));
  // Weather has 2 classes, 4 attributes, 14 cases in each set, none ignored, 2 discrete and 2
  // continuous.
  EXPECT_EQ(Counts(), (std::vector<std::string>{"2", "4", "14", "14", "0", "2", "2"}));
  const auto* pClasses = FindControl<CListBox>(&Page(), 1024);
  ASSERT_EQ(pClasses->GetCount(), 2);
  EXPECT_EQ(pClasses->GetText(0), "yes");
  EXPECT_EQ(pClasses->GetText(1), "no");
  EXPECT_EQ(AttributeRows(), (Rows{{"outlook", "sunny,overcast,rainy", "checked"},
                                   {"temperature", "continuous", "checked"},
                                   {"humidity", "continuous", "checked"},
                                   {"windy", "TRUE,FALSE", "checked"}}));

  // Disabling group 2 turns off Update Attributes, and enabling it brings the button back.
  m_pDlg->EnableGroup(2, false);  // a learning run
  EXPECT_FALSE(PageControl(1056)->isEnabled());
  m_pDlg->EnableGroup(2, true);
  EXPECT_TRUE(PageControl(1056)->isEnabled());
}

TEST_F(RecordsPageTest, CountsOfLargeDataSetsShowWhole) {
  const std::string strNames = FolderPath("large.names");
  const std::string strData = FolderPath("large.data");
  WriteFile(strNames, "yes, no.\na: continuous.\nb: continuous.\n");
  std::string strCases;
  // 12345 cases with alternating classes put five digits into the training count field.
  for (int i = 0; i < 12345; ++i) {
    strCases += i % 2 == 0 ? "1,2,yes\n" : "3,4,no\n";
  }
  WriteFile(strData, strCases.c_str());
  ASSERT_TRUE(m_pDlg->ReadData(strNames, strData, strData));
  m_pDlg->Refresh(true);
  ASSERT_EQ(PageText(1027), "12345");
  // Each field is as wide as its text, and no field runs into its neighbour.
  for (const int nID : kCountIDs) {
    const auto* pField = FindControl<QLabel>(&Page(), nID);
    EXPECT_GE(pField->width(), pField->fontMetrics().horizontalAdvance(pField->text())) << nID;
  }
  // The left column's fields must not overlap any label on their row.
  for (const int nID : {1027, 1025, 1026}) {
    const QWidget* pLeft = PageControl(nID);
    for (QWidget* pOther : Page().findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
      if (pOther != pLeft && pOther->y() == pLeft->y()) {
        EXPECT_FALSE(pOther->geometry().intersects(pLeft->geometry())) << nID;
      }
    }
  }
}

TEST_F(RecordsPageTest, UpdateAttributesAppliesTheCheckMarks) {
  LoadFiveAttributes();
  EXPECT_EQ(Counts(), (std::vector<std::string>{"2", "5", "2", "2", "0", "2", "3"}))
      << "an attribute declared ignore counts as continuous";
  EXPECT_EQ(AttributeRows()[3], (std::vector<std::string>{"d", "", "checked"}));

  // Unchecks b and e, the two continuous attributes, without pressing the button yet.
  Attributes().SetCheck(1, false);
  Attributes().SetCheck(4, false);
  EXPECT_EQ(m_pDlg->GetMineData()->IsSelected(1), 1) << "a check mark alone changes nothing";
  Press(1056);
  EXPECT_TRUE(m_boxes.GetShown().empty()) << "no results, no question";
  const CMineData& session = *m_pDlg->GetMineData();
  EXPECT_EQ(session.IsSelected(1), 0);
  EXPECT_EQ(session.IsSelected(4), 0);
  EXPECT_EQ(session.GetSelTrain()->NumAttributes(), 3);
  // After the update: 2 discrete (a and c), 1 continuous (d), and 5 - 2 - 1 = 2 ignored.
  EXPECT_EQ(Counts(), (std::vector<std::string>{"2", "5", "2", "2", "2", "2", "1"}));
  // The selected attributes a, c and d appear in list 1057.
  EXPECT_EQ(ListEntries(1057), (std::vector<std::string>{"a", "c", "d"}));
  EXPECT_EQ(AttributeRows()[1], (std::vector<std::string>{"b", "continuous", ""}));
}

TEST_F(RecordsPageTest, UpdateAttributesAsksBeforeResultsAreLost) {
  LoadWeather();
  // One result present makes the page ask before applying.
  m_pDlg->AddRawTreeResult(std::make_unique<CTContour>());
  Attributes().SetCheck(0, false);

  // Cancel first: the question must show, and nothing may change.
  m_boxes.Queue(MessageAnswer::Cancel);
  Press(1056);
  ASSERT_EQ(m_boxes.GetShown().size(), 1u);
  EXPECT_EQ(m_boxes.GetShown()[0].strText, kUpdateQuestion);
  EXPECT_EQ(m_boxes.GetShown()[0].buttons, MessageButtons::YesNoCancel);
  EXPECT_EQ(m_boxes.GetShown()[0].icon, MessageIcon::Exclamation);
  EXPECT_EQ(m_pDlg->GetMineData()->IsSelected(0), 1);
  EXPECT_EQ(m_pDlg->GetMineData()->GetResultCount(), 1);

  // No goes on without saving: the selection applies and the result is gone.
  m_boxes.Queue(MessageAnswer::No);
  Press(1056);
  EXPECT_EQ(m_pDlg->GetMineData()->IsSelected(0), 0);
  EXPECT_EQ(m_pDlg->GetMineData()->GetResultCount(), 0);
  EXPECT_TRUE(ListEntries(1058).empty());
}

TEST_F(RecordsPageTest, EveryClassHistogramOpensOneMoreSheetThatOutlivesTheData) {
  LoadWeather();
  // Three presses must give three separate sheets.
  for (int i = 0; i < 3; ++i) {
    Press(1018);
  }
  const std::vector<CPropertySheet*> sheets = OpenSheets();
  ASSERT_EQ(sheets.size(), 3u);
  for (CPropertySheet* pSheet : sheets) {
    // The sheets have no parent, so they stand apart from the main dialog.
    EXPECT_EQ(pSheet->parentWidget(), nullptr);
    EXPECT_EQ(pSheet->GetActivePage()->GetCaption(), "Classes");
  }
  LoadFiveAttributes();  // the sheets' data set is gone
  for (CPropertySheet* pSheet : sheets) {
    const auto* pList = FindControl<CListCtrl>(pSheet->GetActivePage(), 1024);
    EXPECT_EQ(pList->GetItemText(0, 0), "yes");
    // The sheets still show the weather classes, "yes" with 9, though the session now holds
    // another data set.
    EXPECT_EQ(pList->GetItemText(0, 1), "9");
    // grab renders each sheet, so its painting runs over the old data as well.
    pSheet->grab();
  }
  for (CPropertySheet* pSheet : sheets) {
    pSheet->close();  // closing only hides
  }
  EXPECT_TRUE(OpenSheets().empty());
}

TEST_F(RecordsPageTest, AttributeHistogramPlotsTheTrainingSetAsRead) {
  LoadFiveAttributes();
  // b is taken out of mining before the viewer opens.
  Attributes().SetCheck(1, false);
  Press(1056);
  // Set as main window so the viewer's parent can be compared with it; reset afterwards.
  SetMainWindow(m_pDlg.get());
  QString caption;
  QStringList attributes;
  const QWidget* pOwner = nullptr;
  {
    const testing_support::ModalScriptScope script([&](QDialog& dialog) {
      caption = dialog.windowTitle();
      pOwner = dialog.parentWidget();
      const auto* pBox = FindControl<QComboBox>(&dialog, 2005);
      for (int i = 0; i < pBox->count(); ++i) {
        attributes.push_back(pBox->itemText(i));
      }
    });
    // The viewer runs modally, so the script reads its title, parent and attribute combo while it
    // is shown, and it must run exactly once.
    Press(1014);
    EXPECT_EQ(script.GetRuns(), 1);
  }
  SetMainWindow(nullptr);
  EXPECT_EQ(caption, QStringLiteral("Histogram Viewer"));
  EXPECT_EQ(pOwner, m_pDlg.get());
  // Every attribute, the one left out of mining too.
  EXPECT_EQ(attributes, (QStringList{"a", "b", "c", "d", "e"}));
}

}  // namespace
}  // namespace velkor
