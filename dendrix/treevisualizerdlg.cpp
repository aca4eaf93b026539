/*
 * Builds and runs the tree visualizer dialog. It sets up the visible controls (node count, class
 * box, legend, chart frame, hover line), hidden controls that still carry ids and handlers, and a
 * menu bar whose items all route through OnCommand. The dialog owns a copy of the tree, taken by
 * SetContour or loaded by OnOpenTree. OnInitDialog resets the controls and option flags; with a
 * tree, FillTreeInfo fills the count and class names and BuildChart rebuilds the chart from the
 * kOptions flags and the node mode. OnOption flips one flag and pushes it to the chart. Summary
 * sheets and replaced trees stay with the dialog because the sheets point into a tree.
 */
#include "dendrix/treevisualizerdlg.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QSlider>
#include <optional>
#include <string>

#include "core/models/tcontour.h"
#include "core/models/tnode.h"
#include "core/platform/archive.h"
#include "core/platform/numbers.h"
#include "core/platform/sinks.h"
#include "dendrix/classsummarypage.h"
#include "dendrix/errorsummarypage.h"
#include "dendrix/pagecontrols.h"
#include "dendrix/rulesummarypage.h"
#include "dendrix/textdlg.h"
#include "dendrix/treefile.h"
#include "gui/platform/archivefiles.h"
#include "gui/platform/controls.h"
#include "gui/platform/dialogunits.h"
#include "gui/platform/drawing.h"
#include "gui/platform/drawtools.h"
#include "gui/platform/ellipsislabel.h"
#include "gui/platform/figurelabel.h"
#include "gui/platform/listbox.h"
#include "gui/platform/menu.h"
#include "gui/platform/propertysheet.h"
#include "gui/platform/qttext.h"

namespace dendrix {

namespace {

// Pairs of a description and a pattern separated by bars, the list ending in two bars.
constexpr char kTreeFilter[] = "Tree File (*.tree)|*.tree|All Files (*.*)|*.*||";
// The extension SaveArchiveFile is given for the tree file being written.
constexpr char kTreeExtension[] = ".tree";

// Control ids.
constexpr int kChartFrameID = 5014;
constexpr int kHoverNameID = 5015;
constexpr int kHoverItemsID = 5016;
constexpr int kHoverErrorsID = 5017;
constexpr int kHoverGainID = 5018;
constexpr int kHoverInfoID = 5019;
// The status line's texts, which show nothing but a blank while no node is
// under the mouse.
constexpr int kHoverTextIDs[] = {kHoverNameID, kHoverItemsID, kHoverErrorsID, kHoverGainID,
                                 kHoverInfoID};
constexpr int kReportEditID = 5030;
constexpr int kModeListID = 5038;
constexpr int kSummaryButtonID = 5040;
constexpr int kClassBoxID = 5062;
constexpr int kLegendID = 5063;
constexpr int kWorstID = 5064;
constexpr int k2DButtonID = 5065;
constexpr int k3DButtonID = 5066;
constexpr int kNodeCountID = 5072;
// The id the chart window is created with in BuildChart.
constexpr int kChartID = 455;
// The check boxes of the node and path options.
constexpr int kNameCheckID = 5055;
constexpr int kErrorsCheckID = 5056;
constexpr int kItemsCheckID = 5057;
constexpr int kGainCheckID = 5058;
constexpr int kMainPathCheckID = 5059;
constexpr int kPathNameCheckID = 5060;
constexpr int kAllPathsCheckID = 5061;
// The View menu's items that only the Detail drawing uses.
constexpr int kDetailOnlyItems[] = {
    CTreeVisualizerDlg::ID_NODE_NAME, CTreeVisualizerDlg::ID_NODE_GAIN,
    CTreeVisualizerDlg::ID_NODE_ITEMS, CTreeVisualizerDlg::ID_NODE_ERRORS,
    CTreeVisualizerDlg::ID_PATH_NAME};

// The legend: the four colours of the class share, from the best (left) to
// the worst, each a box with a black outline inside the frame.
class LegendFrame : public QFrame {
 public:
  // Setting WindowText to black makes the frame's box line black.
  explicit LegendFrame(QWidget* pParent) : QFrame(pParent) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    QPalette black = palette();
    black.setColor(QPalette::WindowText, Qt::black);
    setPalette(black);
  }

