// The naive Bayes visualizer with models learned from the credit-g data set
// and from sixty classes of long names.

#include "core/naivebayes/bayesdata.h"
#include "likelor/bayeschart.h"
#include "likelor/bayesdlg.h"
#include "likelor/legenddlg.h"
#include "screenshots/shooter.h"
#include "testing/datasets.h"
#include "testing/largedata.h"
#include "testing/trainedmodels.h"

namespace {

// Clicks the middle of the top face of a pie, as the user selects it.
void ClickPie(likelor::CBayesDlg& dlg, int nAtt, int nValue) {
  likelor::CBayesChart& chart = *dlg.GetChart();
  chart.Render();
  const CPie& pie = *dlg.GetData()->getPie(nAtt, nValue);
  chart.OnLButtonDown(CPoint(pie.GetCentre().x, pie.GetCentre().y - pie.GetThickness()));
}

}  // namespace

void ShootAll(Shooter& shooter) {
  using testing_support::ReadDataSet;
  const auto pData = ReadDataSet(VELKOR_SAMPLE_DATA "/credit-g");
  const auto split = testing_support::SplitCases(*pData, [](int i) { return i % 3 == 0; });
  const auto pModel = testing_support::LearnBayes(*split.train, *split.test);

  likelor::CBayesDlg dlg;
  dlg.SetData(pModel.get());
  dlg.show();
  ClickPie(dlg, 0, 1);
  dlg.GetCommand(likelor::CBayesDlg::kShowLegend)->trigger();
  shooter.Save(dlg, "likelor");
  shooter.Save(*dlg.GetLegend(), "likelor_legend");

  dlg.GetCommand(likelor::CBayesDlg::kZoom50)->trigger();
  dlg.GetChart()->ScrollToAttribute(3);
  ClickPie(dlg, 4, 2);
  shooter.Save(dlg, "likelor_zoom50");
  dlg.GetCommand(likelor::CBayesDlg::kZoom150)->trigger();
  shooter.Save(dlg, "likelor_zoom150");

  // Sixty classes of long names over credit-g's longest values and a large
  // amount, a pie of a long value selected: the class list scrolls, the
  // titles end in an ellipsis where they pass their column.
  const auto pLarge = testing_support::LargeData(testing_support::ClassNames(60),
                                                 testing_support::LongValueAttributes(), 6000);
  const auto pMany = testing_support::LearnBayes(*pLarge, *pLarge);
  likelor::CBayesDlg many;
  many.SetData(pMany.get());
  many.show();
  ClickPie(many, 1, 3);
  shooter.Save(many, "likelor_60_classes");
  many.GetCommand(likelor::CBayesDlg::kZoom50)->trigger();
  shooter.Save(many, "likelor_60_classes_zoom50");
}
