// The tree visualizer with a tree learned from the credit-g data set (every
// third case a test case), run as the workbench runs it: through Launch, with
// a script standing in for the user inside its modal loop. Then its summaries
// and details with large figures and long names: the same tree as if learned
// from 15,000 times its cases (some 10,000,000), and a built tree of seven
// classes with long names and millions of cases.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/models/tcontour.h"
#include "core/models/tnode.h"
#include "core/models/treedata.h"
#include "dendrix/rulesummarypage.h"
#include "dendrix/treechart.h"
#include "dendrix/treevisualizerdlg.h"
#include "dendrix/treevisualizerinterface.h"
#include "gui/platform/controls.h"
#include "gui/platform/listbox.h"
#include "gui/platform/listctrl.h"
#include "gui/platform/modal.h"
#include "gui/platform/propertypage.h"
#include "gui/platform/propertysheet.h"
#include "gui/platform/qtgeometry.h"
#include "screenshots/shooter.h"
#include "testing/datasets.h"
#include "testing/largemodels.h"
#include "testing/mouseinput.h"
#include "testing/trainedmodels.h"

namespace {

using dendrix::CSheetList;
using dendrix::CTreeChart;
using dendrix::CTreeVisualizerDlg;

void Command(QDialog& dialog, int nID) {
  dialog.findChild<QAction*>(QString::number(nID))->trigger();
}

void ChooseClass(QDialog& dialog, int nEntry) {
  FindControl<QComboBox>(&dialog, 5062)->setCurrentIndex(nEntry);
}

// Moves the mouse onto the node, so the status line names it.
void HoverOver(CTreeVisualizerDlg& dlg, int nNode) {
  CTreeChart& chart = dlg.GetChart();
  testing_support::SendMouseMove(chart,
                                 ToQRect(chart.GetNodeViewRect(nNode)).topLeft() + QPoint(2, 2));
  QApplication::processEvents();
}

// Clicks row nRow of the list box nID on the page, as the user chooses it.
void ChooseRow(QWidget& page, int nID, int nRow) {
  auto* pList = FindControl<CListBox>(&page, nID);
  pList->scrollToItem(pList->item(nRow));
  testing_support::SendClick(*pList->viewport(), ToQRect(pList->GetItemRect(nRow)).center());
}

// Shows page nPage of the sheet and saves the sheet.
void SavePage(Shooter& shooter, CPropertySheet& sheet, int nPage, const char* pszName) {
  sheet.SetActivePage(nPage);
  shooter.Save(sheet, pszName);
}

// Runs the dialog on the tree through Launch; the scene sets it up inside
// its modal loop.
void Launch(CTContour* pTree, const std::function<void(CTreeVisualizerDlg&)>& scene) {
  bool bDone = false;
  const ModalScript previous = SetModalScript([&](QDialog& dialog) {
    if (auto* pDlg = dynamic_cast<CTreeVisualizerDlg*>(&dialog); pDlg != nullptr && !bDone) {
      bDone = true;
      scene(*pDlg);
    }
  });
  CTreeVisualizerInterface().Launch(pTree);
  SetModalScript(previous);
}

// The three pages of a Summary sheet of the dialog, each with its largest
// choice: the class, and the leaf, of most cases, the classes of most test
// cases; then the gain page of the root's Node Details. Named prefix-....
void ShootSummary(Shooter& shooter, CTreeVisualizerDlg& dlg, const std::string& strPrefix) {
  const CTContour& tree = *dlg.GetContour();
  const CTNode& root = *tree.GetRoot();
  const auto largest = [](const std::vector<float>& counts) {
    return static_cast<int>(std::max_element(counts.begin(), counts.end()) - counts.begin());
  };
  const int nClass = largest(root.m_pfClassDist);
  std::vector<float> leafItems;
  for (int i = 0; i < tree.GetNodeCount(); ++i) {
    if (tree.GetNode(i)->m_nType == CTNode::kLeaf) {
      leafItems.push_back(tree.GetNode(i)->m_fItems);
    }
  }
  const auto save = [&](QWidget& window, const char* pszName) {
    shooter.Save(window, (strPrefix + pszName).c_str());
  };
  Command(dlg, CTreeVisualizerDlg::ID_REPORT_SUMMARY);
  CSheetList& sheets = dlg.GetSummarySheets();
  CPropertySheet& summary = *sheets.GetSheet(sheets.GetSheetCount() - 1);
  ChooseRow(*summary.GetPage(0), 5039, nClass);
  summary.SetActivePage(0);
  save(summary, "-summary-class");
  summary.SetActivePage(1);
  ChooseRow(*summary.GetPage(1), 5052, nClass);
  ChooseRow(*summary.GetPage(1), 5041,
            tree.m_pfTestRowSum.empty() ? 0 : largest(tree.m_pfTestRowSum));
  save(summary, "-summary-error");
  summary.SetActivePage(2);
  ChooseRow(*summary.GetPage(2), 5003, largest(leafItems));
  save(summary, "-summary-rule");

  CTreeChart& chart = dlg.GetChart();
  testing_support::SendClick(chart, ToQRect(chart.GetNodeViewRect(0)).center());
  CSheetList& details = chart.GetDetailSheets();
  CPropertySheet& root0 = *details.GetSheet(details.GetSheetCount() - 1);
  root0.SetActivePage(1);
  save(root0, "-details-gain");
}

}  // namespace