 protected:
  // The frame line is drawn first, then the boxes over it.
  void paintEvent(QPaintEvent* pEvent) override {
    QFrame::paintEvent(pEvent);
    QPainter dc(this);
    dc.setPen(MakePen(RGB(0, 0, 0)));
    // Integer division: a width of 98 gives four 24-pixel boxes, leaving the last 2 pixels
    // unboxed.
    const int nBoxWidth = width() / 4;
    for (int i = 0; i < 4; ++i) {
      dc.setBrush(MakeBrush(CTreeChart::kShareScale[i]));
      // The top at 1 and the bottom at height()-1 keep each box inside the frame's line.
      DrawRectangle(dc, CRect(i * nBoxWidth, 1, i * nBoxWidth + nBoxWidth, height() - 1));
    }
  }
};

// Returns the pointer it was given, so a new control can be hidden in the same expression that
// creates it.
template <typename T>
T* Hidden(T* pControl) {
  pControl->hide();
  return pControl;
}

template <typename T>
T* AddHidden(QWidget* pParent, int nID, const char* pszText) {
  // The dialog is the parent, so Qt deletes the control with it.
  auto* pControl = Hidden(new T(QString::fromUtf8(pszText), pParent));
  // An id of 0 leaves the control without an id, as for the group boxes and labels.
  if (nID > 0) {
    SetControlId(pControl, nID);
  }
  return pControl;
}

}  // namespace

// One row per display option: its menu command, its check box id or 0 for none, the flag member,
// the chart setter, and whether it concerns nodes. OnOption passes the last field as Refresh's
// first argument and its negation as the second.
const CTreeVisualizerDlg::Option CTreeVisualizerDlg::kOptions[] = {
    {ID_NODE_NAME, kNameCheckID, &CTreeVisualizerDlg::m_bShowName, &CTreeChart::SetShowName, true},
    {ID_NODE_GAIN, kGainCheckID, &CTreeVisualizerDlg::m_bShowGain, &CTreeChart::SetShowGain, true},
    {ID_NODE_ITEMS, kItemsCheckID, &CTreeVisualizerDlg::m_bShowItems, &CTreeChart::SetShowItems,
     true},
    {ID_NODE_ERRORS, kErrorsCheckID, &CTreeVisualizerDlg::m_bShowErrors, &CTreeChart::SetShowErrors,
     true},
    {ID_NODE_LEAF_NO, 0, &CTreeVisualizerDlg::m_bShowLeafNo, &CTreeChart::SetShowLeafNo, true},
    {ID_PATH_NAME, kPathNameCheckID, &CTreeVisualizerDlg::m_bShowPathName,
     &CTreeChart::SetShowPathName, false},
    {ID_PATH_MAIN, kMainPathCheckID, &CTreeVisualizerDlg::m_bShowMainPath,
     &CTreeChart::SetShowMainPath, false},
    {ID_PATH_ALL, kAllPathsCheckID, &CTreeVisualizerDlg::m_bShowAllPaths,
     &CTreeChart::SetShowAllPaths, false},
};

CTreeVisualizerDlg::CTreeVisualizerDlg(QWidget* pParent)
    : CDialog(pParent), m_summarySheets(kSummaryPageKinds) {
  setWindowTitle(QStringLiteral("Tree Visualizer"));
  // The dialog gets a minimize and a close button, but no maximize button.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  // CreateMenu runs last because FitBelowMenuBar sizes the dialog around the controls' layout.
  // InitControls later needs m_pViewMenu and the check boxes, so all three must run before
  // OnInitDialog.
  CreateControls();
  CreateHiddenControls();
  CreateMenu();
}

