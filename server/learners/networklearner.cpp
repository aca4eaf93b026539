/*
 * Learns a neural network classifier and returns it as a model. Learn checks the options and both
 * data sets and bounds the network's size. Then, inside CLearnAbort::Run, it scales the continuous
 * inputs to mean 0 and deviation 1 and trains by backpropagation in shuffled epochs until the
 * option's two error limits hold or kMaxEpochs pass. It folds the scaling into the weights so the
 * model reads raw inputs, and scores it on the test set. Cancellation, polled per case, and
 * weights that stop being finite both end the run by throwing CLearnAbort.
 */
#include "server/learners/networklearner.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <vector>

#include "core/data/attributetables.h"
#include "core/data/data.h"
#include "core/models/nndata.h"
#include "core/models/nnoption.h"
#include "core/platform/heapblock.h"
#include "core/platform/numbers.h"
#include "server/learners/backpropagation.h"
#include "server/learners/datacheck.h"
#include "server/learners/inputencoder.h"
#include "server/learners/learnabort.h"
#include "server/learners/testsetmapping.h"

namespace velkor_server {

namespace {

// One fixed seed for the initial weights and the shuffles, so the same data and options give the
// same network.
constexpr uint32_t kSeed = 2545;
constexpr const char* kOverflow = "the network's weights overflowed; lower the learning rate";

// The continuous inputs' scaling: offsets (means) and scales (standard
// deviations, 1 for an input that never varies).
struct Scaling {
  std::vector<int> inputs;
  std::vector<double> offsets;
  std::vector<double> scales;
};

// Encodes rows of a data set, scaled or raw.
class CCaseInputs {
 public:
  CCaseInputs(const CInputEncoder& encoder, const Scaling* pScaling)
      : m_encoder(encoder),
        m_pScaling(pScaling),
        m_inputs(static_cast<size_t>(encoder.GetInputCount())) {}

  // Returns the object's own buffer, which the next call overwrites, so use it before encoding
  // another row.
  const double* Encode(const AttValue* pRow) {
    m_encoder.Encode(pRow, m_inputs.data());
    for (size_t i = 0; m_pScaling != nullptr && i < m_pScaling->inputs.size(); ++i) {
      double& dInput = m_inputs[static_cast<size_t>(m_pScaling->inputs[i])];
      dInput = (dInput - m_pScaling->offsets[i]) / m_pScaling->scales[i];
    }
    return m_inputs.data();
  }

 private:
  const CInputEncoder& m_encoder;
  const Scaling* m_pScaling;
  std::vector<double> m_inputs;
};

// Two passes: the means first, then the deviations around them, dividing by the case count.
// Example: inputs 1 and 3 give offset 2 and scale 1. CheckTraining's one case at least keeps the
// division defined.
Scaling MeasureScaling(const CData& train, const CInputEncoder& encoder) {
  Scaling scaling{encoder.GetContinuousInputs(), {}, {}};
  const size_t nScaled = scaling.inputs.size();
  std::vector<double> sums(nScaled);
  std::vector<double> squares(nScaled);
  CCaseInputs raw(encoder, nullptr);
  for (int i = 0; i < train.NumItems(); ++i) {
    const double* pdInputs = raw.Encode(train.m_ppItems[i]);
    for (size_t s = 0; s < nScaled; ++s) {
      sums[s] += pdInputs[scaling.inputs[s]];
    }
  }
  const double dCases = train.NumItems();
  for (size_t s = 0; s < nScaled; ++s) {
    scaling.offsets.push_back(sums[s] / dCases);
  }
  for (int i = 0; i < train.NumItems(); ++i) {
    const double* pdInputs = raw.Encode(train.m_ppItems[i]);
    for (size_t s = 0; s < nScaled; ++s) {
      const double dDeviation = pdInputs[scaling.inputs[s]] - scaling.offsets[s];
      squares[s] += dDeviation * dDeviation;
    }
  }
  for (size_t s = 0; s < nScaled; ++s) {
    const double dDeviation = std::sqrt(squares[s] / dCases);
    // An input that (nearly) never varies is left as it is.
    const bool bVaries = dDeviation > 1e-9 * (std::fabs(scaling.offsets[s]) + 1.0);
    // A deviation that overflows to infinity also falls back to 1.
    scaling.scales.push_back(bVaries && std::isfinite(dDeviation) ? dDeviation : 1.0);
  }
  return scaling;
}

// How well a network does on a data set.
struct Score {
  int nCorrect = 0;
  double dSquaredError = 0.0;  // over every output of every case

