#include "dendrix/classificationpage.h"

#include "dendrix/pagecontrols.h"
#include "gui/platform/dialogunits.h"

namespace dendrix {

namespace {

constexpr int kNodeFrameID = 5033;
constexpr int kClassFrameID = 5036;
constexpr int kNodeChartID = 102;
constexpr int kClassChartID = 103;

}  // namespace

CClassificationPage::CClassificationPage()
    : CPropertyPage("Classification"),
      m_stcNodeFrame(AddBlackFrame(this, kNodeFrameID, 7, 7, 413, 90)),
      m_stcClassFrame(AddBlackFrame(this, kClassFrameID, 7, 99, 413, 180)) {
  setFont(DialogFont());
  setFixedSize(DialogSizeToPixels(427, 286));
}

void CClassificationPage::SetNode(CTContour* pContour, CTNode* pNode) {
  m_pContour = pContour;
  m_pNode = pNode;
}

bool CClassificationPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  const CRect rcNodeChart = GetChartRect(*m_stcNodeFrame);
  m_chtNode.SetData(rcNodeChart.Width(), m_pContour, m_pNode);
  m_chtNode.Create(rcNodeChart, this, kNodeChartID);
  const CRect rcClassChart = GetChartRect(*m_stcClassFrame);
  m_chtClass.SetData(rcClassChart.Width(), m_pContour, m_pNode);
  m_chtClass.Create(rcClassChart, this, kClassChartID);
  return true;
}

}  // namespace dendrix
