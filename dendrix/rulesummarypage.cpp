/*
 * Builds the Rule Summary page. It holds a list with one row per leaf of the contour, a leaf list
 * box, a read-only rule box and two compare charts. SetContour stores the tree, its leaves and the
 * root's item and error totals, and OnInitDialog fills both lists from them. Choosing a leaf in
 * the list box rebuilds the multi-line rule and both charts. Clicking a row of the rule list opens
 * a Node Details sheet for that leaf, kept in m_detailSheets. BuildRuleText is static and is also
 * used by the Gain and Rule page.
 */
#include "dendrix/rulesummarypage.h"

#include <QLabel>
#include <QPlainTextEdit>

#include "core/models/tcontour.h"
#include "core/models/tnode.h"
#include "dendrix/figures.h"
#include "dendrix/nodedetails.h"
#include "dendrix/pagecontrols.h"
#include "gui/platform/dataexchange.h"
#include "gui/platform/dialogunits.h"
#include "gui/platform/listbox.h"
#include "gui/platform/listctrl.h"
#include "gui/widgets/rowimages.h"

namespace dendrix {

namespace {

constexpr int kRuleListID = 5001;
constexpr int kLeafListID = 5003;
constexpr int kRuleID = 5031;
constexpr int kItemsFrameID = 5034;
constexpr int kErrorsFrameID = 5035;
constexpr int kItemsChartID = 3333;
constexpr int kErrorsChartID = 4444;
// The rule list's client width is split into this many equal units: each of the five figure
// columns takes one, and the rule column takes the rest.
constexpr int kColumnUnits = 10;

}  // namespace

CRuleSummaryPage::CRuleSummaryPage()
    : CPropertyPage("Rule Summary"), m_detailSheets(kNodeDetailsPageKinds) {
  setFont(DialogFont());
  setFixedSize(DialogSizeToPixels(427, 286));
  m_lstRules = AddControl<CListCtrl>(this, kRuleListID, 6, 7, 414, 136);
  AddStatic(this, 0, 7, 146, 60, 10, "Leaf:");
  m_lstLeaves = AddControl<CListBox>(this, kLeafListID, 7, 155, 62, 124);
  AddStatic(this, 0, 75, 145, 60, 8, "Rule:");
  auto* pRule = AddControl<QPlainTextEdit>(this, kRuleID, 75, 154, 119, 125);
  pRule->setReadOnly(true);
  pRule->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  AddStatic(this, 0, 197, 145, 58, 8, "Items:");
  m_stcItemsFrame = AddBlackFrame(this, kItemsFrameID, 197, 153, 109, 125);
  AddStatic(this, 0, 311, 145, 58, 8, "Errors:");
  m_stcErrorsFrame = AddBlackFrame(this, kErrorsFrameID, 311, 153, 109, 126);
  connect(m_lstLeaves, &CListBox::selChange, this,
          [this](int nLeaf) { OnSelchangeLeafList(nLeaf); });
  connect(m_lstRules, &CListCtrl::rowClicked, this, [this](int nRow) { OnClickRuleList(nRow); });
}

CRuleSummaryPage::~CRuleSummaryPage() = default;

void CRuleSummaryPage::SetContour(CTContour* pContour) {
  m_pContour = pContour;
  m_pRoot = pContour->GetRoot();
  m_leaves = CollectLeaves(*pContour);
  m_fRootItems = m_pRoot->m_fItems;
  m_fRootErrors = m_pRoot->m_fErrors;
}

std::string CRuleSummaryPage::BuildRuleText(const CTNode& node, RuleForm form) {
  const CStringArray& conditions = node.m_saConditions;
  // Order matters: an empty condition list wins even for the root, and a root with conditions
  // gives only its first one, whatever else it holds.
  if (conditions.GetSize() == 0) {
    return node.m_strName;
  }
  if (node.m_nLevel == 0) {
    return conditions.GetAt(0);
  }
  std::string strRule;
  for (int i = 0; i < conditions.GetSize(); ++i) {
    if (form == kOneLine) {
      // One-line form: conditions separated by a comma with no space, the last followed by "  ->
      // ", then the name. Conditions a and b with name yes give "a,b  ->  yes".
      strRule += conditions.GetAt(i) + (i + 1 < conditions.GetSize() ? "," : "  ->  ");
    } else {
      // Multi-line form ends every line with CRLF: "IF a\r\nAND b\r\nTHEN yes".
      strRule += (i == 0 ? "IF " : "AND ") + conditions.GetAt(i) + "\r\n";
    }
  }
  return strRule + (form == kOneLine ? "" : "THEN ") + node.m_strName;
}

void CRuleSummaryPage::DoDataExchange(DataExchange& dx) {
  ExchangeText(dx, kRuleID, m_strRule);
}

bool CRuleSummaryPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  // Leaves are added in m_leaves order, so a list box index equals the index into m_leaves.nodes
  // that OnSelchangeLeafList uses.
  for (size_t k = 0; k < m_leaves.nodes.size(); ++k) {
    m_lstLeaves->AddString(LeafName(static_cast<int>(k)));
  }
  m_lstRules->SetExtendedStyle(kLeafListStyle);
  CreateRowImages(m_imageList);
  m_lstRules->SetImageList(&m_imageList);

