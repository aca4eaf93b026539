/*
 * Launches the visualizer as the workbench does, with a main window set for modal dialogs, and
 * drives the dialog from ModalScriptScope callbacks while it runs modally. After each launch, the
 * dialog and every window opened from it must be gone, and the learned tree must store to the same
 * bytes as before. Refused trees must show a box and start no modal run. Kept objects go with the
 * interface only when it owns them.
 */
#include "dendrix/treevisualizerinterface.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPlainTextEdit>
#include <QPointer>
#include <QtTest/QTest>
#include <limits>
#include <memory>
#include <vector>

#include "core/models/tcontour.h"
#include "core/models/tnode.h"
#include "core/models/treedata.h"
#include "dendrix/treechart.h"
#include "dendrix/treevisualizerdlg.h"
#include "gui/platform/controls.h"
#include "gui/platform/listbox.h"
#include "gui/platform/listctrl.h"
#include "gui/platform/modal.h"
#include "gui/platform/propertypage.h"
#include "gui/platform/propertysheet.h"
#include "gui/platform/qtgeometry.h"
#include "testing/archivebytes.h"
#include "testing/messageboxscript.h"
#include "testing/modalscript.h"
#include "testing/sheetfinder.h"
#include "testing/trainedmodels.h"
#include "testing/treebuilder.h"

namespace {

using testing_support::MessageBoxScript;
using testing_support::ModalScriptScope;
using testing_support::StoreObject;

// An object that notes its deletion.
class Counted : public CObject {
 public:
  explicit Counted(int& nDeleted) : m_nDeleted(nDeleted) {}
  // Counts through a reference, so the count outlives the object.
  ~Counted() override { ++m_nDeleted; }

 private:
  int& m_nDeleted;
};

// A tree learned from credit-g (every third case a test case), launched as
// the workbench launches it, from its main window.
class LaunchTest : public testing::Test {
 protected:
  // The trees are learned once for the whole suite, from credit-g with every third case as a test
  // case, since learning is the slow step.
  static void SetUpTestSuite() {
    const testing_support::Split split = testing_support::SplitSample("credit-g", 3);
    s_pTrees = testing_support::LearnTrees(*split.train, *split.test);
  }
  static void TearDownTestSuite() { s_pTrees.reset(); }

  // The pruned tree is stored to bytes before any launch; m_before can read m_pTree because
  // m_pTree is declared first.
  LaunchTest() : m_pTree(s_pTrees->GetPrunedTree()), m_before(StoreObject(m_pTree)) {
    m_mainWindow.show();
    // The main window becomes the parent of the modal dialogs, as the first test checks.
    SetMainWindow(&m_mainWindow);
  }
  ~LaunchTest() override { SetMainWindow(nullptr); }

  // Launch has returned: only the main window is open, and the tree is as
  // it was.
  void ExpectAllClosedAndTheTreeUnchanged() const {
    // Any window other than the main one may exist but must not be showing.
    for (const QWidget* pWindow : QApplication::topLevelWidgets()) {
      EXPECT_TRUE(pWindow == &m_mainWindow || !pWindow->isVisible())
          << pWindow->windowTitle().toStdString();
    }
    EXPECT_EQ(StoreObject(m_pTree), m_before);
  }

