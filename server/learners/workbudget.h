#pragma once

#include <cstdint>
#include <string>

class CCancelEvent;

namespace velkor_server {

// The steps of work a learning run may still take. Each part of the run
// spends the steps it is about to take (a step is about one word of a bit set
// passed over), so a run that its data would keep busy for hours
// fails early with a reason instead. Spending also stops a cancelled run.
class CWorkBudget {
 public:
  // Reaching one more item's bit set costs about as much as a pass over this
  // many words of one that is at hand.
  static constexpr int64_t kSetSteps = 8;

  // strAdvice follows "needs more than N steps of work" in the reason.
  CWorkBudget(int64_t nSteps, const CCancelEvent& cancel, std::string strAdvice);
  CWorkBudget(const CWorkBudget&) = delete;
  CWorkBudget& operator=(const CWorkBudget&) = delete;

  // Throws CLearnAbort: Cancelled once the event is set, Failed when the
  // steps are more than are left.
  void Spend(int64_t nSteps);

 private:
  const int64_t m_nSteps;
  int64_t m_nLeft;
  const CCancelEvent& m_cancel;
  const std::string m_strAdvice;
};

}  // namespace velkor_server