CTreeVisualizerDlg::~CTreeVisualizerDlg() = default;

void CTreeVisualizerDlg::CreateControls() {
  AddStatic(this, 0, 3, 4, 20, 8, "Total:");
  m_wndNodeCount = AddControl<CFigureLabel>(this, kNodeCountID, 25, 4, 24, 8);
  // A placeholder until FillTreeInfo writes the node count.
  m_wndNodeCount->setText(QStringLiteral("Num"));
  // Labels reach further than the layout's rectangles where there is room,
  // since the program's font is wider than the one the layout was made for.
  AddStatic(this, 0, 53, 4, 40, 8, "Nodes");
  AddStatic(this, 0, 182, 0, 110, 12, "Class Distribution :", Qt::AlignRight);
  m_wndClassBox = AddControl<QComboBox>(this, kClassBoxID, 294, 0, 99, 12);
  // Only an editable combo box has a line edit, which the cursor handler below needs.
  m_wndClassBox->setEditable(true);
  // What the user types never becomes an entry without a class behind it.
  m_wndClassBox->setInsertPolicy(QComboBox::NoInsert);
  connect(m_wndClassBox, &QComboBox::currentIndexChanged, this,
          [this] { OnSelchangeClassCombo(); });
  // A class name too long for the box shows from its start, also when the
  // user picks the class already chosen.
  for (const auto signal : {&QComboBox::currentIndexChanged, &QComboBox::activated}) {
    connect(m_wndClassBox, signal, this,
            [this] { m_wndClassBox->lineEdit()->setCursorPosition(0); });
  }
  m_wndLegend = new LegendFrame(this);
  SetControlId(m_wndLegend, kLegendID);
  PlaceControl(m_wndLegend, 398, 0, 24, 12);
  // Shown and hidden together with the legend by DrawLegend.
  m_wndWorst = AddStatic(this, kWorstID, 424, 0, 28, 12, ": Worst");
  // BuildChart reads this frame's rectangle to place and size the chart.
  m_wndChartFrame = AddBlackFrame(this, kChartFrameID, 0, 12, 452, 249);

  auto* pName =
      AddControl<CEllipsisLabel>(this, kHoverNameID, 0, 262, 140, 8, QStringLiteral("Name"));
  pName->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  m_wndHoverName = pName;
  AddStatic(this, kHoverGainID, 140, 262, 35, 8, "Gain", Qt::AlignRight);
  AddStatic(this, kHoverErrorsID, 175, 262, 35, 8, "Errors", Qt::AlignRight);
  AddStatic(this, kHoverItemsID, 210, 262, 58, 8, "Items");
  // The placeholder texts of the hover line are replaced by a blank in InitControls.
  m_wndHoverInfo = AddStatic(this, kHoverInfoID, 268, 262, 183, 8, "GEI", Qt::AlignRight);
}

