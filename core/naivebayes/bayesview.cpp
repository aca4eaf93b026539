/*
 * Writes a naive Bayes view as the model's serialized form followed by the drawing settings', and
 * reads it back in the same order into new objects. After reading, it refuses a model that was
 * never trained and settings whose sizes or factors fall outside fixed bounds, by throwing
 * CArchiveException. StoreBayesView and LoadBayesView must keep the same order of the two parts,
 * since neither part is marked in the file.
 */
#include "core/naivebayes/bayesview.h"

#include <string>

#include "core/naivebayes/bayesdata.h"
#include "core/naivebayes/drawinfo.h"
#include "core/platform/archive.h"

void StoreBayesView(CArchive& ar, CBayesData& model, CDrawInfo& drawInfo) {
  // The model comes first because LoadBayesView reads it first; swapping these two calls would
  // make each part be read as the other.
  model.Serialize(ar);
  drawInfo.Serialize(ar);
}

namespace {

// Far beyond any layout the settings are made for, near enough that a chart
// can add up its sizes for as many attributes and values as a model holds.
constexpr int kMaxSize = 1000;
// Only an upper bound is checked for the zoom and the pie ratio.
constexpr double kMaxFactor = 4;

void Throw(const std::string& strReason) {
  throw CArchiveException(CArchiveException::genericException, "naive Bayes view: " + strReason);
}

void CheckLayout(const CDrawInfo& s) {
  const int sizes[] = {s.m_nColumnGap,        s.m_nLeftMargin,      s.m_nTopMargin,
                       s.m_nTitleGap,         s.m_nRowExtra,        s.m_nRowTopGap,
                       s.m_nPieSize,          s.m_nPieDepth,        s.m_nShadowSteps,
                       s.m_nSelectMargin,     s.m_nTitleFontHeight, s.m_nLabelFontHeight,
                       s.m_nLabelGap,         s.m_nBarGap,          s.m_nLegendBox,
                       s.m_nLegendFontHeight, s.m_nTipFontHeight};
  for (const int nSize : sizes) {
    // Each size must lie in 0 to kMaxSize inclusive; the first one out of range ends the load,
    // with its value in the reason.
    if (nSize < 0 || nSize > kMaxSize) {
      Throw("drawing settings with a size of " + std::to_string(nSize));
    }
  }
  if (s.m_dZoom > kMaxFactor || s.m_dPieRatio > kMaxFactor) {
    Throw("drawing settings with a zoom or pie ratio above " + std::to_string(kMaxFactor));
  }
}

}  // namespace

CBayesView LoadBayesView(CArchive& ar) {
  CBayesView view{std::make_unique<CBayesData>(), std::make_unique<CDrawInfo>()};
  view.pModel->Serialize(ar);
  view.pDrawInfo->Serialize(ar);
  // The checks run only after both parts are read; when Throw leaves, the unique_ptrs free both
  // new objects.
  if (!view.pModel->hasTrained()) {
    Throw("a model that was never trained");
  }
  CheckLayout(*view.pDrawInfo);
  return view;
}
