#include "core/naivebayes/bayesview.h"

#include "core/naivebayes/bayesdata.h"
#include "core/naivebayes/drawinfo.h"
#include "core/platform/archive.h"

void StoreBayesView(CArchive& ar, CBayesData& model, CDrawInfo& drawInfo) {
  model.Serialize(ar);
  drawInfo.Serialize(ar);
}

CBayesView LoadBayesView(CArchive& ar) {
  CBayesView view{std::make_unique<CBayesData>(), std::make_unique<CDrawInfo>()};
  view.pModel->Serialize(ar);
  view.pDrawInfo->Serialize(ar);
  if (!view.pModel->hasTrained()) {
    throw CArchiveException(CArchiveException::genericException,
                            "the naive Bayes view holds a model that was never trained");
  }
  return view;
}