void CTreeVisualizerDlg::CreateHiddenControls() {
  for (const char* pszTitle : {"Node Details", "2D Visualizer", "3D Visualizer"}) {
    AddHidden<QGroupBox>(this, 0, pszTitle);
  }
  for (const char* pszText :
       {"Name :", "Items :", "Errors :", "Gain :", "Node Options :", "Path Options :"}) {
    AddHidden<QLabel>(this, 0, pszText);
  }
  // Hidden, but clicking it would open a summary as the Report menu does.
  auto* pSummary = AddHidden<QPushButton>(this, kSummaryButtonID, "Summary Report");
  pSummary->setAutoDefault(false);
  connect(pSummary, &QPushButton::clicked, this, [this] { ShowSummary(); });
  auto* pReport = AddHidden<QPlainTextEdit>(this, kReportEditID, "");
  pReport->setReadOnly(true);

  // Its rows, filled in InitControls, are compared with the node modes in On2DView: row 0 is Mini,
  // row 1 is Detail.
  m_wndModeList = Hidden(new CListBox(this));
  SetControlId(m_wndModeList, kModeListID);
  connect(m_wndModeList, &QListWidget::currentRowChanged, this, [this] { OnSelchangeModeList(); });
  const struct {
    int nID;
    const char* pszText;
  } checks[] = {{kNameCheckID, "Name"},          {kErrorsCheckID, "Errors"},
                {kItemsCheckID, "Items"},        {kGainCheckID, "Gain"},
                {kMainPathCheckID, "Main Path"}, {kPathNameCheckID, "Name"},
                {kAllPathsCheckID, "All Paths"}};
  // The check boxes must exist before the loop below, which finds them by id.
  for (const auto& check : checks) {
    AddHidden<QCheckBox>(this, check.nID, check.pszText);
  }
  for (const Option& option : kOptions) {
    if (option.nCheckBox != 0) {
      // The lambda keeps a reference into the static kOptions table, which outlives the dialog.
      connect(FindControl<QCheckBox>(this, option.nCheckBox), &QCheckBox::clicked, this,
              [this, &option] { OnOption(option, false); });
    }
  }

  // Only the 2D button gets a handler; the 3D button has none.
  m_wnd2D = AddHidden<QPushButton>(this, k2DButtonID, "2D");
  m_wnd3D = AddHidden<QPushButton>(this, k3DButtonID, "3D");
  for (QPushButton* pButton : {m_wnd2D, m_wnd3D}) {
    pButton->setCheckable(true);
    pButton->setAutoDefault(false);
  }
  // Starts disabled; On2DView enables the 3D button in its place.
  m_wnd2D->setEnabled(false);
  connect(m_wnd2D, &QPushButton::clicked, this, [this] { On2DView(); });
  // Sliders that get only an id and stay hidden.
  for (const int nID : {5069, 5070, 5071}) {
    SetControlId(Hidden(new QSlider(Qt::Horizontal, this)), nID);
  }
}

void CTreeVisualizerDlg::CreateMenu() {
  auto* pMenuBar = new QMenuBar(this);
  // Each item triggers OnCommand with its own id, so every command is handled in one switch.
  const auto add = [this](QMenu* pMenu, int nID, const char* pszText) {
    QAction* pAction = AppendMenuItem(pMenu, nID, QString::fromUtf8(pszText));
    connect(pAction, &QAction::triggered, this, [this, nID] { OnCommand(nID); });
  };
  QMenu* pFile = pMenuBar->addMenu(QStringLiteral("&File "));
  add(pFile, ID_CLOSE_VISUALIZER, "Close Visualizer");

  m_pViewMenu = pMenuBar->addMenu(QStringLiteral("&View"));
  add(m_pViewMenu, ID_MINI_NODE, "Mini Node");
  add(m_pViewMenu, ID_DETAIL_NODE, "Detail Node");
  m_pViewMenu->addSeparator();
  QMenu* pNodeOptions = m_pViewMenu->addMenu(QStringLiteral("Node Options"));
  add(pNodeOptions, ID_NODE_NAME, "Name");
  add(pNodeOptions, ID_NODE_GAIN, "Gain");
  add(pNodeOptions, ID_NODE_ITEMS, "Items");
  add(pNodeOptions, ID_NODE_ERRORS, "Errors");
  add(pNodeOptions, ID_NODE_LEAF_NO, "Leaf no.");
  m_pViewMenu->addSeparator();
  QMenu* pPathOptions = m_pViewMenu->addMenu(QStringLiteral("Path Options"));
  add(pPathOptions, ID_PATH_NAME, "Name");
  add(pPathOptions, ID_PATH_MAIN, "Main Path");
  add(pPathOptions, ID_PATH_ALL, "All Paths");
  // These check marks match the start state InitControls sets: Mini mode, with Name and path Name
  // shown.
  for (const int nID : {ID_MINI_NODE, ID_NODE_NAME, ID_PATH_NAME}) {
    CheckMenuItem(m_pViewMenu, nID, true);
  }

  QMenu* pReport = pMenuBar->addMenu(QStringLiteral("&Report"));
  add(pReport, ID_REPORT_SUMMARY, "&Summary");
  add(pReport, ID_REPORT_TEXT, "&Text");
  // Neither help item has a handler: choosing one does nothing.
  QMenu* pHelp = pMenuBar->addMenu(QStringLiteral("&Help"));
  AppendMenuItem(pHelp, ID_ABOUT_VISUALIZER, QStringLiteral("About Tree Visualizer"));
  AppendMenuItem(pHelp, ID_ABOUT_VELKOR, QStringLiteral("About Velkor..."));

  // The file commands no menu offers.
  for (const int nID : {ID_OPEN_TREE, ID_SAVE_TREE}) {
    // Neither action is added to any menu, so each runs only when triggered directly; its object
    // name is its id.
    auto* pAction = new QAction(this);
    pAction->setObjectName(QString::number(nID));
    connect(pAction, &QAction::triggered, this, [this, nID] { OnCommand(nID); });
  }
  // Once the dialog is fitted, the size limits are lifted so the user can resize it.
  FitBelowMenuBar(this, pMenuBar, 452, 270);
  // The dialog has a sizing border; resizing it moves and stretches nothing
  // but the menu bar.
  setMinimumSize(0, 0);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  m_pMenuBar = pMenuBar;
}

