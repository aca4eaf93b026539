/*
 * Classifies one case with a two-layer network held in CNNData. CheckCase verifies the weight
 * shapes, the output count and the attribute layout. Encode turns the case into the input vector.
 * Classify runs the hidden and output layers and picks the highest output. Layer computes one
 * fully connected layer through the shared sigmoid table. The outputs of the last Classify stay in
 * m_outputs, so GetOutput reads meaningful values only after a Classify.
 */
#include "synapsor/nncategorizer.h"

#include "core/data/casecheck.h"
#include "core/data/data.h"
#include "core/data/instance.h"
#include "core/models/nndata.h"
#include "core/platform/numbers.h"
#include "core/platform/sinks.h"
#include "synapsor/sigmoidtable.h"
#include "synapsor/tracefile.h"

namespace synapsor {

namespace {

// Whether the attribute takes one input per value: a discrete one of more
// than two values. Every other attribute takes one input.
bool IsOneHot(const CNNData& network, int a) {
  // A two-valued discrete attribute uses one signed input, so only more than two values expand
  // into several inputs.
  return network.m_pAttType[a] == ATT_DISCRETE && network.m_pnValueCount[a] > 2;
}

bool HoldsRows(const std::vector<std::vector<double>>& rows, int nRows, int nColumns) {
  // Checks the row count and every row's length, since Layer indexes weights[k][j] with no bounds
  // checks.
  if (rows.size() != static_cast<size_t>(nRows)) {
    return false;
  }
  for (const std::vector<double>& row : rows) {
    if (row.size() != static_cast<size_t>(nColumns)) {
      return false;
    }
  }
  return true;
}

// Node j of a layer: the activation of the sum over k of in[k] x
// weights[k][j], plus the node's bias.
void Layer(const std::vector<double>& in, const std::vector<std::vector<double>>& weights,
           const std::vector<double>& biases, std::vector<double>& out) {
  const CSigmoidTable& activation = CSigmoidTable::Shared();
  // The bias vector sets the number of nodes. weights needs in.size() rows, each with at least
  // that many columns.
  out.assign(biases.size(), 0.0);
  for (size_t j = 0; j < out.size(); ++j) {
    double dSum = 0.0;
    for (size_t k = 0; k < in.size(); ++k) {
      // With in = {0.7} and a single weight 0.75, the sum is 0.525; the bias -0.25 makes it 0.275
      // before activation.
      dSum += in[k] * weights[k][j];
    }
    out[j] = activation.Activate(dSum + biases[j]);
  }
}

}  // namespace

int CNNCategorizer::CountInputs() const {
  int nInputs = 0;
  for (int a = 0; a <= m_pNetwork->m_nLastAtt; ++a) {
    // For example, attributes of 4 values, 2 values and a continuous one give 4 + 1 + 1 = 6
    // inputs.
    nInputs += IsOneHot(*m_pNetwork, a) ? m_pNetwork->m_pnValueCount[a] : 1;
  }
  return nInputs;
}

std::string CNNCategorizer::CheckCase(const CInstance& inst) const {
  const CNNData& network = *m_pNetwork;
  const int n = network.m_nInputs;
  const int o = network.m_nOutputs;
  // The hidden layer has as many nodes as there are inputs, so W1 must be n by n and W2 n by o.
  if (n < 0 || o < 0 || !HoldsRows(network.m_ppdW1, n, n) || !HoldsRows(network.m_ppdW2, n, o) ||
      network.m_pdBias1.size() != static_cast<size_t>(n) ||
      network.m_pdBias2.size() != static_cast<size_t>(o)) {
    return "The network's weights do not hold its " + FormatCount(n, "input") + " and " +
           FormatCount(o, "output") + ".";
  }
  const int nClasses = network.m_nLastClass + 1;
  // Zero outputs would leave Classify nothing to choose from. The per-class counts must match the
  // classes too.
  if (o == 0 || o != nClasses || network.m_pnClassCount.size() != static_cast<size_t>(nClasses)) {
    return "The network has " + FormatCount(o, "output") + " for " +
           FormatCount(nClasses, "class", "classes") + ".";
  }
  // Encode builds its vector from the attributes, so this count must equal the network's input
  // count for Layer to match W1.
  if (const int nGiven = CountInputs(); nGiven != n) {
    return "The network does not match its attributes: they give " + FormatCount(nGiven, "input") +
           ", the network takes " + FormatInt(n) + ".";
  }
  std::vector<CaseAttribute> attributes;
  for (int a = 0; a <= network.m_nLastAtt; ++a) {
    const unsigned char kind = network.m_pAttType[a];
    // A null name becomes empty, since a std::string cannot be built from a null pointer.
    attributes.push_back({network.m_ppszAttName[a] != nullptr ? network.m_ppszAttName[a] : "",
                          kind == ATT_CONTINUOUS ? CaseAttribute::Continuous
                          : kind == ATT_DISCRETE ? CaseAttribute::Discrete
                                                 : CaseAttribute::Ignored,
                          network.m_pnValueCount[a]});
  }
  // The leading :: calls the global CheckCase, which this member's name would otherwise hide.
  return ::CheckCase(inst, attributes);
}

std::vector<double> CNNCategorizer::Encode(const CInstance& inst) const {
  const CNNData& network = *m_pNetwork;
  std::vector<double> inputs;
  inputs.reserve(static_cast<size_t>(network.m_nInputs));
  for (int a = 0; a <= network.m_nLastAtt; ++a) {
    const int k = network.m_pnValueCount[a];
    if (IsOneHot(network, a)) {
      for (int v = 1; v <= k; ++v) {
        // Values are numbered from 1, so value v sets input v - 1. Value 3 of 4 gives -1, -1, +1,
        // -1.
        inputs.push_back(inst.IsUnknown(a) ? 0.0 : inst.GetDiscrete(a) == v ? 1.0 : -1.0);
      }
    } else if (inst.IsUnknown(a)) {
      inputs.push_back(0.0);
    } else if (network.m_pAttType[a] == ATT_CONTINUOUS) {
      inputs.push_back(inst.GetContinuous(a));
    } else if (network.m_pAttType[a] == ATT_DISCRETE && k == 2) {
      // Value 1 gives -1 and any other value gives +1.
      inputs.push_back(inst.GetDiscrete(a) == 1 ? -1.0 : 1.0);
    } else {
      inputs.push_back(0.0);  // one value tells the classes nothing; an ignored one neither
    }
  }
  return inputs;
}

int CNNCategorizer::Classify(const CInstance* inst) {
  const std::vector<double> inputs = Encode(*inst);
  // A failed trace write is reported to the user, but classification still goes on.
  if (!WriteTrace(inputs)) {
    ShowMessage("Cannot Open file!!", MessageButtons::Ok, MessageIcon::Exclamation);
  }
  std::vector<double> hidden;
  Layer(inputs, m_pNetwork->m_ppdW1, m_pNetwork->m_pdBias1, hidden);
  // The hidden vector has one node per first-layer bias, and the outputs stay in m_outputs for
  // GetOutput.
  Layer(hidden, m_pNetwork->m_ppdW2, m_pNetwork->m_pdBias2, m_outputs);
  int nBest = 0;
  for (size_t m = 1; m < m_outputs.size(); ++m) {
    // Strict > keeps the earlier index on ties, so all-equal outputs give 0.
    if (m_outputs[m] > m_outputs[static_cast<size_t>(nBest)]) {
      nBest = static_cast<int>(m);
    }
  }
  return nBest;
}

double CNNCategorizer::GetOutput(int i) const {
  VASSERT(!m_outputs.empty());
  VASSERT(i >= 0 && i < static_cast<int>(m_outputs.size()));
  // The bounds check is repeated so that, if VASSERT lets execution go on, an out-of-range index
  // reads nothing and yields 0.
  return i >= 0 && i < static_cast<int>(m_outputs.size()) ? m_outputs[static_cast<size_t>(i)] : 0.0;
}

}  // namespace synapsor
