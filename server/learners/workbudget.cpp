/*
 * Meters a learning run's work against a fixed step count and checks for cancellation on each
 * spend.
 */
#include "server/learners/workbudget.h"

#include "core/platform/numbers.h"
#include "server/learners/learnabort.h"

namespace velkor_server {

CWorkBudget::CWorkBudget(int64_t nSteps, const CCancelEvent& cancel, std::string strAdvice)
    : m_nSteps(nSteps), m_nLeft(nSteps), m_cancel(cancel), m_strAdvice(std::move(strAdvice)) {}

void CWorkBudget::Spend(int64_t nSteps) {
  CLearnAbort::Poll(m_cancel);
  // Cancel is polled first, so a cancelled run reports Cancelled rather than over budget. A failed
  // spend zeroes what is left.
  if (nSteps > m_nLeft) {
    m_nLeft = 0;
    throw CLearnAbort::Failed("the run needs more than " + FormatInt(m_nSteps) +
                              " steps of work; " + m_strAdvice);
  }
  m_nLeft -= nSteps;
}

}  // namespace velkor_server
