#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "server/learners/learnstatus.h"

class CCancelEvent;
class CData;
class CNNData;
class CNNOption;

namespace velkor_server {

// Learns a network of one hidden layer as wide as the input layer
// (CBackPropagation) on the inputs the network classifier makes of a case
// (CInputEncoder). While learning, each continuous input is standardised
// (its mean over the training cases taken off, then divided by its standard
// deviation); the scaling is folded into the first layer's weights and
// biases, so the model takes the inputs as the classifier encodes them.
//
// Each epoch shows every training case once, in an order shuffled by a
// generator of fixed seed. Learning stops when, after an epoch, at most the
// option's training error (percent) of the training cases are misclassified
// and the output error (the root mean square of target minus output over
// every output of every training case) is at most the option's error bound;
// or after kMaxEpochs epochs.
class CNetworkLearner {
 public:
  static constexpr int kMaxEpochs = 1000;
  // Inputs x (inputs + outputs): the weights of both layers.
  static constexpr int64_t kMaxWeights = int64_t{1} << 22;

  // Learns a network; on Done, result holds it with the training set's
  // schema, the training cases per class and the test cases classified
  // correctly, and reason a one-line summary beginning "converged after" or
  // "stopped at the limit of", followed by the training error and the
  // output error. Failed and Cancelled leave result empty and say why.
  static LearnStatus Learn(const CData& train, const CData& test, const CNNOption& option,
                           const CCancelEvent& cancel, std::unique_ptr<CNNData>& result,
                           std::string& reason);

 private:
  static bool CheckOption(const CNNOption& option, std::string& reason);
};

}  // namespace velkor_server