void CTreeVisualizerDlg::resizeEvent(QResizeEvent* pEvent) {
  CDialog::resizeEvent(pEvent);
  // Only the menu bar follows the new width; the other controls keep their places.
  m_pMenuBar->resize(width(), m_pMenuBar->height());
}

void CTreeVisualizerDlg::OnCommand(int nID) {
  switch (nID) {
    case ID_CLOSE_VISUALIZER:
      // Closes the dialog with result 0.
      EndDialog(0);
      return;
    case ID_MINI_NODE:
      OnMiniNode();
      return;
    case ID_DETAIL_NODE:
      OnDetailNode();
      return;
    case ID_REPORT_SUMMARY:
      ShowSummary();
      return;
    case ID_REPORT_TEXT:
      OnReportText();
      return;
    case ID_OPEN_TREE:
      OnOpenTree();
      return;
    case ID_SAVE_TREE:
      OnSaveTree();
      return;
    default:
      // Each option whose command matches is toggled; an id matching no row does nothing.
      for (const Option& option : kOptions) {
        if (option.nCommand == nID) {
          OnOption(option, true);
        }
      }
  }
}

void CTreeVisualizerDlg::SetContour(const CTContour* pContour) {
  // The dialog keeps its own copy, so the caller's tree may change or be freed afterwards;
  // pContour must not be null.
  m_pContour = std::make_unique<CTContour>(*pContour);
  m_bHasTree = true;
}

bool CTreeVisualizerDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  InitControls();
  // Set before FillTreeInfo, which builds the chart only in the 2D view.
  m_b2DView = true;
  if (m_bHasTree) {
    FillTreeInfo();
  }
  return true;
}

