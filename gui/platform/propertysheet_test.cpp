/*
 * Tests CPropertySheet with CountingPage, a page that counts OnInitDialog calls and exchanges one
 * integer with a line edit. The cases cover modeless sheets kept on the heap, lazy initialisation,
 * detaching pages in either deletion order, child sheets, key handling inside a parent dialog, and
 * a modal run driven by ModalScriptScope with message boxes captured by MessageBoxScript.
 */
#include "gui/platform/propertysheet.h"

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest/QTest>
#include <memory>

#include "gui/platform/controls.h"
#include "gui/platform/dataexchange.h"
#include "gui/platform/propertypage.h"
#include "testing/messageboxscript.h"
#include "testing/modalscript.h"

namespace {

using testing_support::MessageBoxScript;
using testing_support::ModalScriptScope;

// A page that counts its initialisations and exchanges one number.
class CountingPage : public CPropertyPage {
 public:
  // The edit carries control id 1061 so DoDataExchange and FindControl can reach it; the minimum
  // size lets the child-sheet test check that the sheet grows to fit its pages.
  explicit CountingPage(const std::string& strCaption) : CPropertyPage(strCaption) {
    auto* pEdit = new QLineEdit(this);
    SetControlId(pEdit, 1061);
    setMinimumSize(120, 80);
  }
  int m_nInits = 0;
  // Starts at 10, so a freshly initialised page shows "10" in its edit.
  int m_nBins = 10;

