/*
 * Checks the discretization method, then passes a copy of the training set and the test set to the
 * trainer library and turns its answer into a status. The method picks the trainer overload:
 * automatic passes no bin count, and equal-width passes the option's count unchecked. A false
 * answer with an empty reason counts as a cancel, and one with a reason as a failure. Only a
 * finished run moves the model into result.
 */
#include "server/bayeslearner.h"

#include "core/data/data.h"
#include "core/models/nboption.h"
#include "core/naivebayes/bayesdata.h"
#include "priorum/prioruminterface.h"
#include "priorum/threadparam.h"

namespace velkor_server {

namespace {

constexpr int32_t kAutomatic = 0;
constexpr int32_t kEqualWidth = 1;

}  // namespace

LearnStatus CBayesLearner::Learn(const CData& train, const CData& test, const CNBOption& option,
                                 CThreadParam& param, std::unique_ptr<CBayesData>& result,
                                 std::string& strReason) {
  if (option.m_nMethod != kAutomatic && option.m_nMethod != kEqualWidth) {
    strReason = "unknown discretization method " + std::to_string(option.m_nMethod);
    return LearnStatus::Failed;
  }
  CData discretized(train);
  auto pModel = std::make_unique<CBayesData>();
  CPriorumInterface trainer;
  const bool bDone =
      option.m_nMethod == kAutomatic
          ? trainer.Train(&discretized, const_cast<CData*>(&test), pModel.get(), &param, &strReason)
          : trainer.Train(&discretized, const_cast<CData*>(&test), pModel.get(), option.m_nBins,
                          &param, &strReason);
  if (!bDone) {
    return strReason.empty() ? LearnStatus::Cancelled : LearnStatus::Failed;
  }
  result = std::move(pModel);
  return LearnStatus::Done;
}

}  // namespace velkor_server
