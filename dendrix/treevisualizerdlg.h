#pragma once

#include <memory>
#include <vector>

#include "core/platform/rect.h"
#include "dendrix/sheetlist.h"
#include "dendrix/treechart.h"
#include "gui/platform/dialog.h"

class CTContour;
class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QMenuBar;
class QPushButton;

namespace dendrix {

// What the dialog says when a report is asked for without a tree.
inline constexpr char kNoTreeMessage[] = "ERROR: There is no tree";

// The kinds of page on a "Summary" sheet, in the order the dialog deletes them.
enum SummaryPageKind {
  kClassSummaryPages,
  kErrorSummaryPages,
  kRuleSummaryPages,
  kSummaryPageKinds
};

// The modal "Tree Visualizer" dialog: the drawing of one decision tree, the
// node count, the class chooser with its four-colour legend, a status line
// for the node under the mouse, and a menu that switches between the Mini and
// Detail drawing, chooses what boxes and branches show and opens the reports
// (Summary, Text). A right click anywhere pops up the View menu.
//
// The dialog works on a copy of the tree of its own. It also carries controls
// that never show, and two commands that no menu offers, found by their ids:
// open a tree file (517), which replaces the tree shown, and save the tree
// (518).
//
// Every sheet opened from the dialog or its drawing, and every page on them,
// lives until the dialog is destroyed; then the sheets go first, then the
// pages, and the tree copies last (the ones an opened file replaced
// included), since open sheets point into them.
class CTreeVisualizerDlg : public CDialog {
  Q_OBJECT

 public:
  // Commands of the menu (menu 512) and the two that no menu offers.
  enum Command {
    ID_OPEN_TREE = 517,
    ID_SAVE_TREE = 518,
    ID_ABOUT_VELKOR = 520,
    ID_CLOSE_VISUALIZER = 532,
    ID_REPORT_SUMMARY = 539,
    ID_REPORT_TEXT = 540,
    ID_NODE_NAME = 542,
    ID_NODE_GAIN = 543,
    ID_NODE_ITEMS = 544,
    ID_NODE_ERRORS = 545,
    ID_PATH_NAME = 547,
    ID_PATH_MAIN = 548,
    ID_PATH_ALL = 549,
    ID_ABOUT_VISUALIZER = 550,
    ID_DETAIL_NODE = 551,
    ID_MINI_NODE = 552,
    ID_NODE_LEAF_NO = 553,
  };

  explicit CTreeVisualizerDlg(QWidget* pParent = nullptr);
  ~CTreeVisualizerDlg() override;

  // Copies the tree (one FindTreeFault passes); called once, before the
  // dialog runs.
  void SetContour(const CTContour* pContour);
  // Report > Summary: opens one more "Summary" sheet, a window of the dialog.
  void ShowSummary();

  CTContour* GetContour() const { return m_pContour.get(); }
  CTreeChart& GetChart() { return m_wndChart; }
  // The "Summary" sheets with their pages.
  CSheetList& GetSummarySheets() { return m_summarySheets; }
  // The "&View" menu, which a right click pops up.
  QMenu* GetViewMenu() const { return m_pViewMenu; }

  // The drawing window's note that the mouse moved: shows the node under it.
  Q_INVOKABLE void OnNodeHover();

 protected:
  bool OnInitDialog() override;
  void contextMenuEvent(QContextMenuEvent* pEvent) override;
  void keyPressEvent(QKeyEvent* pEvent) override;
  void resizeEvent(QResizeEvent* pEvent) override;

 private:
  // One of the eight node and path options.
  struct Option {
    int nCommand;
    int nCheckBox;  // its hidden check box; 0 for none
    int CTreeVisualizerDlg::*pFlag;
    void (CTreeChart::*pSetter)(int);
    bool bNodes;  // it changes the boxes, else the branches
  };
  static const Option kOptions[];

  void CreateControls();
  void CreateMenu();
  void CreateHiddenControls();
  void OnCommand(int nID);
  void InitControls();
  void FillTreeInfo();
  void BuildChart();
  void OnDetailNode();
  void OnMiniNode();
  // Flips the option and shows it; a menu command also sets its check mark.
  void OnOption(const Option& option, bool bFromMenu);
  void OnSelchangeClassCombo();
  void DrawLegend();
  void OnReportText();
  void OnSelchangeModeList();
  void On2DView();
  void OnOpenTree();
  void OnSaveTree();

  // The tree copies, declared first so they go last.
  std::vector<std::unique_ptr<CTContour>> m_replacedContours;  // by opened files
  std::unique_ptr<CTContour> m_pContour;

  bool m_bChartCreated = false;
  QLabel* m_wndNodeCount = nullptr;
  QLabel* m_wndHoverName = nullptr;
  QLabel* m_wndHoverInfo = nullptr;
  QListWidget* m_wndModeList = nullptr;
  int m_bShowName = 1;
  int m_bShowGain = 0;
  int m_bShowItems = 0;
  int m_bShowErrors = 0;
  int m_bShowLeafNo = 0;
  int m_bShowPathName = 1;
  int m_bShowMainPath = 0;
  int m_bShowAllPaths = 0;
  QComboBox* m_wndClassBox = nullptr;
  bool m_bClassSelected = false;
  QPushButton* m_wnd2D = nullptr;
  QPushButton* m_wnd3D = nullptr;
  QWidget* m_wndChartFrame = nullptr;
  QWidget* m_wndLegend = nullptr;
  QLabel* m_wndWorst = nullptr;
  QMenuBar* m_pMenuBar = nullptr;
  QMenu* m_pViewMenu = nullptr;
  CRect m_rcChart;
  bool m_bHasTree = false;
  bool m_b2DView = false;
  int m_nNodeMode = CTreeChart::kMini;
  CTreeChart m_wndChart;
  CSheetList m_summarySheets;
};

}  // namespace dendrix
