#pragma once

#include <string>

#include "dendrix/comparechart.h"
#include "dendrix/leaves.h"
#include "dendrix/sheetlist.h"
#include "gui/platform/imagelist.h"
#include "gui/platform/propertypage.h"

class CListBox;
class CListCtrl;
class CTContour;
class CTNode;

namespace dendrix {

// The "Rule Summary" page of a Summary sheet: one row per leaf with its
// cases, errors, their shares of the whole tree's and its rule. Choosing a
// leaf in the leaf list shows its rule on several lines and its Items and
// Errors against the tree's; a click on a row opens a Node Details sheet for
// that leaf. (The rule visualizer has another class of this name.)
class CRuleSummaryPage : public CPropertyPage {
  Q_OBJECT

 public:
  // The two forms of a rule.
  enum RuleForm { kOneLine, kMultiLine };

  CRuleSummaryPage();
  ~CRuleSummaryPage() override;

  // The tree shown, which must outlive the page. Called before the page is
  // first shown.
  void SetContour(CTContour* pContour);

  // The rule that leads to the node: its conditions joined and its name as
  // the conclusion ("a,b  ->  name", or "IF a", "AND b", "THEN name" on
  // lines of their own). The root gives its one condition; a node without
  // conditions gives its name.
  static std::string BuildRuleText(const CTNode& node, RuleForm form);

  // The Node Details sheets opened from this page.
  CSheetList& GetDetailSheets() { return m_detailSheets; }
  CCompareChart& GetItemsChart() { return m_chtItems; }
  CCompareChart& GetErrorsChart() { return m_chtErrors; }

 protected:
  void DoDataExchange(DataExchange& dx) override;
  bool OnInitDialog() override;

 private:
  void OnSelchangeLeafList(int nLeaf);
  void OnClickRuleList(int nRow);
  // Shows the compare chart for the leaf inside its frame.
  void ShowChart(CCompareChart& chart, const QWidget& frame, float fTotal, float fValue, int nMode,
                 int nID);

  CTContour* m_pContour = nullptr;
  CTNode* m_pRoot = nullptr;
  Leaves m_leaves;
  CListBox* m_lstLeaves;
  std::string m_strRule;
  CImageList m_imageList;
  CListCtrl* m_lstRules;
  float m_fRootItems = 0;
  float m_fRootErrors = 0;
  CCompareChart m_chtItems;
  CCompareChart m_chtErrors;
  QWidget* m_stcItemsFrame;
  QWidget* m_stcErrorsFrame;
  CSheetList m_detailSheets;
};

}  // namespace dendrix
