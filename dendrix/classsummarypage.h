#pragma once

#include <memory>
#include <vector>

#include "core/platform/rect.h"
#include "dendrix/classchart.h"
#include "dendrix/leaves.h"
#include "dendrix/sheetlist.h"
#include "gui/platform/imagelist.h"
#include "gui/platform/propertypage.h"

class CListBox;
class CListCtrl;
class CTContour;
class CTNode;
class QLabel;

namespace dendrix {

// The "Class Summary" page of a Summary sheet: choosing a class shows its
// training cases and their share, one row per leaf that holds some of them
// (the leaf's cases, those of the class and both shares) and a chart of how
// they spread over those leaves. Every choice, of the same class too,
// rebuilds columns, rows and chart; a click on a row opens a Node Details
// sheet for its leaf.
class CClassSummaryPage : public CPropertyPage {
  Q_OBJECT

 public:
  CClassSummaryPage();
  ~CClassSummaryPage() override;

  // The tree shown, which must outlive the page. Called before the page is
  // first shown.
  void SetContour(CTContour* pContour);

  // The Node Details sheets opened from this page.
  CSheetList& GetDetailSheets() { return m_detailSheets; }
  // The chart of the chosen class; null before a class is chosen.
  CClassChart* GetChart() const { return m_pChart.get(); }

 protected:
  bool OnInitDialog() override;

 private:
  void OnSelchangeClassList(int nClass);
  void OnClickNodeList(int nRow);

  CListBox* m_lstClasses;
  QLabel* m_stcCases;
  QLabel* m_stcPercent;
  CTContour* m_pContour = nullptr;
  CTNode* m_pRoot = nullptr;
  Leaves m_leaves;
  CListCtrl* m_lstNodes;
  CImageList m_imageList;
  int m_nRows = 0;
  std::vector<int> m_pnRowLeaf;  // leaf number of each row
  float m_fRootItems = 0;
  QWidget* m_stcChartFrame;
  CRect m_rcChart;                  // where the chart goes
  std::vector<float> m_pfRowCases;  // cases of the class in each row's leaf
  // Made anew for every choice, and gone before the rows it reads.
  std::unique_ptr<CClassChart> m_pChart;
  CSheetList m_detailSheets;
};

}  // namespace dendrix