void CTreeVisualizerDlg::InitControls() {
  {
    // Blocking signals keeps the refill from calling OnSelchangeModeList, and so BuildChart,
    // before a tree is set up.
    const QSignalBlocker blocker(m_wndModeList);
    m_wndModeList->clear();
    m_wndModeList->addItems({QStringLiteral("Mini Node"), QStringLiteral("Detail Node")});
    m_wndModeList->setCurrentRow(0);
  }
  // The list and the option check boxes stay disabled until On2DView enables them.
  m_wndModeList->setEnabled(false);
  for (const Option& option : kOptions) {
    if (option.nCheckBox != 0) {
      FindControl<QCheckBox>(this, option.nCheckBox)->setEnabled(false);
    }
  }
  m_wndClassBox->setEnabled(m_bHasTree);
  // The legend stays hidden until a class is chosen.
  m_bClassSelected = false;
  FindControl<QCheckBox>(this, kNameCheckID)->setChecked(true);
  FindControl<QCheckBox>(this, kPathNameCheckID)->setChecked(true);
  // The flags must match the check boxes just checked and the menu's check marks.
  m_bShowName = 1;
  m_bShowGain = m_bShowItems = m_bShowErrors = m_bShowLeafNo = 0;
  m_bShowPathName = 1;
  m_bShowMainPath = m_bShowAllPaths = 0;
  // The dialog starts in Mini mode, so the items only the Detail drawing uses are disabled.
  for (const int nID : kDetailOnlyItems) {
    EnableMenuItem(m_pViewMenu, nID, false);
  }
  for (const int nID : kHoverTextIDs) {
    SetControlText(FindControl(this, nID), " ");
  }
}

void CTreeVisualizerDlg::FillTreeInfo() {
  // The count is the last node index plus one: a last index of 12 shows 13.
  SetControlText(m_wndNodeCount, FormatInt(int64_t{m_pContour->m_nLastNode} + 1));
  {
    // Blocking signals keeps OnSelchangeClassCombo from running while the box is refilled; the
    // class state is reset below instead.
    const QSignalBlocker blocker(m_wndClassBox);
    m_wndClassBox->clear();
    // Entry 0 stands for no class, so class i sits at entry i+1.
    m_wndClassBox->addItem(QStringLiteral(" "));
    for (const std::string& strClass : m_pContour->m_saClassNames) {
      m_wndClassBox->addItem(ToQString(strClass));
    }
    m_wndClassBox->setCurrentIndex(0);
  }
  // The class chosen for another tree may not exist in this one.
  m_bClassSelected = false;
  DrawLegend();
  // -1 means no class is chosen.
  m_wndChart.SetSelectedClass(-1);
  if (m_b2DView) {
    BuildChart();
  }
}

void CTreeVisualizerDlg::BuildChart() {
  if (m_pContour == nullptr) {
    return;
  }
  // The old chart is hidden before it is set up and created again.
  if (m_bChartCreated) {
    m_wndChart.hide();
  }
  m_rcChart = GetChartRect(*m_wndChartFrame);
  // Every option flag is given to the chart before Init, so the new chart starts with the current
  // options.
  for (const Option& option : kOptions) {
    (m_wndChart.*option.pSetter)(this->*option.pFlag);
  }
  m_wndChart.Init(m_rcChart.Width(), m_rcChart.Height(), m_pContour.get(), m_nNodeMode);
  m_wndChart.Create(m_rcChart, this, kChartID);
  // Refreshes both nodes and paths, unlike OnOption, which refreshes one of them.
  m_wndChart.Refresh(true, true);
  m_bChartCreated = true;
}

void CTreeVisualizerDlg::OnDetailNode() {
  m_nNodeMode = CTreeChart::kDetail;
  CheckMenuItem(m_pViewMenu, ID_DETAIL_NODE, true);
  CheckMenuItem(m_pViewMenu, ID_MINI_NODE, false);
  for (const int nID : kDetailOnlyItems) {
    EnableMenuItem(m_pViewMenu, nID, true);
  }
  EnableMenuItem(m_pViewMenu, ID_PATH_MAIN, true);
  EnableMenuItem(m_pViewMenu, ID_PATH_ALL, true);
  BuildChart();
}

void CTreeVisualizerDlg::OnMiniNode() {
  m_nNodeMode = CTreeChart::kMini;
  CheckMenuItem(m_pViewMenu, ID_MINI_NODE, true);
  CheckMenuItem(m_pViewMenu, ID_DETAIL_NODE, false);
  for (const int nID : kDetailOnlyItems) {
    EnableMenuItem(m_pViewMenu, nID, false);
  }
  BuildChart();
}

