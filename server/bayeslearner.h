#pragma once

#include <memory>
#include <string>

#include "server/learners/learnstatus.h"

class CBayesData;
class CData;
class CNBOption;
struct CThreadParam;

namespace velkor_server {

// Learns a naive Bayes model through the trainer library, with the option's
// discretization (0 automatic, 1 equal-width bins), and classifies the test
// cases into its confusion matrix. Works on a copy of the training set, which
// the trainer discretizes in place. The run stops when the thread parameter's
// event is set.
class CBayesLearner {
 public:
  static LearnStatus Learn(const CData& train, const CData& test, const CNBOption& option,
                           CThreadParam& param, std::unique_ptr<CBayesData>& result,
                           std::string& strReason);
};

}  // namespace velkor_server
