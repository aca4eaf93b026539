#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "priorum/threadparam.h"
#include "server/learners/learnstatus.h"

class CData;
class CObject;
class CWireMessage;

namespace velkor_server {

// One learning request as it arrived: the method, the training set, the
// method's options and (except for association rules) the test set, all
// owned. Runs once, on a worker thread; another thread may cancel it.
class CLearnRequest {
 public:
  // Takes the payload of a message with a learning code; the model learned
  // may take nMaxMemory bytes (a decision tree counts its nodes against it).
  // Throws CArchiveException when the payload is not what the method sends.
  CLearnRequest(CWireMessage& message, uint64_t nMaxMemory);
  CLearnRequest(const CLearnRequest&) = delete;
  CLearnRequest& operator=(const CLearnRequest&) = delete;
  ~CLearnRequest();

  static bool IsLearningCode(int32_t nCode);

  // "decision tree", "neural network", "naive Bayes model" or "association rules".
  const char* GetMethodName() const;
  int GetTrainingCases() const;
  int GetTestCases() const;

  // Runs the method's learner and gives the reply to send: the learned model
  // when it is Done, else 777. Failed comes with a reason for the log; Done
  // may come with a summary of the run.
  LearnStatus Run(std::vector<uint8_t>& reply, std::string& strReason);
  // Stops the run, or keeps it from starting; safe from any thread.
  void Cancel() { m_param.m_hCancel.Set(); }

 private:
  LearnStatus Learn(std::vector<uint8_t>& reply, std::string& strReason);

  const int32_t m_nCode;
  const uint64_t m_nMaxMemory;
  std::unique_ptr<CData> m_pTrain;
  std::unique_ptr<CObject> m_pOption;
  std::unique_ptr<CData> m_pTest;
  CThreadParam m_param;
};

}  // namespace velkor_server
