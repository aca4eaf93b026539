#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "server/learners/learnstatus.h"

class CCancelEvent;
class CData;
class CDTOption;
class CTreeData;

namespace velkor_server {

// Learns a decision tree (CTreeGrower), prunes a copy of it by pessimistic
// error estimates at the option's confidence factor (CTreePruner), and makes
// both drawable (CContourBuilder) with their confusion matrices on the
// training cases and, when asked for and there are any, the test cases. Both
// trees carry one text: the trees and their errors.
//
// A case is classified by walking the tree; at an unknown value it goes down
// every branch with the branch's share of the training cases, and the class
// of most weight over the leaves it reaches wins.
//
// A tree whose nodes would take more memory than the run may use, counted
// from growing the tree to writing the reply (CTreeFootprint), fails the run
// with advice; so does one whose reply would exceed a message's size cap.
class CTreeLearner {
 public:
  // Confusion matrices grow with the square of the classes.
  static constexpr int kMaxClasses = 4096;

  // Learns the raw and the pruned tree within nMaxBytes of memory for their
  // nodes; on Done, result holds both (CTreeData owns them) and reason a
  // one-line summary of the run. Failed and Cancelled leave result empty and
  // say why in reason.
  static LearnStatus Learn(const CData& train, const CData& test, const CDTOption& option,
                           uint64_t nMaxBytes, const CCancelEvent& cancel,
                           std::unique_ptr<CTreeData>& result, std::string& reason);

 private:
  static bool CheckOption(const CDTOption& option, std::string& reason);
};

}  // namespace velkor_server
