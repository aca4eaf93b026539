#pragma once

#include <string>
#include <vector>

#include "gui/platform/dialog.h"

class CClassifyResultChart;
class CListCtrl;

// The result of classifying one case: the case's known attribute values,
// every class with its training count and score, and a chart of the scores
// that names the most likely class. The classifiers add the rows, then run
// the dialog; it never changes them. Its menu has "Close".
class CClassifyResultDlg : public CDialog {
  Q_OBJECT

 public:
  explicit CClassifyResultDlg(QWidget* pParent = nullptr);

  void AddAttribute(const std::string& strName, const std::string& strValue);
  void AddClassResult(const std::string& strName, double dScore, int nCount);

 protected:
  bool OnInitDialog() override;

 private:
  // Widens the count column where a figure does not fit it.
  void ShowWholeCounts();
  void OnMenuClose();

  CListCtrl* m_listClass;
  CListCtrl* m_listAttribute;
  CClassifyResultChart* m_wndChart;
  std::vector<std::string> m_attNames;
  std::vector<std::string> m_attValues;
  std::vector<std::string> m_classNames;
  std::vector<double> m_scores;
  std::vector<int> m_counts;
};
