/*
 * Runs each learner to the end with default options and a cancel event that is never signaled, and
 * returns the model or throws with the learner's reason. The tree, network and rule learners
 * report a status, which Finished checks. The Bayes model goes through the trainer interface,
 * whose result is a plain boolean.
 */
#include "testing/trainedmodels.h"

#include <stdexcept>

#include "core/models/ardata.h"
#include "core/models/aroption.h"
#include "core/models/dtoption.h"
#include "core/models/nndata.h"
#include "core/models/nnoption.h"
#include "core/models/treedata.h"
#include "core/naivebayes/bayesdata.h"
#include "priorum/cancelevent.h"
#include "priorum/prioruminterface.h"
#include "priorum/threadparam.h"
#include "server/learners/networklearner.h"
#include "server/learners/rulelearner.h"
#include "server/learners/treelearner.h"
#include "server/requestlimits.h"

namespace testing_support {

namespace {

// Turns a learner's status and output into a result: any status but Done, or Done with no model,
// throws with the reason text.
template <typename Model>
std::unique_ptr<Model> Finished(velkor_server::LearnStatus status, std::unique_ptr<Model> pModel,
                                const std::string& strReason) {
  if (status != velkor_server::LearnStatus::Done || pModel == nullptr) {
    throw std::runtime_error("learning failed: " + strReason);
  }
  return pModel;
}

}  // namespace

std::unique_ptr<CTreeData> LearnTrees(const CData& train, const CData& test) {
  const CCancelEvent cancel;
  std::unique_ptr<CTreeData> pTrees;
  std::string strReason;
  const auto status = velkor_server::CTreeLearner::Learn(
      train, test, CDTOption(), velkor_server::CRequestLimits::kDefaultBytes, cancel, pTrees,
      strReason);
  return Finished(status, std::move(pTrees), strReason);
}

std::unique_ptr<CNNData> LearnNetwork(const CData& train, const CData& test) {
  const CCancelEvent cancel;
  std::unique_ptr<CNNData> pNetwork;
  std::string strReason;
  const auto status =
      velkor_server::CNetworkLearner::Learn(train, test, CNNOption(), cancel, pNetwork, strReason);
  return Finished(status, std::move(pNetwork), strReason);
}

std::unique_ptr<CBayesData> LearnBayes(const CData& train, const CData& test) {
  // A copy of the training data is handed over, since Train takes a pointer to changeable data;
  // the test data go through a const_cast instead.
  CData discretized(train);
  auto pModel = std::make_unique<CBayesData>();
  CThreadParam param;
  std::string strReason;
  // Train returns false when it fails and leaves the reason in strReason.
  if (!CPriorumInterface().Train(&discretized, const_cast<CData*>(&test), pModel.get(), &param,
                                 &strReason)) {
    throw std::runtime_error("training failed: " + strReason);
  }
  return pModel;
}

std::unique_ptr<CARData> LearnRules(const CData& train, double dSupport, double dConfidence) {
  CAROption option;
  // Support and confidence are fractions, for example the defaults 0.4 and 0.9.
  option.Set(dSupport, dConfidence);
  const CCancelEvent cancel;
  std::unique_ptr<CARData> pRules;
  std::string strReason;
  const auto status = velkor_server::CRuleLearner::Learn(train, option, cancel, pRules, strReason);
  return Finished(status, std::move(pRules), strReason);
}

}  // namespace testing_support
