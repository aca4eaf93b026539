/*
 * Lays out a page of case figures, a value list and a chart frame, then fills them in two steps.
 * First SetAttribute and then SetData count the cases of one attribute into per-value slots and
 * keep copies of the totals, captions and percentages. Later, when the page is created,
 * OnInitDialog writes those copies into the figures, the list and the chart. The data set itself
 * is not kept, so it may go after SetData.
 */
#include "client/attinfopage.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>

#include "client/dialoglabel.h"
#include "client/distribution.h"
#include "core/data/data.h"
#include "core/platform/sinks.h"
#include "gui/platform/dialogunits.h"
#include "gui/platform/listctrl.h"

namespace velkor {

namespace {

constexpr int kValueListID = 1034;
constexpr int kClassesID = 1025;
constexpr int kAttributesID = 1026;
constexpr int kCasesID = 1027;
constexpr int kSlotsID = 1028;
constexpr int kChartFrameID = 1035;

}  // namespace

CAttInfoPage::CAttInfoPage(const std::string& strCaption, const char* pszCasesLabel, int nChartID)
    : CPropertyPage(strCaption), m_nChartID(nChartID) {
  setFixedSize(DialogSizeToPixels(290, 240));
  AddControl<QGroupBox>(this, 0, 7, 7, 120, 84, QStringLiteral("General Details"));
  AddControl<QLabel>(this, 0, 14, 24, 70, 8, QStringLiteral("Total Classes:"));
  m_wndClasses = AddFigure(this, kClassesID, 88, 24, 34, "-");
  AddControl<QLabel>(this, 0, 14, 40, 70, 8, QStringLiteral("Total Attributes:"));
  m_wndAttributes = AddFigure(this, kAttributesID, 88, 40, 34, "-");
  AddControl<QLabel>(this, 0, 14, 56, 70, 8, QString::fromUtf8(pszCasesLabel));
  m_wndCases = AddFigure(this, kCasesID, 88, 56, 34, "-");
  AddControl<QLabel>(this, 0, 14, 72, 70, 8, QStringLiteral("Attribute Values:"));
  m_wndSlots = AddFigure(this, kSlotsID, 88, 72, 34, "-");
  m_listValues = AddControl<CListCtrl>(this, kValueListID, 134, 11, 149, 80);
  auto* pFrame = AddControl<QFrame>(this, kChartFrameID, 7, 98, 276, 136);
  pFrame->setFrameStyle(QFrame::Box | QFrame::Sunken);
  m_wndChartFrame = pFrame;
}

void CAttInfoPage::SetAttribute(int nAttribute) {
  m_nAttribute = nAttribute;
}

void CAttInfoPage::SetData(const CData& data) {
  m_nClasses = data.NumClasses();
  m_nAttributes = data.NumAttributes();
  m_nCases = data.NumItems();
  // An attribute outside 0 to m_nAttributes - 1, or one that is not discrete, leaves nValues at 0
  // and skips the count. Only the "Unknown" slot then remains, at zero.
  const bool bDiscrete = m_nAttribute >= 0 && m_nAttribute < m_nAttributes &&
                         data.m_pAttType[m_nAttribute] == ATT_DISCRETE;
  VASSERT(bDiscrete);
  const int nValues = bDiscrete ? data.m_pnValueCount[m_nAttribute] : 0;

  m_captions.assign(1, "Unknown");
  // Value names are read from index 1, matching slots 1 and up, since slot 0 holds missing values.
  for (int v = 1; v <= nValues; ++v) {
    const char* pszName = data.m_pppszValueName[m_nAttribute][v];
    m_captions.emplace_back(pszName != nullptr ? pszName : "");
  }
  m_captionTexts = CaptionTexts(m_captions);
  m_counts.assign(m_captions.size(), 0.0f);
  for (int i = 0; bDiscrete && i < m_nCases; ++i) {
    const int nValue = data.m_ppItems[i][m_nAttribute].nValue;
    // A value outside 0 to nValues goes into no slot but still counts in m_nCases. Example: values
    // a, b, b and one missing give counts 1, 1, 2 in slots Unknown, a, b.
    if (nValue >= 0 && nValue <= nValues) {
      ++m_counts[nValue];
    }
  }
  m_percentages = Percentages(m_counts, m_nCases);
}

bool CAttInfoPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  SetUpDistributionList(*m_listValues, m_images, "Value");
  FillDistributionList(*m_listValues, m_captions, m_counts, m_percentages);
  m_wndClasses->setText(CountText(m_nClasses));
  m_wndAttributes->setText(CountText(m_nAttributes));
  m_wndCases->setText(CountText(m_nCases));
  // The slot count includes "Unknown", so an attribute with two values shows 3.
  m_wndSlots->setText(CountText(static_cast<int>(m_captions.size())));
  ShowDistributionChart(m_chart, *m_wndChartFrame, m_nChartID, static_cast<float>(m_nCases),
                        m_counts, m_captionTexts);
  return true;
}

}  // namespace velkor
