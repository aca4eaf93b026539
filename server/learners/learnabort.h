#pragma once

#include <new>
#include <stdexcept>
#include <string>

#include "priorum/cancelevent.h"
#include "server/learners/learnstatus.h"

namespace velkor_server {

// Ends a learning run from deep inside its loops: the learner's entry point
// catches it and reports its status and reason.
class CLearnAbort : public std::runtime_error {
 public:
  static CLearnAbort Cancelled() { return CLearnAbort(LearnStatus::Cancelled, "cancelled"); }
  static CLearnAbort Failed(const std::string& strReason) {
    return CLearnAbort(LearnStatus::Failed, strReason);
  }

  // Throws Cancelled() once the event is set.
  static void Poll(const CCancelEvent& cancel) {
    if (cancel.IsSet()) {
      throw Cancelled();
    }
  }

  // Runs the learning steps; Done when they return, else the status and the
  // reason of what stopped them. Running out of memory fails the run.
  template <typename Fn>
  static LearnStatus Run(std::string& strReason, Fn steps) {
    try {
      steps();
      return LearnStatus::Done;
    } catch (const CLearnAbort& abort) {
      strReason = abort.what();
      return abort.m_status;
    } catch (const std::bad_alloc&) {
      strReason = "out of memory";
      return LearnStatus::Failed;
    } catch (const std::length_error&) {
      strReason = "out of memory";
      return LearnStatus::Failed;
    } catch (const std::exception& failure) {
      // A model that refuses what it was given, or a fault of the learner:
      // the run fails, the server goes on.
      strReason = std::string("learning failed: ") + failure.what();
      return LearnStatus::Failed;
    }
  }

 private:
  CLearnAbort(LearnStatus status, const std::string& strReason)
      : std::runtime_error(strReason), m_status(status) {}

  LearnStatus m_status;
};

}  // namespace velkor_server