  static inline std::unique_ptr<CTreeData> s_pTrees;
  CTContour* m_pTree;
  const testing_support::Bytes m_before;
  QWidget m_mainWindow;
};

TEST_F(LaunchTest, ShowsALearnedTreeModallyAndLeavesItAsItWas) {
  const MessageBoxScript boxes;
  QPointer<QDialog> pShown;
  QString text;
  const ModalScriptScope script([&](QDialog& dialog) {
    // The first run is the visualizer itself. The second is the text dialog that its Report > Text
    // starts.
    if (pShown == nullptr) {
      pShown = &dialog;
      EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Tree Visualizer"));
      EXPECT_EQ(dialog.windowModality(), Qt::WindowModal);
      EXPECT_EQ(dialog.parentWidget(), &m_mainWindow);
      // Report > Text runs its own modal dialog over this one.
      dialog.findChild<QAction*>(QStringLiteral("540"))->trigger();
    } else {
      // The text dialog runs over the visualizer, which is its parent.
      EXPECT_EQ(dialog.parentWidget(), pShown.data());
      text = dialog.findChild<QPlainTextEdit*>(QStringLiteral("5073"))->toPlainText();
    }
  });
  // A temporary interface is enough: Launch returns only after the dialog has ended.
  CTreeVisualizerInterface().Launch(m_pTree);
  EXPECT_EQ(script.GetRuns(), 2);
  // The QPointer is null, so the dialog was destroyed and not merely hidden.
  EXPECT_TRUE(pShown.isNull()) << "the dialog is gone";
  EXPECT_FALSE(text.isEmpty());
  EXPECT_TRUE(boxes.GetShown().empty());
  ExpectAllClosedAndTheTreeUnchanged();
}

TEST(TreeVisualizerInterfaceTest, ATreeItCannotShowGetsAMessageInstead) {
  auto pTree = testing_support::BuildTree(13, 3);
  // An infinite position makes FindTreeFault refuse the tree.
  pTree->GetNode(4)->m_fRelPos = std::numeric_limits<float>::infinity();
  // Any dialog that did start would be rejected at once. The zero run count at the end shows that
  // none started.
  const ModalScriptScope script([](QDialog& dialog) { dialog.reject(); });
  {
    const MessageBoxScript boxes;
    CTreeVisualizerInterface().Launch(pTree.get());
    ASSERT_EQ(boxes.GetTexts().size(), 1u);
    EXPECT_EQ(boxes.GetTexts()[0].rfind("ERROR: This tree cannot be shown.\n", 0), 0u)
        << boxes.GetTexts()[0];
  }
  // The position is finite again, but a last class of 5 still makes the tree refused with one box.
  pTree->GetNode(4)->m_fRelPos = 1.0f;
  pTree->GetNode(4)->m_nLastClass = 5;
  {
    const MessageBoxScript boxes;
    CTreeVisualizerInterface().Launch(pTree.get());
    EXPECT_EQ(boxes.GetTexts().size(), 1u);
  }
  {
    const MessageBoxScript boxes;
    CTreeVisualizerInterface().Launch(nullptr);
    EXPECT_EQ(boxes.GetTexts(), std::vector<std::string>{"ERROR: There is no tree"});
  }
  EXPECT_EQ(script.GetRuns(), 0);
}

// Clicks through the window system at the point of the widget, as the user
// does: a window that a modal dialog blocks would not get it.
void ClickThroughWindow(QWidget& widget, QPoint point) {
  // Clicks the window handle at the point mapped into window coordinates, so the click goes
  // through the window system. processEvents then delivers it.
  QWidget* pWindow = widget.window();
  QTest::mouseClick(pWindow->windowHandle(), Qt::LeftButton, {}, widget.mapTo(pWindow, point));
  QApplication::processEvents();
}

TEST_F(LaunchTest, SheetsOpenedInTheDialogStayUsableAndCloseWithIt) {
  std::vector<QPointer<QWidget>> sheets;
  const ModalScriptScope script([&](QDialog& dialog) {
    auto& dlg = dynamic_cast<dendrix::CTreeVisualizerDlg&>(dialog);
    // Three Summary commands give three separate sheets.
    for (int i = 0; i < 3; ++i) {
      dialog.findChild<QAction*>(QStringLiteral("539"))->trigger();
    }
    const std::vector<CPropertySheet*> summaries = testing_support::OpenSheets("Summary");
    ASSERT_EQ(summaries.size(), 3u);
    for (CPropertySheet* pSheet : summaries) {
      EXPECT_TRUE(pSheet->isWindow());
      EXPECT_EQ(pSheet->parentWidget(), &dialog);
      sheets.emplace_back(pSheet);
    }
    // A class chosen on a Summary sheet while the dialog runs modally.
    CPropertySheet& summary = *summaries.front();
    // Picks entry 1 of the first page's class list, which fills the leaf list below it.
    auto* pClasses = FindControl<CListBox>(summary.GetPage(0), 5039);
    ClickThroughWindow(*pClasses->viewport(), ToQRect(pClasses->GetItemRect(1)).center());
    auto* pLeaves = FindControl<CListCtrl>(summary.GetPage(0), 5042);
    ASSERT_GT(pLeaves->GetItemCount(), 0);
    // A leaf of that class, and a node of the drawing.
    ClickThroughWindow(*pLeaves->viewport(),
                       pLeaves->visualItemRect(pLeaves->topLevelItem(0)).center());
    dendrix::CTreeChart& chart = dlg.GetChart();
    // The leaf click and this click on node 0 each open a Node Details sheet, so two are open.
    ClickThroughWindow(chart, ToQRect(chart.GetNodeViewRect(0)).center());
    const std::vector<CPropertySheet*> details = testing_support::OpenSheets("Node Details");
    ASSERT_EQ(details.size(), 2u);
    for (CPropertySheet* pSheet : details) {
      EXPECT_EQ(pSheet->parentWidget(), &dialog);
      // Switching page checks that a sheet still answers while the dialog runs modally.
      pSheet->SetActivePage(1);
      sheets.emplace_back(pSheet);
    }
    // One Summary sheet is closed by hand; it must still be gone with the dialog like the rest.
    summary.close();
  });
  CTreeVisualizerInterface().Launch(m_pTree);
  EXPECT_EQ(script.GetRuns(), 1);
  // Three Summary sheets and two Node Details sheets were tracked.
  ASSERT_EQ(sheets.size(), 5u);
  for (const QPointer<QWidget>& pSheet : sheets) {
    EXPECT_TRUE(pSheet.isNull()) << "gone with the dialog";
  }
  ExpectAllClosedAndTheTreeUnchanged();
}

TEST(TreeVisualizerInterfaceTest, KeptObjectsGoWithTheInterfaceOnlyWhenItOwnsThem) {
  int nDeleted = 0;
  Counted kept(nDeleted);
  {
    CTreeVisualizerInterface visualizer;
    // The interface does not own the object by default, so the object on the stack is left alone.
    visualizer.m_lstObjects.Add(&kept);
  }
  EXPECT_EQ(nDeleted, 0);
  {
    CTreeVisualizerInterface visualizer;
    // Once the interface owns its objects, the Counted one is deleted. The null entry is also
    // deleted, which does nothing, so the count is 1.
    visualizer.m_lstObjects.Add(new Counted(nDeleted));
    visualizer.m_lstObjects.Add(nullptr);
    visualizer.m_bOwnsObjects = 1;
  }
  EXPECT_EQ(nDeleted, 1);
}

}  // namespace
