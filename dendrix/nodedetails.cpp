/*
 * Builds a Node Details sheet for one node: both pages are fed from the node and added to the
 * sheet, the opener's list takes ownership, and then the sheet is created.
 */
#include "dendrix/nodedetails.h"

#include <memory>

#include "core/models/tcontour.h"
#include "dendrix/classificationpage.h"
#include "dendrix/ruleandgainpage.h"
#include "dendrix/sheetlist.h"
#include "gui/platform/propertysheet.h"

namespace dendrix {

void ShowNodeDetails(CTContour* pTree, int nNode, CSheetList& sheets, QWidget* pOwner,
                     NodeDetailsKinds kinds) {
  auto pSheet = std::make_unique<CPropertySheet>("Node Details", pOwner);
  auto pGainPage = std::make_unique<CRuleAndGainPage>();
  auto pClassPage = std::make_unique<CClassificationPage>();
  CTNode* pNode = pTree->GetNode(nNode);
  pGainPage->SetGain(pNode, &pTree->m_saAttNames);
  pGainPage->SetRule(pNode);
  pGainPage->SetItems(pNode);
  pGainPage->SetErrors(pNode);
  pClassPage->SetNode(pTree, pNode);
  pSheet->AddPage(pClassPage.get());
  pSheet->AddPage(pGainPage.get());
  // Kept because pSheet is moved into the list before Create runs.
  CPropertySheet& sheet = *pSheet;
  sheets.AddPage(kinds.nGainPages, std::move(pGainPage));
  sheets.AddPage(kinds.nClassPages, std::move(pClassPage));
  sheets.AddSheet(std::move(pSheet));
  sheet.Create();
}

QWidget* GetSheetOwner(const QWidget& page) {
  const QWidget* pSheet = page.window();
  // A page that is its own window has no sheet, so the result is null.
  return pSheet != &page ? pSheet->parentWidget() : nullptr;
}

}  // namespace dendrix
