#pragma once

// Models learned from the sample data sets by the stand-in server's learners
// with default options, for window tests and screenshots that need a real
// model (testing_support::SplitSample("credit-g", 3) gives training and test
// cases). Each throws std::runtime_error when the learner does not finish.

#include <memory>
#include <string>

#include "testing/datasets.h"

class CARData;
class CBayesData;
class CNNData;
class CTreeData;

namespace testing_support {

// The raw and the pruned tree, with results on the training and test cases.
std::unique_ptr<CTreeData> LearnTrees(const CData& train, const CData& test);
std::unique_ptr<CNNData> LearnNetwork(const CData& train, const CData& test);
// Trained through the trainer library with automatic discretization.
std::unique_ptr<CBayesData> LearnBayes(const CData& train, const CData& test);
// Rules of at least the support and confidence (fractions).
std::unique_ptr<CARData> LearnRules(const CData& train, double dSupport = 0.4,
                                    double dConfidence = 0.9);

}  // namespace testing_support
