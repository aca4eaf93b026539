/*
 * Builds the Class Summary page and, for each class chosen in its list, rebuilds a five-column
 * list of the leaves that hold that class and a chart of how the class spreads over them.
 * SetContour must run before OnInitDialog, because the class names and leaves come from the tree
 * it stores. Each choice fills m_pnRowLeaf and m_pfRowCases row by row. The chart receives
 * pointers into both vectors, and a row click uses m_pnRowLeaf to find the node to open in a Node
 * Details sheet.
 */
#include "dendrix/classsummarypage.h"

#include <QGroupBox>
#include <QLabel>

#include "core/models/tcontour.h"
#include "core/models/tnode.h"
#include "dendrix/figures.h"
#include "dendrix/nodedetails.h"
#include "dendrix/pagecontrols.h"
#include "gui/platform/controls.h"
#include "gui/platform/dialogunits.h"
#include "gui/platform/figurelabel.h"
#include "gui/platform/listbox.h"
#include "gui/platform/listctrl.h"
#include "gui/widgets/rowimages.h"

namespace dendrix {

namespace {

// Control ids; the tests find the controls by these same numbers.
constexpr int kClassListID = 5039;
constexpr int kNodeListID = 5042;
constexpr int kCasesID = 5043;
constexpr int kPercentID = 5045;
constexpr int kChartFrameID = 5046;
// Id the chart window gets when it is created inside the frame.
constexpr int kChartID = 99;
// The list's client width is cut into ten units: four columns take two units each and the last
// takes the rest. For a list 523 wide, the unit is 52, so the widths are 104, 104, 104, 104 and
// 523 - 416 = 107.
constexpr int kColumnUnits = 10;

}  // namespace

CClassSummaryPage::CClassSummaryPage()
    : CPropertyPage("Class Summary"), m_detailSheets(kNodeDetailsPageKinds) {
  setFont(DialogFont());
  setFixedSize(DialogSizeToPixels(427, 286));
  AddControl<QGroupBox>(this, 0, 7, 3, 94, 53, QStringLiteral("Class Details"));
  const std::vector<CFigureLabel*> figures = AddFigureRows(
      this, 7, 94, {{19, "Cases in data:", kCasesID}, {34, "% in data:", kPercentID}});
  m_stcCases = figures[0];
  m_stcPercent = figures[1];
  AddStatic(this, 0, 7, 63, 53, 10, "Class List:");
  m_lstClasses = AddControl<CListBox>(this, kClassListID, 7, 73, 94, 99);
  m_lstClasses->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  m_lstNodes = AddControl<CListCtrl>(this, kNodeListID, 105, 7, 315, 165);
  AddStatic(this, 0, 7, 181, 90, 10, "Class Distribution:");
  m_stcChartFrame = AddBlackFrame(this, kChartFrameID, 7, 191, 413, 88);
  connect(m_lstClasses, &CListBox::selChange, this,
          [this](int nClass) { OnSelchangeClassList(nClass); });
  connect(m_lstNodes, &CListCtrl::rowClicked, this, [this](int nRow) { OnClickNodeList(nRow); });
}

CClassSummaryPage::~CClassSummaryPage() = default;

// pContour is dereferenced at once, so it must not be null. The root's item count is cached here
// as the base for the "% in data" figure.
void CClassSummaryPage::SetContour(CTContour* pContour) {
  m_pContour = pContour;
  m_pRoot = pContour->GetRoot();
  m_leaves = CollectLeaves(*pContour);
  m_fRootItems = m_pRoot->m_fItems;
}

bool CClassSummaryPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  // The list keeps the order of m_saClassNames, so a list index is also the class's index into
  // m_pfClassDist.
  for (const std::string& strClass : m_pContour->m_saClassNames) {
    m_lstClasses->AddString(strClass);
  }
  m_lstNodes->SetExtendedStyle(kLeafListStyle);
  CreateRowImages(m_imageList);
  m_lstNodes->SetImageList(&m_imageList);
  m_rcChart = GetChartRect(*m_stcChartFrame);
  return true;
}

