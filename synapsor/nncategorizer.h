#pragma once

#include <string>
#include <vector>

class CInstance;
class CNNData;

namespace synapsor {

// Runs one case through a learned network. The case's values become the
// network's inputs attribute by attribute, as the trainer made them:
// - a discrete attribute of more than two values: one input per value, all
//   -1 but +1 for the case's value;
// - a discrete attribute of two values: one input, -1 for the first value
//   and +1 for the second;
// - a discrete attribute of fewer values: one input, 0;
// - a continuous attribute: one input, the value;
// - an ignored attribute: one input, 0;
// and an unknown value gives its attribute's inputs all 0. The inputs go to
// the trace file; the hidden and output nodes sum their weighted inputs and
// pass the sum through the activation (CSigmoidTable). The network is not
// owned and only read.
class CNNCategorizer {
 public:
  explicit CNNCategorizer(const CNNData* pNetwork) : m_pNetwork(pNetwork) {}

  // Empty when the network is whole (its weights hold its inputs and
  // outputs, one output per class, as many inputs as its attributes give)
  // and the case matches its attributes; otherwise the message that says
  // why not.
  std::string CheckCase(const CInstance& inst) const;
  // The inputs of a case that passed CheckCase.
  std::vector<double> Encode(const CInstance& inst) const;
  // Classifies a case that passed CheckCase: encodes it, writes the inputs
  // to the trace file (telling the user when that cannot be opened) and runs
  // the network. Returns the index of the highest output, the first of
  // equals.
  int Classify(const CInstance* inst);
  // Output i of the last classification.
  double GetOutput(int i) const;

 private:
  // The number of inputs the network's attributes give.
  int CountInputs() const;

  std::vector<double> m_outputs;  // one per output node, of the last case
  const CNNData* m_pNetwork;
};

}  // namespace synapsor
