#pragma once

#include <string>
#include <vector>

#include "gui/platform/imagelist.h"
#include "gui/platform/propertypage.h"
#include "gui/widgets/classchart.h"

class CData;
class CListCtrl;
class QLabel;

namespace velkor {

// How the cases of a data set spread over the values of one discrete
// attribute: a list with the count and share of each value, missing values
// first as "Unknown", and a class chart of the counts. The page counts when
// it is given the data and keeps copies of what it shows.
//
// Nothing in the program opens these pages yet. The training and the test
// page differ only in their texts and the chart's id.
class CAttInfoPage : public CPropertyPage {
  Q_OBJECT

 public:
  // The attribute to show; call before SetData.
  void SetAttribute(int nAttribute);
  // Counts the cases of the data set per value of the attribute, which must
  // be a discrete one.
  void SetData(const CData& data);

 protected:
  CAttInfoPage(const std::string& strCaption, const char* pszCasesLabel, int nChartID);

  bool OnInitDialog() override;

 private:
  CListCtrl* m_listValues;
  CImageList m_images;
  CClassChart m_chart;
  QLabel* m_wndClasses;
  QLabel* m_wndAttributes;
  QLabel* m_wndCases;
  QLabel* m_wndSlots;
  QWidget* m_wndChartFrame;
  int m_nChartID;

  int m_nAttribute = 0;
  int m_nClasses = 0;
  int m_nAttributes = 0;
  int m_nCases = 0;
  std::vector<float> m_counts;       // per value slot, missing values in slot 0
  std::vector<float> m_percentages;  // per value slot
  std::vector<std::string> m_captions;
  std::vector<const char*> m_captionTexts;  // the chart's view of m_captions
};

}  // namespace velkor
