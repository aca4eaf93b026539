/*
 * Forwards both Train overloads to priorum::RunTraining, with no bin count for automatic
 * discretization or with nBin for equal width, and hands back its reason through an optional
 * out-parameter.
 */
#include "priorum/prioruminterface.h"

#include "priorum/trainer.h"

namespace {

// The reason is copied only when the caller asked for it; the result passes through unchanged.
bool Report(bool bResult, const std::string& strReason, std::string* pstrReason) {
  if (pstrReason != nullptr) {
    *pstrReason = strReason;
  }
  return bResult;
}

}  // namespace

CPriorumInterface::CPriorumInterface() = default;

CPriorumInterface::~CPriorumInterface() = default;

bool CPriorumInterface::Train(CData* train, CData* test, CBayesData* model, CThreadParam* tp,
                              std::string* pstrReason) {
  std::string strReason;
  const bool bResult = priorum::RunTraining(train, test, model, std::nullopt, tp, strReason);
  return Report(bResult, strReason, pstrReason);
}

bool CPriorumInterface::Train(CData* train, CData* test, CBayesData* model, int nBin,
                              CThreadParam* tp, std::string* pstrReason) {
  std::string strReason;
  const bool bResult = priorum::RunTraining(train, test, model, nBin, tp, strReason);
  return Report(bResult, strReason, pstrReason);
}