  // The root mean square of target minus output.
  double OutputError(const CData& data) const {
    // Example: 10 cases, 3 classes and a squared error of 2.7 give sqrt(2.7 / 30) = 0.3.
    return std::sqrt(dSquaredError / data.NumItems() / data.NumClasses());
  }
};

Score Evaluate(CBackPropagation& network, CCaseInputs& inputs, const CData& data,
               const CCancelEvent& cancel) {
  Score score;
  for (int i = 0; i < data.NumItems(); ++i) {
    CLearnAbort::Poll(cancel);
    const AttValue* pRow = data.m_ppItems[i];
    // The class is stored in the cell after the last attribute, counted from 0 like the outputs.
    const int nClass = pRow[data.NumAttributes()].nValue;
    const std::vector<double>& outputs = network.Forward(inputs.Encode(pRow));
    const auto best = std::max_element(outputs.begin(), outputs.end());
    // The first of equal outputs counts; a case is correct only when that output is its class.
    score.nCorrect += best - outputs.begin() == nClass;
    for (size_t m = 0; m < outputs.size(); ++m) {
      // The target is 1 for the case's class and 0 for the others.
      const double dMiss = (static_cast<int>(m) == nClass ? 1.0 : 0.0) - outputs[m];
      score.dSquaredError += dMiss * dMiss;
    }
  }
  return score;
}

// The data set's schema in the network, its texts and tables in blocks of
// the C heap.
void CopySchema(const CData& data, CNNData& net) {
  net.m_nMaxValues = data.m_nMaxValues;
  net.m_ppszClassName = HeapAlloc<char*>(static_cast<size_t>(data.NumClasses()));
  net.m_nLastClass = data.m_nLastClass;
  for (int c = 0; c < data.NumClasses(); ++c) {
    net.m_ppszClassName[c] = CNNData::DupString(data.m_ppszClassName[c]);
  }
  const size_t nAtts = static_cast<size_t>(data.NumAttributes());
  net.m_pAttType = HeapAlloc<unsigned char>(nAtts);
  net.m_pnValueCount = HeapAlloc<int16_t>(nAtts);
  net.m_ppszAttName = HeapAlloc<char*>(nAtts);
  net.m_pppszValueName = HeapAlloc<char**>(nAtts);
  net.m_nLastAtt = data.m_nLastAtt;
  for (int a = 0; a < data.NumAttributes(); ++a) {
    const unsigned char kind = data.m_pAttType[a];
    const int nValues = data.m_pnValueCount[a];
    net.m_pAttType[a] = kind;
    net.m_pnValueCount[a] = data.m_pnValueCount[a];
    net.m_ppszAttName[a] = CNNData::DupString(data.m_ppszAttName[a]);
    const char* const* ppszValues = data.m_pppszValueName[a];
    // Each value table is allocated here, sized by ValueTableSize for the same kind and value
    // count as the data set's.
    char** ppszCopies = net.m_pppszValueName[a] = HeapAlloc<char*>(ValueTableSize(kind, nValues));
    if (kind == ATT_DISCRETE) {
      for (int v = 1; v <= nValues; ++v) {
        ppszCopies[v] = CNNData::DupString(ppszValues[v]);
      }
    } else {
      // A continuous or ignored attribute keeps only its keyword at entry 1: the data set's if it
      // has one, else the kind's default.
      const char* pszKeyword = ppszValues != nullptr && ppszValues[1] != nullptr ? ppszValues[1]
                               : kind == ATT_CONTINUOUS                          ? "continuous"
                                                                                 : "ignore";
      ppszCopies[1] = CNNData::DupString(pszKeyword);
    }
  }
}

// How learning went.
struct Training {
  int nEpochs = 0;
  bool bConverged = false;
  Score score;  // on the training cases after the last epoch