void CTreeVisualizerDlg::OnOption(const Option& option, bool bFromMenu) {
  int& bFlag = this->*option.pFlag;
  // Any nonzero flag becomes 0 and 0 becomes 1.
  bFlag = bFlag != 0 ? 0 : 1;
  (m_wndChart.*option.pSetter)(bFlag);
  m_wndChart.Refresh(option.bNodes, !option.bNodes);
  // Only the menu's check mark is updated here; the check box is not.
  if (bFromMenu) {
    CheckMenuItem(m_pViewMenu, option.nCommand, bFlag != 0);
  }
}

void CTreeVisualizerDlg::OnSelchangeClassCombo() {
  // Entry 0 (the blank) gives -1, and entry 3 gives class 2; an empty box, with index -1, gives
  // max(-2, -1) = -1.
  const int nClass = std::max(m_wndClassBox->currentIndex() - 1, -1);
  m_bClassSelected = nClass >= 0;
  DrawLegend();
  m_wndChart.SetSelectedClass(nClass);
}

void CTreeVisualizerDlg::DrawLegend() {
  m_wndLegend->setVisible(m_bClassSelected);
  m_wndWorst->setVisible(m_bClassSelected);
  // Repaints the legend even when it was already visible.
  m_wndLegend->update();
}

void CTreeVisualizerDlg::OnNodeHover() {
  const CTNode* pNode = m_wndChart.m_pHoverNode;
  // When no node is under the mouse, all five hover texts go back to a blank.
  if (!m_wndChart.m_bHover || pNode == nullptr) {
    for (const int nID : kHoverTextIDs) {
      SetControlText(FindControl(this, nID), " ");
    }
    return;
  }
  SetControlText(m_wndHoverName, pNode->m_strName);
  std::string strInfo;
  // The gain is shown only when TestedGain yields one.
  if (const std::optional<float> gain = TestedGain(*pNode)) {
    strInfo += "G=" + FormatFixed(*gain, 2) + "  ";
  }
  // With errors 2 and items 10, the line ends "E=2.00  I=10.00  ".
  strInfo += "E=" + FormatFixed(pNode->m_fErrors, 2) + "  ";
  strInfo += "I=" + FormatFixed(pNode->m_fItems, 2) + "  ";
  SetControlText(m_wndHoverInfo, strInfo);
}

void CTreeVisualizerDlg::contextMenuEvent(QContextMenuEvent* pEvent) {
  // A right click anywhere in the dialog opens the View menu.
  TrackPopupMenu(m_pViewMenu, pEvent->globalPos());
}

void CTreeVisualizerDlg::keyPressEvent(QKeyEvent* pEvent) {
  // Return or Enter without modifiers closes the dialog by accept(); any other key goes to the
  // base dialog.
  if (pEvent->modifiers() == Qt::NoModifier &&
      (pEvent->key() == Qt::Key_Return || pEvent->key() == Qt::Key_Enter)) {
    accept();
    return;
  }
  CDialog::keyPressEvent(pEvent);
}

void CTreeVisualizerDlg::ShowSummary() {
  if (!m_bHasTree) {
    ShowMessage(kNoTreeMessage);
    return;
  }
  // The sheet is modeless: ownership of it and its pages moves to m_summarySheets, so they live
  // past this call. Each request opens another sheet.
  auto pSheet = std::make_unique<CPropertySheet>("Summary", this);
  auto pClassPage = std::make_unique<CClassSummaryPage>();
  auto pErrorPage = std::make_unique<CErrorSummaryPage>();
  auto pRulePage = std::make_unique<CRuleSummaryPage>();
  // The pages point into the tree held now, which is why OnOpenTree keeps the trees it replaces.
  pClassPage->SetContour(m_pContour.get());
  pErrorPage->SetContour(m_pContour.get());
  pRulePage->SetContour(m_pContour.get());
  pSheet->AddPage(pClassPage.get());
  pSheet->AddPage(pErrorPage.get());
  pSheet->AddPage(pRulePage.get());
  // The reference stays valid after the move, since only ownership moves and the sheet itself does
  // not.
  CPropertySheet& sheet = *pSheet;
  m_summarySheets.AddPage(kClassSummaryPages, std::move(pClassPage));
  m_summarySheets.AddPage(kErrorSummaryPages, std::move(pErrorPage));
  m_summarySheets.AddPage(kRuleSummaryPages, std::move(pRulePage));
  m_summarySheets.AddSheet(std::move(pSheet));
  // Created after ownership moved, so the open sheet is already held by the dialog.
  sheet.Create();
}

