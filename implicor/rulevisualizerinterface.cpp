/*
 * Opens one modeless, parentless sheet per Launch with a fresh summary page, and keeps both in the
 * object's lists until it is destroyed.
 */
#include "implicor/rulevisualizerinterface.h"

#include "gui/platform/propertysheet.h"
#include "implicor/rulesummarypage.h"

CRuleVisualizerInterface::CRuleVisualizerInterface() = default;

CRuleVisualizerInterface::~CRuleVisualizerInterface() {
  // Sheets go first, each while its page still exists.
  m_sheets.clear();
  m_pages.clear();
}

void CRuleVisualizerInterface::Launch(const CRuleData* pModel) {
  auto pSheet = std::make_unique<CPropertySheet>("Rule Visualizer", nullptr, 0);
  auto pPage = std::make_unique<implicor::CRuleSummaryPage>();
  pPage->SetRuleData(pModel);
  pSheet->AddPage(pPage.get());
  pSheet->Create();
  m_sheets.push_back(std::move(pSheet));
  m_pages.push_back(std::move(pPage));
}