  // A client width of 560 gives units of 56 for columns 0 to 4 and 504 for the rule column, so the
  // columns together are wider than the client area.
  const int nWidth = m_lstRules->GetClientWidth();
  const int nUnit = nWidth / kColumnUnits;
  using Align = CListCtrl::ColumnAlign;
  m_lstRules->InsertColumn(0, "Node", Align::Left, nUnit);
  m_lstRules->InsertColumn(1, "Total cases", Align::Right, nUnit);
  m_lstRules->InsertColumn(2, "Total errors", Align::Right, nUnit);
  m_lstRules->InsertColumn(3, "% cases", Align::Right, nUnit);
  m_lstRules->InsertColumn(4, "% errors", Align::Right, nUnit);
  m_lstRules->InsertColumn(5, "Rule", Align::Left, nWidth - nUnit);

  for (size_t k = 0; k < m_leaves.nodes.size(); ++k) {
    const CTNode& leaf = *m_leaves.nodes[k];
    const int nRow = m_lstRules->InsertItem(static_cast<int>(k), LeafName(static_cast<int>(k)),
                                            static_cast<int>(k % kRowImageCount));
    m_lstRules->SetItemText(nRow, 1, FormatFigure(leaf.m_fItems));
    m_lstRules->SetItemText(nRow, 2, FormatFigure(leaf.m_fErrors));
    // Shares are taken of the root's totals captured in SetContour; the formatting decides what a
    // zero total shows.
    m_lstRules->SetItemText(nRow, 3, FormatPercentOf(leaf.m_fItems, m_fRootItems));
    m_lstRules->SetItemText(nRow, 4, FormatPercentOf(leaf.m_fErrors, m_fRootErrors));
    m_lstRules->SetItemText(nRow, 5, BuildRuleText(leaf, kOneLine));
  }
  return true;
}

void CRuleSummaryPage::OnSelchangeLeafList(int nLeaf) {
  // Out-of-range indexes, such as -1 for no selection, are ignored.
  if (nLeaf < 0 || nLeaf >= static_cast<int>(m_leaves.nodes.size())) {
    return;
  }
  const CTNode& leaf = *m_leaves.nodes[static_cast<size_t>(nLeaf)];
  m_strRule = BuildRuleText(leaf, kMultiLine);
  // UpdateData(false) pushes m_strRule into the rule edit through DoDataExchange.
  UpdateData(false);
  // The chart totals come from the leaf's own root figures, not from the page's m_fRootItems and
  // m_fRootErrors.
  ShowChart(m_chtItems, *m_stcItemsFrame, leaf.m_fRootItems, leaf.m_fItems, CCompareChart::kItems,
            kItemsChartID);
  ShowChart(m_chtErrors, *m_stcErrorsFrame, leaf.m_fRootErrors, leaf.m_fErrors,
            CCompareChart::kErrors, kErrorsChartID);
}

void CRuleSummaryPage::ShowChart(CCompareChart& chart, const QWidget& frame, float fTotal,
                                 float fValue, int nMode, int nID) {
  // The chart is hidden, given the new data and created again inside the frame on every call, so
  // it is rebuilt even when the same leaf is chosen twice.
  chart.hide();
  chart.SetData(fTotal, fValue, nMode);
  chart.Create(GetChartRect(frame), this, nID);
}

void CRuleSummaryPage::OnClickRuleList(int nRow) {
  // nodeIndices maps a row to the node's index in the contour, which ShowNodeDetails takes; rows
  // outside it are ignored.
  if (nRow < 0 || nRow >= static_cast<int>(m_leaves.nodeIndices.size())) {
    return;
  }
  ShowNodeDetails(m_pContour, m_leaves.nodeIndices[static_cast<size_t>(nRow)], m_detailSheets,
                  GetSheetOwner(*this), kSummaryDetailsKinds);
}

}  // namespace dendrix
