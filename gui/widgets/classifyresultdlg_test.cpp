#include "gui/widgets/classifyresultdlg.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenuBar>
#include <string>
#include <vector>

#include "gui/platform/controls.h"
#include "gui/platform/listctrl.h"
#include "testing/modalscript.h"
#include "testing/resultscript.h"

namespace {

using testing_support::ListRows;
using testing_support::ModalScriptScope;

TEST(ClassifyResultDlgTest, ListsTheAttributesAndEveryClassWithItsCountAndScore) {
  CClassifyResultDlg dlg;
  dlg.AddAttribute("outlook", "sunny");
  dlg.AddAttribute("humidity", "2.50");
  dlg.AddClassResult("yes", 0.125, 9);
  dlg.AddClassResult("no", 0.5, 5);
  dlg.AddClassResult("maybe", 1.0, 0);
  std::vector<std::string> attributes;
  std::vector<std::string> classes;
  unsigned nGrid = 0;
  const ModalScriptScope user([&](QDialog& dialog) {
    attributes = ListRows(&dialog, 3002);
    classes = ListRows(&dialog, 3011);
    nGrid = FindControl<CListCtrl>(&dialog, 3002)->GetExtendedStyle();
    const auto* pClassList = FindControl<CListCtrl>(&dialog, 3011);
    const int w = pClassList->GetClientWidth();
    EXPECT_EQ(pClassList->GetColumnWidth(0), static_cast<int>(w * 0.5));
    EXPECT_EQ(pClassList->GetColumnWidth(1), static_cast<int>(w * 0.16));
    EXPECT_EQ(pClassList->GetColumnWidth(2), static_cast<int>(w * 0.33));
    dialog.accept();
  });
  EXPECT_EQ(dlg.DoModal(), QDialog::Accepted);
  EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Result"));
  EXPECT_EQ(attributes, (std::vector<std::string>{"outlook|sunny", "humidity|2.50"}));
  EXPECT_EQ(nGrid, CListCtrl::GridLines);
  EXPECT_EQ(classes, (std::vector<std::string>{"yes|9|0.125", "no|5|0.50", "maybe|0|1.0"}));
}

TEST(ClassifyResultDlgTest, ACaseWithoutKnownValuesSaysSo) {
  CClassifyResultDlg dlg;
  dlg.AddClassResult("yes", 1.0, 9);
  std::vector<std::string> attributes;
  unsigned nGrid = 1;
  const ModalScriptScope user([&](QDialog& dialog) {
    attributes = ListRows(&dialog, 3002);
    nGrid = FindControl<CListCtrl>(&dialog, 3002)->GetExtendedStyle();
  });
  dlg.DoModal();
  EXPECT_EQ(attributes, std::vector<std::string>{"(No selected attributes)|"});
  EXPECT_EQ(nGrid, 0u) << "no grid lines";
}

TEST(ClassifyResultDlgTest, CloseInTheMenuEndsTheDialogWithOne) {
  CClassifyResultDlg dlg;
  dlg.AddClassResult("yes", 1.0, 9);
  const ModalScriptScope user([](QDialog& dialog) {
    auto* pClose = dialog.findChild<QAction*>(QStringLiteral("306"));
    ASSERT_NE(pClose, nullptr);
    EXPECT_EQ(pClose->text(), QStringLiteral("Close"));
    pClose->trigger();
  });
  EXPECT_EQ(dlg.DoModal(), 1);
}

}  // namespace
