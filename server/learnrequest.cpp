/*
 * Turns a decoded learning message into a run of one of four learners and an encoded reply. The
 * constructor takes the training set, option and test set from payload slots 0, 1 and 2. Run
 * checks the cancel event before and after Learn. Learn switches on the code to the matching
 * learner and, through Answer, wraps a Done model in that method's result object. Every switch
 * sends codes other than tree, network and Bayes to association rules, and any outcome but Done is
 * answered with a bare kStopped message.
 */
#include "server/learnrequest.h"

#include <functional>

#include "core/data/data.h"
#include "core/models/ardata.h"
#include "core/models/aroption.h"
#include "core/models/arresultobject.h"
#include "core/models/dtoption.h"
#include "core/models/dtresultobject.h"
#include "core/models/messagecode.h"
#include "core/models/nboption.h"
#include "core/models/nbresultobject.h"
#include "core/models/nndata.h"
#include "core/models/nnoption.h"
#include "core/models/nnresultobject.h"
#include "core/models/treedata.h"
#include "core/models/wiremessage.h"
#include "core/naivebayes/bayesdata.h"
#include "server/bayeslearner.h"
#include "server/learners/networklearner.h"
#include "server/learners/rulelearner.h"
#include "server/learners/treelearner.h"

namespace velkor_server {

namespace {

// The option object a method's request carries after the training set.
std::unique_ptr<CObject> TakeOption(CWireMessage& message) {
  // The option's type follows the code, and any unlisted code is read as association rules, just
  // as the default branches of GetMethodName and Learn assume.
  switch (message.GetCode()) {
    case kLearnTree:
      return message.TakePayload<CDTOption>(1);
    case kLearnNetwork:
      return message.TakePayload<CNNOption>(1);
    case kLearnBayes:
      return message.TakePayload<CNBOption>(1);
    default:
      return message.TakePayload<CAROption>(1);
  }
}

// A finished run's reply: its model in the method's result object, which only
// borrows it.
template <typename TResult, typename TSetter, typename TModel>
LearnStatus Answer(LearnStatus status, int32_t nCode, TSetter setModel, TModel* pModel,
                   std::vector<uint8_t>& reply) {
  // Only Done writes a reply here. For other statuses the reply is left alone, and Run overwrites
  // it with a stop message.
  if (status == LearnStatus::Done) {
    TResult result;
    // std::invoke lets setModel be a member function pointer, so &CDTResultObject::SetTreeData is
    // called as result.SetTreeData(pModel).
    std::invoke(setModel, result, pModel);
    // The encoding happens inside this call, while the caller's unique_ptr still holds the model
    // that the result points at.
    reply = CWireMessage::Encode(nCode, {&result});
  }
  return status;
}

}  // namespace

// Members initialise in declaration order: m_nCode first, so m_pTest can test it, then slots 0, 1
// and 2 in turn.
CLearnRequest::CLearnRequest(CWireMessage& message, uint64_t nMaxMemory)
    : m_nCode(message.GetCode()),
      m_nMaxMemory(nMaxMemory),
      m_pTrain(message.TakePayload<CData>(0)),
      m_pOption(TakeOption(message)),
      // Association rules come without a test set.
      m_pTest(m_nCode == kLearnRules ? std::make_unique<CData>() : message.TakePayload<CData>(2)) {}

CLearnRequest::~CLearnRequest() = default;

// The constructor expects one of these four codes, because TakeOption and Learn treat any other
// code as rules.
bool CLearnRequest::IsLearningCode(int32_t nCode) {
  return nCode == kLearnTree || nCode == kLearnNetwork || nCode == kLearnBayes ||
         nCode == kLearnRules;
}

const char* CLearnRequest::GetMethodName() const {
  switch (m_nCode) {
    case kLearnTree:
      return "decision tree";
    case kLearnNetwork:
      return "neural network";
    case kLearnBayes:
      return "naive Bayes model";
    default:
      return "association rules";
  }
}

int CLearnRequest::GetTrainingCases() const {
  return m_pTrain->NumItems();
}

int CLearnRequest::GetTestCases() const {
  return m_pTest->NumItems();
}

LearnStatus CLearnRequest::Run(std::vector<uint8_t>& reply, std::string& strReason) {
  // Starting from Cancelled means a request cancelled before Run never calls its learner.
  LearnStatus status = LearnStatus::Cancelled;
  if (!m_param.m_hCancel.IsSet()) {
    status = Learn(reply, strReason);
  }
  // A cancel that came while the learner finished still stops the request.
  if (status == LearnStatus::Done && m_param.m_hCancel.IsSet()) {
    status = LearnStatus::Cancelled;
  }
  // Both Cancelled and Failed replace any reply a learner may have written with kStopped and no
  // payload, so a stopped run never sends a model.
  if (status != LearnStatus::Done) {
    reply = CWireMessage::Encode(kStopped, {});
  }
  return status;
}

LearnStatus CLearnRequest::Learn(std::vector<uint8_t>& reply, std::string& strReason) {
  switch (m_nCode) {
    case kLearnTree: {
      std::unique_ptr<CTreeData> pTrees;
      // Only the tree learner is given m_nMaxMemory. The static_cast relies on TakeOption having
      // built the option type that matches m_nCode.
      const LearnStatus status =
          CTreeLearner::Learn(*m_pTrain, *m_pTest, static_cast<const CDTOption&>(*m_pOption),
                              m_nMaxMemory, m_param.m_hCancel, pTrees, strReason);
      return Answer<CDTResultObject>(status, kTreeLearned, &CDTResultObject::SetTreeData,
                                     pTrees.get(), reply);
    }
    case kLearnNetwork: {
      std::unique_ptr<CNNData> pNetwork;
      const LearnStatus status =
          CNetworkLearner::Learn(*m_pTrain, *m_pTest, static_cast<const CNNOption&>(*m_pOption),
                                 m_param.m_hCancel, pNetwork, strReason);
      return Answer<CNNResultObject>(status, kNetworkLearned, &CNNResultObject::SetNNData,
                                     pNetwork.get(), reply);
    }
    case kLearnBayes: {
      std::unique_ptr<CBayesData> pModel;
      const LearnStatus status =
          CBayesLearner::Learn(*m_pTrain, *m_pTest, static_cast<const CNBOption&>(*m_pOption),
                               m_param, pModel, strReason);
      return Answer<CNBResultObject>(status, kBayesLearned, &CNBResultObject::SetBayesData,
                                     pModel.get(), reply);
    }
    default: {
      std::unique_ptr<CARData> pRules;
      const LearnStatus status =
          CRuleLearner::Learn(*m_pTrain, static_cast<const CAROption&>(*m_pOption),
                              m_param.m_hCancel, pRules, strReason);
      return Answer<CARResultObject>(status, kRulesLearned, &CARResultObject::SetARData,
                                     pRules.get(), reply);
    }
  }
}

}  // namespace velkor_server
