#pragma once

#include <memory>
#include <vector>

#include "core/naivebayes/categorizer.h"
#include "gui/platform/dialog.h"
#include "gui/widgets/propertyitem.h"

class CBayesData;
class CPropertyList;
class CSpinButtonCtrl;
class QLineEdit;
class QRadioButton;

namespace posteron {

// "Naive Bayes Classifier": a row per attribute of a naive Bayes model in
// which the user types a case (a number for a continuous attribute, a choice
// of values for any other), and "Classify", which names the most likely
// class and shows the whole result. The partitioning options beside them
// take part in nothing.
class CClassifierDlg : public CDialog {
  Q_OBJECT

 public:
  explicit CClassifierDlg(QWidget* pParent = nullptr);
  ~CClassifierDlg() override;

  // The model to classify with; not owned. Give it before the dialog runs.
  void SetData(CBayesData* pModel);

 protected:
  void DoDataExchange(DataExchange& dx) override;
  bool OnInitDialog() override;

 private:
  void OnClassify();

  CBayesData* m_pModel = nullptr;
  CCategorizer m_categorizer;
  CPropertyList* m_listAttributes;
  std::vector<std::unique_ptr<CPropertyItem>> m_items;  // one per attribute
  CSpinButtonCtrl* m_spinIntervals;
  QLineEdit* m_editIntervals;
  QRadioButton* m_btnAutomatic;
  QRadioButton* m_btnEqualWidth;
  int m_nIntervals = 0;
};

}  // namespace posteron