 protected:
  bool OnInitDialog() override {
    ++m_nInits;
    // Calling the base loads the number into the edit.
    return CPropertyPage::OnInitDialog();
  }
  void DoDataExchange(DataExchange& dx) override { ExchangeNumber(dx, 1061, m_nBins); }
};

// What a command leaves behind: a sheet and pages on the heap, kept in
// lists by the window that opened them, as the visualizers do.
struct OpenedSheets {
  std::vector<std::unique_ptr<CPropertySheet>> sheets;
  std::vector<std::unique_ptr<CountingPage>> pages;
};

// Makes one heap sheet with two pages and shows it modeless; ownership moves into opened, so sheet
// and pages outlive this call.
void OpenSummary(OpenedSheets& opened) {
  auto pSheet = std::make_unique<CPropertySheet>("Summary");
  for (const char* pszCaption : {"Class Summary", "Error Summary"}) {
    opened.pages.push_back(std::make_unique<CountingPage>(pszCaption));
    pSheet->AddPage(opened.pages.back().get());
  }
  pSheet->Create();
  opened.sheets.push_back(std::move(pSheet));
}

TEST(PropertySheetTest, AModelessSheetOutlivesTheFunctionThatOpenedIt) {
  OpenedSheets opened;
  OpenSummary(opened);
  OpenSummary(opened);

  ASSERT_EQ(opened.sheets.size(), 2u);
  for (const auto& pSheet : opened.sheets) {
    EXPECT_TRUE(pSheet->isVisible());
    EXPECT_TRUE(pSheet->isWindow());
    EXPECT_EQ(pSheet->parentWidget(), nullptr);
    EXPECT_EQ(pSheet->windowTitle(), QStringLiteral("Summary"));
    EXPECT_EQ(pSheet->GetTabControl()->tabText(1), QStringLiteral("Error Summary"));
  }
  opened.sheets[0]->close();
  EXPECT_FALSE(opened.sheets[0]->isVisible());
  EXPECT_EQ(opened.sheets[0]->GetPageCount(), 2) << "closing hides the sheet only";
}

TEST(PropertySheetTest, PagesInitialiseOnFirstActivationOnly) {
  OpenedSheets opened;
  OpenSummary(opened);
  CPropertySheet& sheet = *opened.sheets[0];
  // Create activated only the current first tab, so only the first page has initialised and loaded
  // its number.
  EXPECT_EQ(opened.pages[0]->m_nInits, 1);
  EXPECT_EQ(opened.pages[1]->m_nInits, 0);
  EXPECT_EQ(FindControl<QLineEdit>(opened.pages[0].get(), 1061)->text(), QStringLiteral("10"));

  // Each switch activates the page twice, once through currentChanged and once in SetActivePage
  // itself; the flag in Activate keeps each count at one.
  sheet.SetActivePage(1);
  sheet.SetActivePage(0);
  sheet.GetTabControl()->setCurrentIndex(1);
  EXPECT_EQ(opened.pages[0]->m_nInits, 1);
  EXPECT_EQ(opened.pages[1]->m_nInits, 1);
  EXPECT_EQ(sheet.GetActivePage(), opened.pages[1].get());
}

TEST(PropertySheetTest, SheetsNeverOwnTheirPages) {
  OpenedSheets opened;
  OpenSummary(opened);
  const QPointer<CountingPage> pFirst = opened.pages[0].get();

  opened.sheets.clear();  // sheets first, as the visualizers delete them
  ASSERT_FALSE(pFirst.isNull());
  // The destroyed sheet handed the page back detached and hidden.
  EXPECT_EQ(pFirst->parentWidget(), nullptr);
  EXPECT_FALSE(pFirst->isVisible());
  opened.pages.clear();

  OpenSummary(opened);
  opened.pages.clear();  // pages first, as the main dialog deletes them
  // A deleted child widget leaves its tab widget, so the sheet has no pages left to detach.
  EXPECT_EQ(opened.sheets[0]->GetPageCount(), 0);
  opened.sheets.clear();
}

TEST(PropertySheetTest, AChildSheetSitsInItsParent) {
  QWidget dialog;
  CountingPage records("Records");
  CountingPage mine("Mine Data");
  CPropertySheet sheet("", nullptr);
  sheet.AddPage(&records);
  sheet.AddPage(&mine);
  sheet.CreateChild(&dialog);
  sheet.move(10, 20);
  dialog.show();

  EXPECT_EQ(sheet.parentWidget(), &dialog);
  EXPECT_FALSE(sheet.isWindow());
  EXPECT_TRUE(sheet.isVisible());
  EXPECT_EQ(records.m_nInits, 1);
  // The fixed-size layout sizes the sheet to its pages, so it is at least the page's minimum
  // width.
  EXPECT_GE(sheet.width(), 120);
}

TEST(PropertySheetTest, AChildSheetLeavesEscapeAndEnterToItsDialog) {
  class KeyedDialog : public QDialog {
   public:
    // These overrides count the keys that reach the dialog instead of closing it.
    void accept() override { ++m_nAccepts; }
    void reject() override { ++m_nRejects; }
    int m_nAccepts = 0;
    int m_nRejects = 0;
  } dialog;
  CountingPage records("Records");
  CPropertySheet sheet("", nullptr);
  sheet.AddPage(&records);
  sheet.CreateChild(&dialog);
  dialog.show();
  QWidget* pEdit = FindControl(&records, 1061);
  ASSERT_NE(pEdit, nullptr);

  // Escape in the page's edit passes through the child sheet's keyPressEvent up to the dialog's
  // reject.
  QTest::keyClick(pEdit, Qt::Key_Escape);
  EXPECT_EQ(dialog.m_nRejects, 1);
  EXPECT_TRUE(sheet.isVisible());
  QTest::keyClick(pEdit, Qt::Key_Return);
  EXPECT_TRUE(sheet.isVisible());
}

TEST(PropertySheetTest, AModalSheetTakesItsPagesFieldsOnOk) {
  CountingPage first("Options");
  CountingPage second("More");
  // Start page 1 makes the second page current before the modal run.
  CPropertySheet sheet("Options", nullptr, 1);
  sheet.AddPage(&first);
  sheet.AddPage(&second);
  const MessageBoxScript boxes;
  // Runs inside DoModal's event loop: a non-number is refused with a message box and the sheet
  // stays open, then a valid number lets OK accept.
  const ModalScriptScope user([&](QDialog&) {
    QPushButton* pOk = sheet.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    EXPECT_EQ(sheet.GetActivePage(), &second);
    FindControl<QLineEdit>(&second, 1061)->setText(QStringLiteral("x"));
    pOk->click();
    EXPECT_TRUE(sheet.isVisible()) << "a refused field keeps the sheet open";
    FindControl<QLineEdit>(&second, 1061)->setText(QStringLiteral("25"));
    pOk->click();
  });

  EXPECT_EQ(sheet.DoModal(), QDialog::Accepted);
  EXPECT_EQ(second.m_nBins, 25);
  // The first page was never activated, so OK skipped it.
  EXPECT_EQ(first.m_nInits, 0);
  EXPECT_EQ(boxes.GetTexts(), std::vector<std::string>{"Please enter an integer."});
}

}  // namespace
