#pragma once

#include "gui/widgets/classchart.h"

namespace dendrix {

// How the cases of one class spread over the leaves that hold some of them:
// the class chart with narrower and lower bars, captioned with the leaves'
// numbers ("Leaf3").
class CClassChart : public ::CClassChart {
  Q_OBJECT

 public:
  CClassChart();

  // Keeps the values and leaf numbers (nothing is copied; both must outlive
  // the chart's use of them) and lays the chart out for a window nViewWidth
  // wide.
  void SetData(int nViewWidth, float fTotal, const float* pfValues, const int* pnLeaves,
               int nCount);

 protected:
  QString GetCaption(int nBar) const override;

 private:
  const int* m_pnLeaves = nullptr;
};

}  // namespace dendrix
