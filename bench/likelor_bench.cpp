// Repainting the naive Bayes visualizer's chart of a model of 200 attributes
// with 15 values each (3,200 pies): the pies in view at each zoom (27 at the
// top at 100 %, about 80 at 50 %), at the top and in the middle of the chart, next to a baseline
// that paints the same window scrolled past the last row, where no pie is in view. Each repaint
// goes through the chart's off-screen image, as the window's own does.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/syntheticset.h"
#include "core/naivebayes/bayesdata.h"
#include "core/naivebayes/drawinfo.h"
#include "core/naivebayes/parserinterface.h"
#include "likelor/bayeschart.h"

namespace {

constexpr int kAttributes = 200;
constexpr int kValues = 15;
constexpr int kClasses = 3;
// The chart's frame in the dialog: 427 by 257 dialog units.
constexpr int kViewWidth = 641;
constexpr int kViewHeight = 418;

CBayesData& Model() {
  static CBayesData* pModel = [] {
    const auto pData =
        bench_support::MakeSyntheticSet(5000, kClasses, std::vector<int>(kAttributes, kValues), 1);
    CParserInterface parser(pData.get());
    auto* pTrained = new CBayesData;
    pTrained->train(&parser);
    return pTrained;
  }();
  return *pModel;
}

// Arguments: zoom in percent, the attribute at the top (-1: past the last).
void RepaintChart(benchmark::State& state) {
  CDrawInfo settings;
  likelor::CBayesChart chart;
  chart.Init(kViewWidth, kViewHeight, &Model(), &settings, nullptr);
  chart.Create(CRect(0, 0, kViewWidth, kViewHeight), nullptr, 243);
  chart.SetZoom(static_cast<double>(state.range(0)) / 100);
  const int nTop = static_cast<int>(state.range(1));
  chart.ScrollToAttribute(nTop >= 0 ? nTop : kAttributes + 1);
  for (auto _ : state) {
    benchmark::DoNotOptimize(chart.Render());
  }
}

BENCHMARK(RepaintChart)
    ->ArgNames({"zoom", "top"})
    ->Args({100, -1})
    ->Args({100, 0})
    ->Args({100, 100})
    ->Args({50, 100})
    ->Args({150, 100})
    ->Unit(benchmark::kMillisecond);

}  // namespace