void CClassSummaryPage::OnSelchangeClassList(int nClass) {
  // A negative index leaves the page as it was.
  if (nClass < 0) {
    return;
  }
  // The count of a class the root does not hold is none.
  const auto classCount = [nClass](const CTNode& node) {
    return static_cast<size_t>(nClass) < node.m_pfClassDist.size()
               ? node.m_pfClassDist[static_cast<size_t>(nClass)]
               : 0.0f;
  };
  const float fCases = classCount(*m_pRoot);
  SetControlText(m_stcCases, FormatFigure(fCases));
  SetControlText(m_stcPercent, FormatShare(fCases, m_fRootItems));

  const std::string strClass = m_pContour->m_saClassNames.GetAt(nClass);
  // The headers carry the class name, so every column is removed and inserted again on each
  // choice.
  while (m_lstNodes->GetColumnCount() > 0) {
    m_lstNodes->DeleteColumn(0);
  }
  const int nWidth = m_lstNodes->GetClientWidth();
  const int nUnit = nWidth / kColumnUnits;
  using Align = CListCtrl::ColumnAlign;
  m_lstNodes->InsertColumn(0, "Node", Align::Left, 2 * nUnit);
  m_lstNodes->InsertColumn(1, "Total cases", Align::Right, 2 * nUnit);
  m_lstNodes->InsertColumn(2, "Cases " + strClass, Align::Right, 2 * nUnit);
  m_lstNodes->InsertColumn(3, "% of " + strClass, Align::Right, 2 * nUnit);
  m_lstNodes->InsertColumn(4, "% of node", Align::Right, nWidth - 8 * nUnit);

  // The chart reads the rows: it goes first.
  m_pChart.reset();
  // The rows are cleared only after the chart that reads them is gone.
  m_lstNodes->DeleteAllItems();
  // Both vectors are sized to the leaf count, the most rows there can be. Only the first m_nRows
  // entries are filled.
  m_pnRowLeaf.assign(m_leaves.nodes.size(), 0);
  m_pfRowCases.assign(m_leaves.nodes.size(), 0.0f);
  int nRow = 0;
  for (size_t k = 0; k < m_leaves.nodes.size(); ++k) {
    const CTNode& leaf = *m_leaves.nodes[k];
    const float fValue = classCount(leaf);
    // Zero, negative and NaN counts all fail the test, so such leaves get no row.
    if (!(fValue > 0)) {
      continue;
    }
    // The name comes from the leaf number k, but the image cycles by row number, so a leaf's icon
    // depends on which leaves were skipped before it.
    m_lstNodes->InsertItem(nRow, LeafName(static_cast<int>(k)), nRow % kRowImageCount);
    m_lstNodes->SetItemText(nRow, 1, FormatFigure(leaf.m_fItems));
    m_lstNodes->SetItemText(nRow, 2, FormatFigure(fValue));
    // Share of the class: with 2 of 5 cases this shows 40.00. The next column is the share of the
    // leaf: 2 of 6 gives 33.33.
    m_lstNodes->SetItemText(nRow, 3, FormatShare(fValue, fCases));
    m_lstNodes->SetItemText(nRow, 4, FormatShare(fValue, leaf.m_fItems));
    m_pnRowLeaf[static_cast<size_t>(nRow)] = static_cast<int>(k);
    m_pfRowCases[static_cast<size_t>(nRow)] = fValue;
    ++nRow;
  }
  m_nRows = nRow;

  // The chart is made only after the rows exist. SetData receives raw pointers into the two
  // vectors, which stay unchanged until the next choice resets the chart before reassigning them.
  m_pChart = std::make_unique<CClassChart>();
  m_pChart->SetData(m_rcChart.Width(), fCases, m_pfRowCases.data(), m_pnRowLeaf.data(), m_nRows);
  m_pChart->Create(m_rcChart, this, kChartID);
}

void CClassSummaryPage::OnClickNodeList(int nRow) {
  // Before any class is chosen m_nRows is 0, so every click is ignored.
  if (nRow < 0 || nRow >= m_nRows) {
    return;
  }
  const int nLeaf = m_pnRowLeaf[static_cast<size_t>(nRow)];
  // m_leaves.nodeIndices maps a leaf number to the node index that the details sheets use.
  ShowNodeDetails(m_pContour, m_leaves.nodeIndices[static_cast<size_t>(nLeaf)], m_detailSheets,
                  GetSheetOwner(*this), kSummaryDetailsKinds);
}

}  // namespace dendrix
