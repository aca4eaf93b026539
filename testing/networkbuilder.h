#pragma once

#include <functional>
#include <memory>

#include "core/data/attributetables.h"
#include "core/data/data.h"
#include "core/models/nndata.h"
#include "core/platform/heapblock.h"

namespace testing_support {

// The layers of weights MakeNetwork asks for: input to hidden, hidden to output.
enum class WeightLayer { InputToHidden, HiddenToOutput };

// A network of nInputs input (and hidden) nodes and one output per class
// over the schema of a data set, as the learner leaves it: weight(layer,
// from, to) gives each weight (0-based node numbers), the biases are 0.
inline std::unique_ptr<CNNData> MakeNetwork(
    const CData& schema, int nInputs,
    const std::function<double(WeightLayer, int nFrom, int nTo)>& weight) {
  auto net = std::make_unique<CNNData>();
  const int nOutputs = schema.m_nLastClass + 1;
  net->m_nInputs = nInputs;
  net->m_nOutputs = nOutputs;
  for (int k = 0; k < nInputs; ++k) {
    auto& w1 = net->m_ppdW1.emplace_back(static_cast<size_t>(nInputs));
    for (int j = 0; j < nInputs; ++j) {
      w1[j] = weight(WeightLayer::InputToHidden, k, j);
    }
    auto& w2 = net->m_ppdW2.emplace_back(static_cast<size_t>(nOutputs));
    for (int m = 0; m < nOutputs; ++m) {
      w2[m] = weight(WeightLayer::HiddenToOutput, k, m);
    }
  }
  net->m_pdBias1.assign(static_cast<size_t>(nInputs), 0.0);
  net->m_pdBias2.assign(static_cast<size_t>(nOutputs), 0.0);
  net->m_pnClassCount.assign(static_cast<size_t>(nOutputs), 0);
  net->m_nMaxValues = schema.m_nMaxValues;
  net->m_ppszClassName = HeapAlloc<char*>(static_cast<size_t>(nOutputs));
  net->m_nLastClass = schema.m_nLastClass;
  for (int c = 0; c < nOutputs; ++c) {
    net->m_ppszClassName[c] = CNNData::DupString(schema.m_ppszClassName[c]);
  }
  CAttributeTables{net->m_nLastAtt, net->m_pAttType, net->m_pnValueCount, net->m_ppszAttName,
                   net->m_pppszValueName}
      .CopyFrom(schema);
  return net;
}

}  // namespace testing_support
