#pragma once

#include <string>
#include <vector>

#include "gui/platform/imagelist.h"
#include "gui/platform/propertypage.h"
#include "gui/widgets/classchart.h"

class CData;
class CListCtrl;
class QComboBox;
class QLabel;

namespace velkor {

// How the cases of the training or the test set spread over the classes: a
// list with the count and share of each class and a bar chart of the counts.
// The page counts once, when it is given the sets, and keeps copies of what
// it shows, so it stays valid when the data sets go.
class CClassPage : public CPropertyPage {
  Q_OBJECT

 public:
  CClassPage();

  // Counts the cases of the training set per class.
  void SetInfo(const CData& train);
  // Counts the cases of the test set per class of the training set; call
  // after SetInfo.
  void SetData(const CData& test);

 protected:
  bool OnInitDialog() override;

 private:
  // The counts and shares of one data set, one per class.
  struct ClassCounts {
    std::vector<float> counts;
    std::vector<float> percentages;
    int nCases = 0;
  };

  ClassCounts Count(const CData& data) const;
  // The counts of the set the combo box shows: training or test cases.
  const ClassCounts& Shown() const;
  void OnSelchangeCases();
  void FillList();
  void CreateChart();

  CListCtrl* m_listClasses;
  CImageList m_images;
  CClassChart m_chart;
  QLabel* m_wndClasses;
  QLabel* m_wndAttributes;
  QLabel* m_wndTrainCases;
  QLabel* m_wndTestCases;
  QWidget* m_wndChartFrame;
  QComboBox* m_comboCases;

  int m_nAttributes = 0;
  std::vector<std::string> m_classNames;
  std::vector<const char*> m_classCaptions;  // the chart's view of m_classNames
  ClassCounts m_train;
  ClassCounts m_test;
};

}  // namespace velkor
