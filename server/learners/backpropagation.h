#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CNNData;

namespace velkor_server {

// A network of one hidden layer as wide as its input layer, with sigmoid
// units, learned case by case by back-propagating the squared error, each
// weight's move carrying the given share (the inertia) of its last move. An
// output's target is 1 for the case's class and 0 for the others.
class CBackPropagation {
 public:
  // Weights and biases start uniform within +-1 / sqrt(inputs), drawn from
  // a generator with the seed, so equal runs learn equal networks.
  CBackPropagation(int nInputs, int nOutputs, uint32_t nSeed);

  // The outputs for the inputs.
  const std::vector<double>& Forward(const double* pdInputs);
  // One learning step on one case.
  void Learn(const double* pdInputs, int nClass, double dRate, double dInertia);
  // False once a weight or bias overflowed.
  bool IsFinite() const;
  // Turns the network into one that takes x at each listed input where it
  // took (x - offset) / scale.
  void FoldScaling(const std::vector<int>& inputs, const std::vector<double>& offsets,
                   const std::vector<double>& scales);
  // Copies the weights and biases into the model, rows by input or hidden node.
  void CopyTo(CNNData& net) const;

 private:
  // One learning step's moves: each weight or bias moves by the rate's share
  // of its negative gradient plus the inertia's share of its last move.
  struct Moves {
    double dRate;
    double dInertia;

    // Moves the weights from the inputs (rows by input) and the biases of a
    // layer whose nodes have the error terms.
    void Apply(const double* pdInputs, const std::vector<double>& deltas,
               std::vector<double>& weights, std::vector<double>& weightMoves,
               std::vector<double>& biases, std::vector<double>& biasMoves) const;
    void Step(double dGradient, double& dValue, double& dMove) const;
  };

  // outputs = sigmoid(biases + inputs x weights), the weights in rows by input.
  static void Layer(const double* pdInputs, const std::vector<double>& weights,
                    const std::vector<double>& biases, std::vector<double>& outputs);
  size_t Inputs() const { return static_cast<size_t>(m_nInputs); }
  size_t Outputs() const { return static_cast<size_t>(m_nOutputs); }

  int m_nInputs;
  int m_nOutputs;
  // Rows by input node (hidden node) of hidden (output) columns.
  std::vector<double> m_w1;
  std::vector<double> m_w2;
  std::vector<double> m_b1;
  std::vector<double> m_b2;
  // Each weight's and bias's last move.
  std::vector<double> m_moveW1;
  std::vector<double> m_moveW2;
  std::vector<double> m_moveB1;
  std::vector<double> m_moveB2;
  // The last forward pass and the error terms of the last step.
  std::vector<double> m_hidden;
  std::vector<double> m_outputs;
  std::vector<double> m_hiddenDelta;
  std::vector<double> m_outputDelta;
};

}  // namespace velkor_server
