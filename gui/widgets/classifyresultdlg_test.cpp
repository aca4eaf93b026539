/*
 * Tests of the classification result dialog, driven as its user would drive it. Each test adds
 * rows, then a ModalScriptScope callback inspects and closes the dialog once DoModal shows it. The
 * callback reads the lists by control ID: 3002 is the attributes and 3011 the classes. It copies
 * what it sees into locals, so the checks can run after DoModal returns.
 */
#include "gui/widgets/classifyresultdlg.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QMenuBar>
#include <QScrollBar>
#include <string>
#include <vector>

#include "gui/platform/controls.h"
#include "gui/platform/listctrl.h"
#include "testing/largedata.h"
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
  // Starts at 0, so the check below fails unless the callback read the list's style.
  unsigned nGrid = 0;
  const ModalScriptScope user([&](QDialog& dialog) {
    attributes = ListRows(&dialog, 3002);
    classes = ListRows(&dialog, 3011);
    nGrid = FindControl<CListCtrl>(&dialog, 3002)->GetExtendedStyle();
    dialog.accept();
  });
  // DoModal returns Accepted because the callback accepts; the title is read after the dialog has
  // closed.
  EXPECT_EQ(dlg.DoModal(), QDialog::Accepted);
  EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Result"));
  EXPECT_EQ(attributes, (std::vector<std::string>{"outlook|sunny", "humidity|2.50"}));
  EXPECT_EQ(nGrid, CListCtrl::GridLines);
  // Rows keep the order they were added in, as name|count|score. The score text shows 3, 2 and 1
  // decimals, so it is not a fixed number of places.
  EXPECT_EQ(classes, (std::vector<std::string>{"yes|9|0.125", "no|5|0.50", "maybe|0|1.0"}));
}

// Columns share the width the rows leave, the vertical scroll bar's taken out
// where the rows overflow; no heading is cut while another column has room.
TEST(ClassifyResultDlgTest, ColumnsFitTheirListsAndTheirHeadings) {
  // Two rows of each fit. Forty overflow both lists and bring in the vertical scroll bar, whose
  // width the columns must leave.
  for (const int nAttributes : {2, 40}) {
    SCOPED_TRACE(nAttributes);
    CClassifyResultDlg dlg;
    for (int i = 0; i < nAttributes; ++i) {
      dlg.AddAttribute("attribute_" + std::to_string(i), "value");
    }
    for (int i = 0; i < nAttributes; ++i) {
      // Class i has count i and score 1 / (i + 1), so the cell widths differ from row to row.
      dlg.AddClassResult("class_" + std::to_string(i), 1.0 / (i + 1), i);
    }
    const ModalScriptScope user([&](QDialog& dialog) {
      // Runs pending events first, so the widths read are those after the dialog has laid out its
      // lists.
      QApplication::processEvents();
      for (const int nID : {3002, 3011}) {
        auto* pList = FindControl<CListCtrl>(&dialog, nID);
        int nTotal = 0;
        for (int nCol = 0; nCol < pList->GetColumnCount(); ++nCol) {
          nTotal += pList->GetColumnWidth(nCol);
          // A column may be wider than its heading's size hint, never narrower.
          EXPECT_GE(pList->GetColumnWidth(nCol), pList->header()->sectionSizeHint(nCol))
              << nID << " column " << nCol;
        }
        EXPECT_LE(nTotal, pList->viewport()->width()) << nID;
        EXPECT_EQ(pList->horizontalScrollBar()->maximum(), 0) << nID;
        // The vertical bar's range is positive only with forty rows.
        EXPECT_EQ(pList->verticalScrollBar()->maximum() > 0, nAttributes == 40) << nID;
      }
      dialog.accept();
    });
    dlg.DoModal();
  }
}

// Counts up to ten million show whole: their column takes the room from the
// class names', which keep their heading.
TEST(ClassifyResultDlgTest, CountsInTheMillionsShowWhole) {
  CClassifyResultDlg dlg;
  const std::vector<std::string> classes = testing_support::SevenClasses();
  for (size_t c = 0; c < classes.size(); ++c) {
    // Counts fall from 10,000,000 by 1,234,567 a class, so the first class has the widest count.
    dlg.AddClassResult(classes[c], 1.0 / static_cast<double>(c + 1),
                       10000000 - 1234567 * static_cast<int>(c));
  }
  const ModalScriptScope user([&](QDialog& dialog) {
    QApplication::processEvents();
    auto* pList = FindControl<CListCtrl>(&dialog, 3011);
    for (int nRow = 0; nRow < pList->GetItemCount(); ++nRow) {
      // Column 1 is the count column: every count cell's size hint must fit inside it.
      EXPECT_LE(pList->sizeHintForIndex(pList->model()->index(nRow, 1)).width(),
                pList->GetColumnWidth(1))
          << pList->GetItemText(nRow, 1);
    }
    // Column 0, the class names, gives up room, but not below its heading.
    EXPECT_GE(pList->GetColumnWidth(0), pList->header()->sectionSizeHint(0));
    EXPECT_EQ(pList->horizontalScrollBar()->maximum(), 0);
    dialog.accept();
  });
  dlg.DoModal();
}

TEST(ClassifyResultDlgTest, ACaseWithoutKnownValuesSaysSo) {
  CClassifyResultDlg dlg;
  dlg.AddClassResult("yes", 1.0, 9);
  std::vector<std::string> attributes;
  // Starts at 1, so reading 0 shows the grid style is absent rather than unread.
  unsigned nGrid = 1;
  const ModalScriptScope user([&](QDialog& dialog) {
    attributes = ListRows(&dialog, 3002);
    nGrid = FindControl<CListCtrl>(&dialog, 3002)->GetExtendedStyle();
  });
  dlg.DoModal();
  // With no attributes, one placeholder row stands in with an empty value cell.
  EXPECT_EQ(attributes, std::vector<std::string>{"(No selected attributes)|"});
  EXPECT_EQ(nGrid, 0u) << "no grid lines";
}

TEST(ClassifyResultDlgTest, CloseInTheMenuEndsTheDialogWithOne) {
  CClassifyResultDlg dlg;
  dlg.AddClassResult("yes", 1.0, 9);
  const ModalScriptScope user([](QDialog& dialog) {
    // The Close action is found by its object name.
    auto* pClose = dialog.findChild<QAction*>(QStringLiteral("306"));
    ASSERT_NE(pClose, nullptr);
    EXPECT_EQ(pClose->text(), QStringLiteral("Close"));
    pClose->trigger();
  });
  // Close ends the modal loop with the result 1.
  EXPECT_EQ(dlg.DoModal(), 1);
}

}  // namespace
