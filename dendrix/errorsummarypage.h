#pragma once

#include <cstdint>
#include <vector>

#include "gui/platform/imagelist.h"
#include "gui/platform/propertypage.h"

class CListBox;
class CListCtrl;
class CTContour;
class CTNode;
class QLabel;

namespace dendrix {

// The "Error Summary" page of a Summary sheet: the confusion matrices of
// the training cases and, when the tree was tested, of the test cases (row
// the actual class, column the class the tree gave; a count of 0 shows
// empty), and for a chosen class its cases, how many the tree misclassifies
// and their share.
class CErrorSummaryPage : public CPropertyPage {
  Q_OBJECT

 public:
  CErrorSummaryPage();

  // The tree shown, which must outlive the page. Called before the page is
  // first shown.
  void SetContour(CTContour* pContour);

 protected:
  bool OnInitDialog() override;

 private:
  // One half of the page: the training or the test cases.
  struct Half {
    CListBox* pClasses;
    CListCtrl* pMatrix;
    QLabel* pCases;
    QLabel* pMissed;
    QLabel* pPercent;
  };

  struct HalfLayout;

  Half AddHalf(const HalfLayout& layout, bool bTest);
  void FillMatrix(CListCtrl& matrix, const std::vector<int32_t>& cells, int nUnit);
  void OnSelchangeClassList(const Half& half, bool bTest, int nClass);

  Half m_train;
  Half m_test;
  CTContour* m_pContour = nullptr;
  CTNode* m_pRoot = nullptr;
  CImageList m_imageList;  // of both matrices
};

}  // namespace dendrix
