#pragma once

#include <string>

#include "priorum/priorumapi.h"

class CBayesData;
class CData;
struct CThreadParam;

// Trains a naive Bayes model for a caller outside the workbench (the mining
// server). Each Train discretizes the training set in place, counts the model
// and classifies every test case into the model's confusion matrix.
//
// All objects belong to the caller. The model should be new and empty; the
// training set's continuous attributes are discretized and all of its
// attributes marked discrete; the test set is only read. Another thread may
// cancel the run through the thread parameter's event (null: never), which
// is tested before each test case.
//
// Returns true when every test case was classified. False either when the
// run was cancelled (the model is trained, its confusion matrix partial, and
// no reason is given) or when it could not start: then the reason says why,
// and neither the model nor the training set has been changed.
class PRIORUM_API CPriorumInterface {
 public:
  CPriorumInterface();
  ~CPriorumInterface();
  CPriorumInterface(const CPriorumInterface&) = default;
  CPriorumInterface& operator=(const CPriorumInterface&) = default;

  // Automatic, entropy-based discretization.
  bool Train(CData* train, CData* test, CBayesData* model, CThreadParam* tp,
             std::string* pstrReason = nullptr);
  // nBin intervals of equal width (1 to 32767).
  bool Train(CData* train, CData* test, CBayesData* model, int nBin, CThreadParam* tp,
             std::string* pstrReason = nullptr);
};
