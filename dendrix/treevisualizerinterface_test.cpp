#include "dendrix/treevisualizerinterface.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPlainTextEdit>
#include <QPointer>
#include <limits>
#include <memory>

#include "core/models/tcontour.h"
#include "core/models/tnode.h"
#include "core/models/treedata.h"
#include "gui/platform/modal.h"
#include "testing/archivebytes.h"
#include "testing/messageboxscript.h"
#include "testing/modalscript.h"
#include "testing/trainedmodels.h"
#include "testing/treebuilder.h"

namespace {

using testing_support::MessageBoxScript;
using testing_support::ModalScriptScope;

// An object that notes its deletion.
class Counted : public CObject {
 public:
  explicit Counted(int& nDeleted) : m_nDeleted(nDeleted) {}
  ~Counted() override { ++m_nDeleted; }

 private:
  int& m_nDeleted;
};

TEST(TreeVisualizerInterfaceTest, LaunchShowsALearnedTreeModallyAndLeavesItAsItWas) {
  const testing_support::Split split = testing_support::SplitSample("credit-g", 3);
  const std::unique_ptr<CTreeData> pTrees = testing_support::LearnTrees(*split.train, *split.test);
  CTContour* pTree = pTrees->GetPrunedTree();
  const testing_support::Bytes before = testing_support::StoreObject(pTree);
  QWidget mainWindow;
  mainWindow.show();
  SetMainWindow(&mainWindow);
  const MessageBoxScript boxes;
  QPointer<QDialog> pShown;
  QString text;
  const ModalScriptScope script([&](QDialog& dialog) {
    if (pShown == nullptr) {
      pShown = &dialog;
      EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Tree Visualizer"));
      EXPECT_EQ(dialog.windowModality(), Qt::WindowModal);
      EXPECT_EQ(dialog.parentWidget(), &mainWindow);
      // Report > Text runs its own modal dialog over this one.
      dialog.findChild<QAction*>(QStringLiteral("540"))->trigger();
    } else {
      EXPECT_EQ(dialog.parentWidget(), pShown.data());
      text = dialog.findChild<QPlainTextEdit*>(QStringLiteral("5073"))->toPlainText();
    }
  });
  CTreeVisualizerInterface().Launch(pTree);
  SetMainWindow(nullptr);
  EXPECT_EQ(script.GetRuns(), 2);
  EXPECT_TRUE(pShown.isNull()) << "the dialog is gone";
  EXPECT_FALSE(text.isEmpty());
  EXPECT_TRUE(boxes.GetShown().empty());
  for (const QWidget* pWindow : QApplication::topLevelWidgets()) {
    EXPECT_TRUE(pWindow == &mainWindow || !pWindow->isVisible())
        << pWindow->windowTitle().toStdString();
  }
  EXPECT_EQ(testing_support::StoreObject(pTree), before);
}

TEST(TreeVisualizerInterfaceTest, ATreeItCannotShowGetsAMessageInstead) {
  auto pTree = testing_support::BuildTree(13, 3);
  pTree->GetNode(4)->m_fRelPos = std::numeric_limits<float>::infinity();
  const ModalScriptScope script([](QDialog& dialog) { dialog.reject(); });
  {
    const MessageBoxScript boxes;
    CTreeVisualizerInterface().Launch(pTree.get());
    ASSERT_EQ(boxes.GetTexts().size(), 1u);
    EXPECT_EQ(boxes.GetTexts()[0].rfind("ERROR: This tree cannot be shown.\n", 0), 0u)
        << boxes.GetTexts()[0];
  }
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

TEST(TreeVisualizerInterfaceTest, KeptObjectsGoWithTheInterfaceOnlyWhenItOwnsThem) {
  int nDeleted = 0;
  Counted kept(nDeleted);
  {
    CTreeVisualizerInterface visualizer;
    visualizer.m_lstObjects.Add(&kept);
  }
  EXPECT_EQ(nDeleted, 0);
  {
    CTreeVisualizerInterface visualizer;
    visualizer.m_lstObjects.Add(new Counted(nDeleted));
    visualizer.m_lstObjects.Add(nullptr);
    visualizer.m_bOwnsObjects = 1;
  }
  EXPECT_EQ(nDeleted, 1);
}

}  // namespace