void CTreeVisualizerDlg::OnReportText() {
  if (!m_bHasTree) {
    ShowMessage(kNoTreeMessage);
    return;
  }
  // Modal: the visualizer waits until the text dialog closes.
  CTextDlg dlg;
  dlg.SetText(m_pContour->GetText());
  dlg.DoModal();
}

void CTreeVisualizerDlg::OnSelchangeModeList() {
  // Any row change rebuilds the chart with the mode the chart was last set to.
  BuildChart();
}

void CTreeVisualizerDlg::On2DView() {
  // Switches to the 2D view, or, if the view is already 2D with a tree, hides the chart before it
  // is rebuilt.
  if (!m_b2DView || !m_bHasTree) {
    m_wnd2D->setEnabled(false);
    m_wnd3D->setEnabled(true);
    m_b2DView = true;
  } else {
    m_wndChart.hide();
  }
  // The mode is taken from the list row; with no row chosen, currentRow is -1, which matches
  // neither mode.
  m_nNodeMode = m_wndModeList->currentRow();
  if (m_nNodeMode == CTreeChart::kMini || m_nNodeMode == CTreeChart::kDetail) {
    const bool bDetail = m_nNodeMode == CTreeChart::kDetail;
    // The mode list is enabled here only in Mini mode; in Detail mode it keeps its current state.
    if (!bDetail) {
      m_wndModeList->setEnabled(true);
    }
    m_wndClassBox->setEnabled(true);
    // Mini drawings show no node texts and no branch labels.
    for (const Option& option : kOptions) {
      if (option.nCheckBox != 0) {
        // In Mini mode, only the Main Path and All Paths boxes stay enabled.
        FindControl<QCheckBox>(this, option.nCheckBox)
            ->setEnabled(bDetail || option.nCheckBox == kMainPathCheckID ||
                         option.nCheckBox == kAllPathsCheckID);
      }
    }
  }
  BuildChart();
}

void CTreeVisualizerDlg::OnOpenTree() {
  std::unique_ptr<CTContour> pTree;
  // When OpenArchiveFile reports false, the tree shown and every control stay as they were.
  if (!OpenArchiveFile(kTreeFilter, [&pTree](CArchive& ar) { pTree = ReadTree(ar); })) {
    return;
  }
  // Sheets opened on the tree shown still point into it.
  if (m_pContour != nullptr) {
    // The replaced tree is kept for the dialog's lifetime rather than freed.
    m_replacedContours.push_back(std::move(m_pContour));
  }
  m_pContour = std::move(pTree);
  m_bHasTree = true;
  m_wndClassBox->setEnabled(true);
  // Resets the class choice and, in the 2D view, rebuilds the chart for the new tree.
  FillTreeInfo();
}

void CTreeVisualizerDlg::OnSaveTree() {
  if (!m_bHasTree) {
    ShowMessage(kNoTreeMessage);
    return;
  }
  // Writes the tree shown, including one loaded by OnOpenTree.
  SaveArchiveFile(kTreeFilter, kTreeExtension,
                  [this](CArchive& ar) { WriteTree(ar, *m_pContour); });
}

}  // namespace dendrix
