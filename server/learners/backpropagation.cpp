/*
 * Learns a two-layer sigmoid network whose hidden layer has one node per input, holding each
 * matrix as a flat row-major vector. Forward runs Layer from the inputs to the hidden nodes and on
 * to the outputs, and leaves both activations in members. Learn runs Forward, derives the error
 * terms from those activations, then lets Moves step the output layer and then the input layer.
 * FoldScaling and CopyTo act on the learned weights afterwards.
 */
#include "server/learners/backpropagation.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "core/models/nndata.h"

namespace velkor_server {

namespace {

double Sigmoid(double dSum) {
  return 1.0 / (1.0 + std::exp(-dSum));
}

// How many rows a flat matrix of nColumns columns holds: none without
// columns (a network without inputs has no hidden nodes).
size_t RowCount(const std::vector<double>& matrix, size_t nColumns) {
  return nColumns == 0 ? 0 : matrix.size() / nColumns;
}

// The rows of a flat matrix.
std::vector<std::vector<double>> Rows(const std::vector<double>& matrix, size_t nRows,
                                      size_t nColumns) {
  std::vector<std::vector<double>> rows(nRows);
  for (size_t r = 0; r < nRows; ++r) {
    const auto row = matrix.begin() + static_cast<std::ptrdiff_t>(r * nColumns);
    rows[r].assign(row, row + static_cast<std::ptrdiff_t>(nColumns));
  }
  return rows;
}

}  // namespace

CBackPropagation::CBackPropagation(int nInputs, int nOutputs, uint32_t nSeed)
    : m_nInputs(nInputs),
      m_nOutputs(nOutputs),
      m_w1(Inputs() * Inputs()),
      m_w2(Inputs() * Outputs()),
      m_b1(Inputs()),
      m_b2(Outputs()),
      m_moveW1(m_w1.size()),
      m_moveW2(m_w2.size()),
      m_moveB1(m_b1.size()),
      m_moveB2(m_b2.size()),
      m_hidden(Inputs()),
      m_outputs(Outputs()),
      m_hiddenDelta(Inputs()),
      m_outputDelta(Outputs()) {
  std::mt19937 generator(nSeed);
  // With 4 inputs the range is 0.5; max keeps zero inputs from dividing by zero.
  const double dRange = 1.0 / std::sqrt(std::max(nInputs, 1));
  // The fill order w1, b1, w2, b2 fixes which draw each value gets, so a seed gives the same
  // network only while this order stays.
  for (std::vector<double>* pValues : {&m_w1, &m_b1, &m_w2, &m_b2}) {
    for (double& dValue : *pValues) {
      // generator() yields 32-bit values and the division maps them into [0, 1), so each value
      // lands in [-dRange, dRange).
      dValue = dRange * (2.0 * generator() / 4294967296.0 - 1.0);
    }
  }
}

// The returned vector is a member, overwritten by the next Forward or Learn.
const std::vector<double>& CBackPropagation::Forward(const double* pdInputs) {
  Layer(pdInputs, m_w1, m_b1, m_hidden);
  Layer(m_hidden.data(), m_w2, m_b2, m_outputs);
  return m_outputs;
}

void CBackPropagation::Learn(const double* pdInputs, int nClass, double dRate, double dInertia) {
  Forward(pdInputs);
  for (size_t m = 0; m < Outputs(); ++m) {
    const double dTarget = static_cast<int>(m) == nClass ? 1.0 : 0.0;
    // The squared error's derivative times the sigmoid's slope: an output of 0.8 for its own class
    // gives (0.8 - 1) x 0.8 x 0.2 = -0.032. A class outside 0..outputs-1 makes every target 0.
    m_outputDelta[m] = (m_outputs[m] - dTarget) * m_outputs[m] * (1.0 - m_outputs[m]);
  }
  for (size_t j = 0; j < Inputs(); ++j) {
    double dSum = 0.0;
    for (size_t m = 0; m < Outputs(); ++m) {
      // This reads m_w2 before this step moves it, which is why both error terms are formed before
      // either Apply.
      dSum += m_outputDelta[m] * m_w2[j * Outputs() + m];
    }
    m_hiddenDelta[j] = dSum * m_hidden[j] * (1.0 - m_hidden[j]);
  }
  const Moves moves{dRate, dInertia};
  moves.Apply(m_hidden.data(), m_outputDelta, m_w2, m_moveW2, m_b2, m_moveB2);
  moves.Apply(pdInputs, m_hiddenDelta, m_w1, m_moveW1, m_b1, m_moveB1);
}

void CBackPropagation::Layer(const double* pdInputs, const std::vector<double>& weights,
                             const std::vector<double>& biases, std::vector<double>& outputs) {
  // The layer's width comes from its biases, and the weights then hold one row per input read from
  // pdInputs.
  const size_t nOutputs = biases.size();
  std::copy(biases.begin(), biases.end(), outputs.begin());
  for (size_t k = 0; k < RowCount(weights, nOutputs); ++k) {
    const double* pdRow = &weights[k * nOutputs];
    for (size_t j = 0; j < nOutputs; ++j) {
      outputs[j] += pdInputs[k] * pdRow[j];
    }
  }
  std::transform(outputs.begin(), outputs.end(), outputs.begin(), Sigmoid);
}

void CBackPropagation::Moves::Apply(const double* pdInputs, const std::vector<double>& deltas,
                                    std::vector<double>& weights, std::vector<double>& weightMoves,
                                    std::vector<double>& biases,
                                    std::vector<double>& biasMoves) const {
  const size_t nOutputs = biases.size();
  for (size_t k = 0; k < RowCount(weights, nOutputs); ++k) {
    for (size_t j = 0; j < nOutputs; ++j) {
      const size_t w = k * nOutputs + j;
      // A weight's gradient is its node's error term times the input it carries; a bias's gradient
      // is the error term alone.
      Step(deltas[j] * pdInputs[k], weights[w], weightMoves[w]);
    }
  }
  for (size_t j = 0; j < nOutputs; ++j) {
    Step(deltas[j], biases[j], biasMoves[j]);
  }
}

void CBackPropagation::Moves::Step(double dGradient, double& dValue, double& dMove) const {
  // With rate 0.1, inertia 0.5, a last move of 0.02 and a gradient of -0.032, the move is 0.0032 +
  // 0.01 = 0.0132.
  dMove = -dRate * dGradient + dInertia * dMove;
  dValue += dMove;
}

bool CBackPropagation::IsFinite() const {
  const auto finite = [](const std::vector<double>& values) {
    return std::all_of(values.begin(), values.end(), [](double d) { return std::isfinite(d); });
  };
  return finite(m_w1) && finite(m_w2) && finite(m_b1) && finite(m_b2);
}

void CBackPropagation::FoldScaling(const std::vector<int>& inputs,
                                   const std::vector<double>& offsets,
                                   const std::vector<double>& scales) {
  // Hidden node j summed w (x - offset) / scale: now it sums (w / scale) x
  // and its bias takes offset x w / scale off.
  for (size_t i = 0; i < inputs.size(); ++i) {
    double* pdRow = &m_w1[static_cast<size_t>(inputs[i]) * Inputs()];
    for (size_t j = 0; j < Inputs(); ++j) {
      // Dividing first lets the bias correction below use the rescaled weight w / scale.
      pdRow[j] /= scales[i];
      m_b1[j] -= offsets[i] * pdRow[j];
    }
  }
}

void CBackPropagation::CopyTo(CNNData& net) const {
  net.m_nInputs = m_nInputs;
  net.m_nOutputs = m_nOutputs;
  net.m_ppdW1 = Rows(m_w1, Inputs(), Inputs());
  net.m_ppdW2 = Rows(m_w2, Inputs(), Outputs());
  net.m_pdBias1 = m_b1;
  net.m_pdBias2 = m_b2;
}

}  // namespace velkor_server
