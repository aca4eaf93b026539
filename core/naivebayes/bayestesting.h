#pragma once

// What the tests of this folder share.

#include <memory>

#include "core/data/data.h"
#include "core/naivebayes/bayesdata.h"
#include "core/naivebayes/parserinterface.h"

namespace bayes_test {

// A model counted from the data set as its parser reads it.
inline std::unique_ptr<CBayesData> Train(CData& data) {
  CParserInterface parser(&data);
  auto pModel = std::make_unique<CBayesData>();
  pModel->train(&parser);
  return pModel;
}

}  // namespace bayes_test