void ShootAll(Shooter& shooter) {
  const auto data = testing_support::ReadDataSet(VELKOR_SAMPLE_DATA "/credit-g");
  const testing_support::Split split =
      testing_support::SplitCases(*data, [](int i) { return i % 3 == 0; });
  const std::unique_ptr<CTreeData> pTrees = testing_support::LearnTrees(*split.train, *split.test);
  CTContour* pTree = pTrees->GetPrunedTree();
  // A test node a few levels down, for the status line.
  int nHovered = 0;
  for (int i = pTree->GetNodeCount() / 3; i < pTree->GetNodeCount(); ++i) {
    if (pTree->GetNode(i)->m_nType != CTNode::kLeaf) {
      nHovered = i;
      break;
    }
  }

  Launch(pTree, [&](CTreeVisualizerDlg& dlg) {
    Command(dlg, CTreeVisualizerDlg::ID_NODE_LEAF_NO);
    Command(dlg, CTreeVisualizerDlg::ID_PATH_MAIN);
    ChooseClass(dlg, 1);
    HoverOver(dlg, nHovered);
    shooter.Save(dlg, "dendrix-mini");
  });
  Launch(pTree, [&](CTreeVisualizerDlg& dlg) {
    Command(dlg, CTreeVisualizerDlg::ID_DETAIL_NODE);
    ChooseClass(dlg, 2);
    HoverOver(dlg, 0);
    shooter.Save(dlg, "dendrix-detail");
  });
  Launch(pTree, [&](CTreeVisualizerDlg& dlg) {
    Command(dlg, CTreeVisualizerDlg::ID_DETAIL_NODE);
    for (const int nID : {CTreeVisualizerDlg::ID_NODE_GAIN, CTreeVisualizerDlg::ID_NODE_ITEMS,
                          CTreeVisualizerDlg::ID_NODE_ERRORS, CTreeVisualizerDlg::ID_NODE_LEAF_NO,
                          CTreeVisualizerDlg::ID_PATH_MAIN, CTreeVisualizerDlg::ID_PATH_ALL}) {
      Command(dlg, nID);
    }
    ChooseClass(dlg, 1);
    shooter.Save(dlg, "dendrix-detail-all-options");
  });
  Launch(pTree, [&](CTreeVisualizerDlg& dlg) {
    Command(dlg, CTreeVisualizerDlg::ID_REPORT_SUMMARY);
    CPropertySheet& summary = *dlg.GetSummarySheets().GetSheet(0);
    ChooseRow(*summary.GetPage(0), 5039, 1);
    SavePage(shooter, summary, 0, "dendrix-summary-class");
    summary.SetActivePage(1);
    ChooseRow(*summary.GetPage(1), 5052, 1);
    ChooseRow(*summary.GetPage(1), 5041, 0);
    SavePage(shooter, summary, 1, "dendrix-summary-error");
    summary.SetActivePage(2);
    ChooseRow(*summary.GetPage(2), 5003, 2);
    SavePage(shooter, summary, 2, "dendrix-summary-rule");

    // A click on a node of the drawing, and on a leaf's row of the summary.
    CTreeChart& chart = dlg.GetChart();
    testing_support::SendClick(chart, ToQRect(chart.GetNodeViewRect(nHovered)).center());
    CPropertySheet& details = *chart.GetDetailSheets().GetSheet(0);
    SavePage(shooter, details, 0, "dendrix-details-classification");
    SavePage(shooter, details, 1, "dendrix-details-gain");
    auto* pRules = FindControl<CListCtrl>(summary.GetPage(2), 5001);
    testing_support::SendClick(*pRules->viewport(),
                               pRules->visualItemRect(pRules->topLevelItem(2)).center());
    auto* pRulePage = qobject_cast<dendrix::CRuleSummaryPage*>(summary.GetPage(2));
    SavePage(shooter, *pRulePage->GetDetailSheets().GetSheet(0), 1, "dendrix-details-leaf-gain");
  });
  CTContour large(*pTree);
  testing_support::ScaleCounts(large, 15'000.0f);
  Launch(&large, [&](CTreeVisualizerDlg& dlg) {
    Command(dlg, CTreeVisualizerDlg::ID_DETAIL_NODE);
    for (const int nID : {CTreeVisualizerDlg::ID_NODE_ITEMS, CTreeVisualizerDlg::ID_NODE_ERRORS}) {
      Command(dlg, nID);
    }
    HoverOver(dlg, 0);
    shooter.Save(dlg, "dendrix-large-detail");
    ShootSummary(shooter, dlg, "dendrix-large");
  });
  const std::unique_ptr<CTContour> pClasses = testing_support::BuildLargeTree();
  Launch(pClasses.get(), [&](CTreeVisualizerDlg& dlg) {
    ChooseClass(dlg, 4);
    HoverOver(dlg, 0);
    shooter.Save(dlg, "dendrix-classes7");
    ShootSummary(shooter, dlg, "dendrix-classes7");
  });
  Launch(pTree, [&](CTreeVisualizerDlg& dlg) {
    const ModalScript previous = SetModalScript([&](QDialog& text) {
      shooter.Save(text, "dendrix-text");
      text.reject();
    });
    Command(dlg, CTreeVisualizerDlg::ID_REPORT_TEXT);
    SetModalScript(previous);
  });
}
