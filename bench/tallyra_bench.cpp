// The histogram's Compute over a million cases: a continuous attribute in 10
// and in 99 intervals and a discrete attribute of 12 values, next to a
// baseline that only reads the same cells once through the data-set
// accessor.

#include <benchmark/benchmark.h>

#include <QComboBox>
#include <memory>

#include "bench/syntheticset.h"
#include "core/data/data.h"
#include "core/naivebayes/parserinterface.h"
#include "gui/platform/controls.h"
#include "tallyra/histdlg.h"
#include "tallyra/histinfo.h"

namespace {

constexpr int kCases = 1'000'000;

const CData& DataSet() {
  static const auto pData = bench_support::MakeSyntheticSet(kCases, 3, {0, 12}, 1);
  return *pData;
}

void ReadCells(benchmark::State& state) {
  CParserInterface parser(const_cast<CData*>(&DataSet()));
  for (auto _ : state) {
    double dSum = 0;
    for (int i = 0; i < parser.itemCount(); ++i) {
      dSum += parser.continuousValue(i, 0) + parser.classOf(i);
    }
    benchmark::DoNotOptimize(dSum);
  }
}

// Arguments: the attribute (0 continuous, 1 discrete), the intervals.
void Compute(benchmark::State& state) {
  tallyra::CHistInfo info;
  info.m_nDefaultIntervals = static_cast<int>(state.range(1));
  tallyra::CHistDlg dlg;
  dlg.SetData(const_cast<CData*>(&DataSet()), &info);
  dlg.show();
  FindControl<QComboBox>(&dlg, 2005)->setCurrentIndex(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    dlg.Compute();
  }
  state.counters["bins"] = dlg.GetBinCount();
  state.counters["cases/s"] =
      benchmark::Counter(kCases, benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(ReadCells)->Unit(benchmark::kMillisecond);
BENCHMARK(Compute)
    ->ArgNames({"attribute", "intervals"})
    ->Args({0, 10})
    ->Args({0, 99})
    ->Args({1, 10})
    ->Unit(benchmark::kMillisecond);

}  // namespace
