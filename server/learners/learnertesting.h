#pragma once

// Sample data sets and runs for the learners' tests.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/data/attributetables.h"
#include "core/data/data.h"
#include "core/data/textreading.h"
#include "core/platform/heapblock.h"
#include "priorum/cancelevent.h"
#include "server/learners/learnstatus.h"
#include "testing/datasets.h"

namespace learners_test {

// stem0, stem1, ... up to nCount names.
inline std::vector<std::string> NumberedNames(const std::string& strStem, int nCount) {
  std::vector<std::string> names;
  for (int i = 0; i < nCount; ++i) {
    std::string strName = strStem;
    strName += std::to_string(i);
    names.push_back(std::move(strName));
  }
  return names;
}

// A copy of the data set that numbers attribute nAtt's values the other way
// round and knows one value more, which no case holds: what a test file
// gives when it meets the values of a "discrete N" attribute in another
// order.
inline std::unique_ptr<CData> Renumbered(const CData& data, int nAtt, const char* pszExtra) {
  auto pCopy = std::make_unique<CData>(data);
  const int n = pCopy->m_pnValueCount[nAtt];
  char** ppszOld = pCopy->m_pppszValueName[nAtt];
  char** ppszNew = HeapAlloc<char*>(ValueTableSize(ATT_DISCRETE, n + 1));
  for (int v = 1; v <= n; ++v) {
    ppszNew[v] = ppszOld[n + 1 - v];
  }
  ppszNew[n + 1] = CData::DupString(pszExtra);
  std::free(ppszOld);
  pCopy->m_pppszValueName[nAtt] = ppszNew;
  pCopy->m_pnValueCount[nAtt] = static_cast<int16_t>(n + 1);
  for (int i = 0; i < pCopy->NumItems(); ++i) {
    int16_t& nValue = pCopy->m_ppItems[i][nAtt].nValue;
    nValue = nValue == 0 ? int16_t{0} : static_cast<int16_t>(n + 1 - nValue);
  }
  return pCopy;
}

using testing_support::ReadSample;
using testing_support::SelectCases;
using testing_support::Split;

using testing_support::SplitSample;

// What one run of a learner gave.
template <typename Model>
struct LearnRun {
  velkor_server::LearnStatus status;
  std::unique_ptr<Model> result;
  std::string reason;
};

// Runs a learner's Learn with the arguments before the cancel event, which
// is never set.
template <typename Model, typename LearnFn, typename... Args>
LearnRun<Model> RunLearner(LearnFn learn, const Args&... args) {
  LearnRun<Model> run;
  const CCancelEvent cancel;
  run.status = learn(args..., cancel, run.result, run.reason);
  return run;
}

// The run fails with no model and a reason that holds strWhat's part after
// a colon, if any ("negative support: outside 0 to 1").
template <typename Model, typename LearnFn, typename... Args>
void ExpectFailed(const std::string& strWhat, LearnFn learn, const Args&... args) {
  const LearnRun<Model> run = RunLearner<Model>(learn, args...);
  EXPECT_EQ(run.status, velkor_server::LearnStatus::Failed) << strWhat;
  EXPECT_FALSE(run.reason.empty()) << strWhat;
  const size_t nColon = strWhat.find(": ");
  if (nColon != std::string::npos) {
    EXPECT_NE(run.reason.find(strWhat.substr(nColon + 2)), std::string::npos)
        << strWhat << ", but: " << run.reason;
  }
  EXPECT_EQ(run.result, nullptr) << strWhat;
}

// Runs the learner with the cancel event set before it starts, then on a
// thread with the event set 50 ms into a run that takes much longer: both
// are cancelled and leave no model.
template <typename Model, typename LearnFn, typename... Args>
void ExpectCancelled(LearnFn learn, const Args&... args) {
  using velkor_server::LearnStatus;
  std::unique_ptr<Model> result;
  std::string reason;
  CCancelEvent cancel;
  cancel.Set();
  EXPECT_EQ(learn(args..., cancel, result, reason), LearnStatus::Cancelled) << "set before";
  EXPECT_EQ(result, nullptr);
  cancel.Reset();
  LearnStatus status = LearnStatus::Done;
  std::thread learner([&] { status = learn(args..., cancel, result, reason); });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  cancel.Set();
  learner.join();
  EXPECT_EQ(status, LearnStatus::Cancelled) << "set during the run";
  EXPECT_EQ(result, nullptr);
}

}  // namespace learners_test
