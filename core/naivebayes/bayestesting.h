#pragma once

// What the tests of this folder share.

#include <initializer_list>
#include <memory>

#include "core/data/data.h"
#include "core/naivebayes/bayesdata.h"
#include "core/naivebayes/chartdata.h"
#include "core/naivebayes/parserinterface.h"

namespace bayes_test {

// A model counted from the data set as its parser reads it.
inline std::unique_ptr<CBayesData> Train(CData& data) {
  CParserInterface parser(&data);
  auto pModel = std::make_unique<CBayesData>();
  pModel->train(&parser);
  return pModel;
}

// A pie of the given class counts, class index = position, titled "value".
inline CPie PieOfCounts(std::initializer_list<int> counts, int nPercent) {
  CChartData chart("value");
  int c = 0;
  for (const int nCount : counts) {
    chart.AddSlice(CSliceData("class", nCount, c++));
  }
  CPie pie;
  pie.SetData(chart, nPercent);
  return pie;
}

}  // namespace bayes_test
