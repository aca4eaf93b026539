/*
 * Builds the Gain and Rule page of a Node Details sheet and fills it from one node. The
 * constructor lays out the controls in dialog units. The Set methods copy the node's name, gain
 * rows, multi-line rule and item and error totals into members and charts. DoDataExchange moves
 * the strings into the controls by id. OnInitDialog then creates the two compare charts and the
 * gain graph inside their black frames, from data the setters already stored.
 */
#include "dendrix/ruleandgainpage.h"

#include <QGroupBox>
#include <QPlainTextEdit>
#include <cmath>

#include "core/models/tnode.h"
#include "core/platform/numbers.h"
#include "core/platform/stringarray.h"
#include "dendrix/pagecontrols.h"
#include "dendrix/rulesummarypage.h"
#include "gui/platform/dataexchange.h"
#include "gui/platform/dialogunits.h"
#include "gui/platform/ellipsislabel.h"

namespace dendrix {

namespace {

constexpr int kFirstNameID = 5019;
constexpr int kFirstValueID = 5024;
constexpr int kRuleID = 5031;
constexpr int kNodeNameID = 5032;
constexpr int kItemsFrameID = 5034;
constexpr int kErrorsFrameID = 5035;
constexpr int kGainFrameID = 5037;
constexpr int kItemsChartID = 101;
constexpr int kErrorsChartID = 102;
constexpr int kGainGraphID = 103;
// What a place without a gain shows.
constexpr char kNone[] = "-";

}  // namespace

CRuleAndGainPage::CRuleAndGainPage() : CPropertyPage("Gain and Rule") {
  setFont(DialogFont());
  setFixedSize(DialogSizeToPixels(427, 286));
  AddBlackFrame(this, 0, 7, 7, 414, 20);
  AddStatic(this, kNodeNameID, 111, 10, 205, 15, "Node Name", Qt::AlignHCenter);
  AddControl<QGroupBox>(this, 0, 7, 32, 150, 97, QStringLiteral("Gain"));
  // One name row and one value row per graph point, 16 dialog units apart. Their ids run
  // consecutively from kFirstNameID and kFirstValueID, which DoDataExchange relies on when it
  // walks them by k.
  for (int k = 0; k < CGainGraph::kMaxPoints; ++k) {
    const int y = 47 + 16 * k;
    AddControl<CEllipsisLabel>(this, kFirstNameID + k, 15, y, 63, 14, QStringLiteral("Attribute"))
        ->setAlignment(Qt::AlignCenter);
    AddStatic(this, kFirstValueID + k, 104, y, 40, 14, "Gain", Qt::AlignHCenter);
  }
  m_stcGainFrame = AddBlackFrame(this, kGainFrameID, 163, 36, 257, 93);
  AddStatic(this, 0, 7, 139, 58, 12, "Rule:");
  auto* pRule = AddControl<QPlainTextEdit>(this, kRuleID, 7, 150, 148, 126);
  pRule->setReadOnly(true);
  pRule->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  AddStatic(this, 0, 165, 139, 58, 8, "Items:");
  m_stcItemsFrame = AddBlackFrame(this, kItemsFrameID, 165, 150, 125, 126);
  AddStatic(this, 0, 295, 139, 58, 8, "Errors:");
  m_stcErrorsFrame = AddBlackFrame(this, kErrorsFrameID, 295, 150, 125, 126);
}

void CRuleAndGainPage::SetGain(CTNode* pNode, CStringArray* psaAttNames) {
  m_strNodeName = pNode->m_strName;
  const int nLast = pNode->m_nLastGain;
  for (int k = 0; k < CGainGraph::kMaxPoints; ++k) {
    // Both strings of a row start as "-", so a row that any check below skips shows the
    // placeholder in name and value.
    m_strGainName[static_cast<size_t>(k)] = m_strGainValue[static_cast<size_t>(k)] = kNone;
    // Row k shows the gain k places before m_nLastGain, so row 0 is the last one. With m_nLastGain
    // 3, rows 0 to 3 read gains 3, 2, 1 and 0, and row 4 gets nGain -1 and stays "-".
    const int nGain = nLast - k;
    // A leaf shows no gains at all, and an index outside m_pfGain is skipped rather than read.
    if (pNode->m_nType == CTNode::kLeaf || nGain < 0 ||
        nGain >= static_cast<int>(pNode->m_pfGain.size())) {
      continue;
    }
    const float fGain = pNode->m_pfGain[static_cast<size_t>(nGain)];
    // Written as !(fGain > 0) so that NaN is rejected along with zero and negative gains; isfinite
    // then drops infinities.
    if (!(fGain > 0) || !std::isfinite(fGain)) {
      continue;
    }
    m_strGainValue[static_cast<size_t>(k)] = FormatFixed(fGain, 4);
    // m_pnGainAtt may be shorter than m_pfGain, or hold an index outside psaAttNames. In either
    // case the value is shown but the name keeps "-".
    if (nGain < static_cast<int>(pNode->m_pnGainAtt.size())) {
      const int nAtt = pNode->m_pnGainAtt[static_cast<size_t>(nGain)];
      if (nAtt >= 0 && nAtt < psaAttNames->GetSize()) {
        m_strGainName[static_cast<size_t>(k)] = psaAttNames->GetAt(nAtt);
      }
    }
  }
  m_graph.SetData(pNode, psaAttNames);
}

void CRuleAndGainPage::SetRule(CTNode* pNode) {
  m_strRule = CRuleSummaryPage::BuildRuleText(*pNode, CRuleSummaryPage::kMultiLine);
}

void CRuleAndGainPage::SetItems(CTNode* pNode) {
  m_chtItems.SetData(pNode->m_fRootItems, pNode->m_fItems, CCompareChart::kItems);
}

void CRuleAndGainPage::SetErrors(CTNode* pNode) {
  m_chtErrors.SetData(pNode->m_fRootErrors, pNode->m_fErrors, CCompareChart::kErrors);
}

void CRuleAndGainPage::DoDataExchange(DataExchange& dx) {
  for (int k = 0; k < CGainGraph::kMaxPoints; ++k) {
    ExchangeText(dx, kFirstNameID + k, m_strGainName[static_cast<size_t>(k)]);
  }
  for (int k = 0; k < CGainGraph::kMaxPoints; ++k) {
    ExchangeText(dx, kFirstValueID + k, m_strGainValue[static_cast<size_t>(k)]);
  }
  ExchangeText(dx, kRuleID, m_strRule);
  ExchangeText(dx, kNodeNameID, m_strNodeName);
}

bool CRuleAndGainPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  // The charts are created only here, after the base class's init, each one pixel inside its frame
  // by way of GetChartRect.
  m_chtItems.Create(GetChartRect(*m_stcItemsFrame), this, kItemsChartID);
  m_chtErrors.Create(GetChartRect(*m_stcErrorsFrame), this, kErrorsChartID);
  m_graph.Create(GetChartRect(*m_stcGainFrame), this, kGainGraphID);
  return true;
}

}  // namespace dendrix