  std::string Summary(const CData& train) const {
    const int nMisclassified = train.NumItems() - score.nCorrect;
    // Example: "converged after 12 epochs: 3.50% of the training cases misclassified, output error
    // 0.1234".
    return (bConverged
                ? "converged after " + FormatInt(nEpochs) + (nEpochs == 1 ? " epoch" : " epochs")
                : "stopped at the limit of " + FormatInt(CNetworkLearner::kMaxEpochs) + " epochs") +
           ": " + FormatFixed(100.0 * nMisclassified / train.NumItems(), 2) +
           "% of the training cases misclassified, output error " +
           FormatFixed(score.OutputError(train), 4);
  }
};

// Epochs of the training cases in shuffled order, until the network meets
// both conditions of the option or the epochs run out.
Training Train(CBackPropagation& network, CCaseInputs& inputs, const CData& train,
               const CNNOption& option, const CCancelEvent& cancel) {
  const int nCases = train.NumItems();
  std::mt19937 generator(kSeed);
  std::vector<int> order(static_cast<size_t>(nCases));
  std::iota(order.begin(), order.end(), 0);
  Training training;
  while (!training.bConverged && training.nEpochs < CNetworkLearner::kMaxEpochs) {
    ++training.nEpochs;
    // A Fisher-Yates shuffle that starts from the previous epoch's order; CheckTraining's one case
    // at least keeps size() - 1 from wrapping.
    for (size_t i = order.size() - 1; i > 0; --i) {
      std::swap(order[i], order[generator() % (i + 1)]);
    }
    for (const int nCase : order) {
      CLearnAbort::Poll(cancel);
      const AttValue* pRow = train.m_ppItems[nCase];
      network.Learn(inputs.Encode(pRow), pRow[train.NumAttributes()].nValue, option.m_dLearningRate,
                    option.m_dInertia);
    }
    // Checked once per epoch, after all its updates and before the weights are scored.
    if (!network.IsFinite()) {
      throw CLearnAbort::Failed(kOverflow);
    }
    // Scored on the same scaled inputs the network is training on.
    training.score = Evaluate(network, inputs, train, cancel);
    const double dMisclassified = 100.0 * (nCases - training.score.nCorrect) / nCases;
    // Both limits must hold: the misclassified percentage against m_dTrainingError, itself in
    // percent, and the RMS output error against m_dErrorBound.
    training.bConverged = dMisclassified <= option.m_dTrainingError &&
                          training.score.OutputError(train) <= option.m_dErrorBound;
  }
  return training;
}

std::unique_ptr<CNNData> MakeModel(const CBackPropagation& network, const CData& train,
                                   int nCorrect) {
  auto pNet = std::make_unique<CNNData>();
  network.CopyTo(*pNet);
  CopySchema(train, *pNet);
  pNet->m_pnClassCount.assign(static_cast<size_t>(train.NumClasses()), 0);
  for (int i = 0; i < train.NumItems(); ++i) {
    ++pNet->m_pnClassCount[static_cast<size_t>(train.m_ppItems[i][train.NumAttributes()].nValue)];
  }
  // nCorrect comes from the test set, not the training set.
  pNet->m_nCorrect = nCorrect;
  return pNet;
}

}  // namespace

bool CNetworkLearner::CheckOption(const CNNOption& option, std::string& reason) {
  // Example: "the inertia 1 lies outside 0 to 1 (1 excluded)".
  const auto describe = [](const char* pszName, double dValue, const char* pszRange) {
    return std::string(pszName) + " " + FormatGeneral(dValue) + " lies outside " + pszRange;
  };
  // isfinite turns away NaN and infinities; only the first failing option is reported.
  if (!std::isfinite(option.m_dLearningRate) || option.m_dLearningRate <= 0.0) {
    reason = describe("the learning rate", option.m_dLearningRate, "the positive numbers");
  } else if (!std::isfinite(option.m_dInertia) || option.m_dInertia < 0.0 ||
             option.m_dInertia >= 1.0) {
    reason = describe("the inertia", option.m_dInertia, "0 to 1 (1 excluded)");
  } else if (!std::isfinite(option.m_dErrorBound) || option.m_dErrorBound < 0.0) {
    reason = describe("the error bound", option.m_dErrorBound, "0 and above");
  } else if (!std::isfinite(option.m_dTrainingError) || option.m_dTrainingError < 0.0 ||
             option.m_dTrainingError > 100.0) {
    reason = describe("the training error", option.m_dTrainingError, "0 to 100%");
  }
  // Empty only if reason arrived empty, as Learn clears it before calling.
  return reason.empty();
}

LearnStatus CNetworkLearner::Learn(const CData& train, const CData& test, const CNNOption& option,
                                   const CCancelEvent& cancel, std::unique_ptr<CNNData>& result,
                                   std::string& reason) {
  result.reset();
  reason.clear();
  if (!CheckOption(option, reason) || !CDataCheck::CheckTraining(train, reason) ||
      !CDataCheck::CheckTest(train, test, reason)) {
    return LearnStatus::Failed;
  }
  // Without attributes there are no inputs: the output biases learn the
  // class priors.
  const CInputEncoder encoder(train);
  const int nInputs = encoder.GetInputCount();
  // Computed in 64 bits so a large input count cannot overflow int; for example, 8 inputs and 3
  // classes give 8 * 11 = 88.
  const int64_t nWeights = int64_t{nInputs} * (nInputs + train.NumClasses());
  if (nWeights > kMaxWeights) {
    reason = "the training set's attributes and classes make a network of " + FormatInt(nWeights) +
             " weights; at most " + FormatInt(kMaxWeights);
    return LearnStatus::Failed;
  }
  return CLearnAbort::Run(reason, [&] {
    const Scaling scaling = MeasureScaling(train, encoder);
    CBackPropagation network(nInputs, train.NumClasses(), kSeed);
    CCaseInputs scaled(encoder, &scaling);
    const Training training = Train(network, scaled, train, option, cancel);
    // From here on, scoring uses the raw encoder, so the folded weights take unscaled inputs; they
    // are checked again because folding can overflow them.
    network.FoldScaling(scaling.inputs, scaling.offsets, scaling.scales);
    if (!network.IsFinite()) {
      throw CLearnAbort::Failed(kOverflow);
    }
    CCaseInputs raw(encoder, nullptr);
    // Test cases go through CTestSetMapping before scoring, since a discrete attribute may count
    // its values differently in each set.
    const std::unique_ptr<CData> pTest = CTestSetMapping::Map(train, test);
    std::unique_ptr<CNNData> pNet =
        MakeModel(network, train, Evaluate(network, raw, *pTest, cancel).nCorrect);
    // On success the reason carries the training summary rather than staying empty.
    reason = training.Summary(train);
    // Set last, so any throw before it leaves result null, as Learn reset it.
    result = std::move(pNet);
  });
}

}  // namespace velkor_server
