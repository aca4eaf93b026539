// The mining server's learners on credit-g and soybean, every third case held
// out for testing: the time of one learning run next to a baseline that copies
// both sets and guesses the training set's most frequent class for every test
// case, and the test accuracy of each model next to that guess's (for the
// association rules, which classify nothing, the itemsets and rules found).
// Then association rules over many items in few transactions, which the
// learner's bound on its work ends within seconds, and the cost of a login
// check for a known and an unknown user, which must not differ.
//
//   server_bench [benchmark options] [--data FOLDER]   (FOLDER holds NAME.names, NAME.data)

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/data.h"
#include "core/models/ardata.h"
#include "core/models/aroption.h"
#include "core/models/dtoption.h"
#include "core/models/nboption.h"
#include "core/models/nndata.h"
#include "core/models/nnoption.h"
#include "core/models/ruledata.h"
#include "core/models/tcontour.h"
#include "core/models/treedata.h"
#include "core/naivebayes/bayesdata.h"
#include "priorum/threadparam.h"
#include "server/bayeslearner.h"
#include "server/learners/networklearner.h"
#include "server/learners/rulelearner.h"
#include "server/learners/treelearner.h"
#include "server/passwordhash.h"
#include "server/requestlimits.h"
#include "server/userstore.h"
#include "testing/databuilder.h"
#include "testing/datasets.h"

namespace {

using velkor_server::LearnStatus;

struct Sample {
  std::string strName;
  std::unique_ptr<CData> pTrain;
  std::unique_ptr<CData> pTest;
};

void SetAccuracy(benchmark::State& state, const Sample& sample, int nCorrect) {
  state.counters["accuracy"] = static_cast<double>(nCorrect) / sample.pTest->NumItems();
}

// Whether the run is done; a run that is not ends the benchmark with its reason.
bool IsDone(benchmark::State& state, LearnStatus status, const std::string& strReason) {
  if (status != LearnStatus::Done) {
    state.SkipWithError(strReason.c_str());
  }
  return status == LearnStatus::Done;
}

void MostFrequentClass(benchmark::State& state, const Sample* pSample) {
  int nCorrect = 0;
  for (auto _ : state) {
    const CData train(*pSample->pTrain);
    const CData test(*pSample->pTest);
    std::vector<int> counts(static_cast<size_t>(train.NumClasses()));
    for (int i = 0; i < train.NumItems(); ++i) {
      ++counts[static_cast<size_t>(train.m_ppItems[i][train.NumAttributes()].nValue)];
    }
    const auto nGuess = std::max_element(counts.begin(), counts.end()) - counts.begin();
    nCorrect = 0;
    for (int i = 0; i < test.NumItems(); ++i) {
      nCorrect += test.m_ppItems[i][test.NumAttributes()].nValue == nGuess;
    }
  }
  SetAccuracy(state, *pSample, nCorrect);
}

void NaiveBayes(benchmark::State& state, const Sample* pSample) {
  for (auto _ : state) {
    CThreadParam param;
    std::unique_ptr<CBayesData> pModel;
    std::string strReason;
    if (!IsDone(state,
                velkor_server::CBayesLearner::Learn(*pSample->pTrain, *pSample->pTest, CNBOption(),
                                                    param, pModel, strReason),
                strReason)) {
      return;
    }
    SetAccuracy(state, *pSample, pModel->getCorrectCount());
  }
}

void DecisionTree(benchmark::State& state, const Sample* pSample) {
  for (auto _ : state) {
    const CCancelEvent cancel;
    std::unique_ptr<CTreeData> pTrees;
    std::string strReason;
    if (!IsDone(state,
                velkor_server::CTreeLearner::Learn(*pSample->pTrain, *pSample->pTest, CDTOption(),
                                                   velkor_server::CRequestLimits::kDefaultBytes,
                                                   cancel, pTrees, strReason),
                strReason)) {
      return;
    }
    SetAccuracy(state, *pSample,
                pSample->pTest->NumItems() - pTrees->GetPrunedTree()->m_nTestErrors);
  }
}

void NeuralNetwork(benchmark::State& state, const Sample* pSample) {
  for (auto _ : state) {
    const CCancelEvent cancel;
    std::unique_ptr<CNNData> pNetwork;
    std::string strReason;
    if (!IsDone(state,
                velkor_server::CNetworkLearner::Learn(*pSample->pTrain, *pSample->pTest,
                                                      CNNOption(), cancel, pNetwork, strReason),
                strReason)) {
      return;
    }
    SetAccuracy(state, *pSample, pNetwork->m_nCorrect);
  }
}

// Rules classify nothing: their count stands where the others' accuracy does.
void AssociationRules(benchmark::State& state, const Sample* pSample) {
  for (auto _ : state) {
    const CCancelEvent cancel;
    std::unique_ptr<CARData> pRules;
    std::string strReason;
    if (!IsDone(state,
                velkor_server::CRuleLearner::Learn(*pSample->pTrain, CAROption(), cancel, pRules,
                                                   strReason),
                strReason)) {
      return;
    }
    state.counters["itemsets"] = pRules->GetRuleData()->GetCFICount();
    state.counters["rules"] = pRules->GetRuleData()->GetRuleCount();
  }
}

// Association rules over many items in few transactions, with the default
// options: the run ends within the learner's bound on its work, refused when
// the data would keep it busy past it.
void WideAssociationRules(benchmark::State& state, int nAtts) {
  const std::unique_ptr<CData> pData = testing_support::RandomBinaryData(20, nAtts);
  for (auto _ : state) {
    const CCancelEvent cancel;
    std::unique_ptr<CARData> pRules;
    std::string strReason;
    const LearnStatus status =
        velkor_server::CRuleLearner::Learn(*pData, CAROption(), cancel, pRules, strReason);
    state.counters["refused"] = status == LearnStatus::Failed;
    state.SetLabel(strReason);
  }
}

// One login checked against a users file of the default strength: a known
// user with the right password (the baseline), with a wrong one, and an
// unknown user, whose check must cost as much as a known one's.
void LoginCheck(benchmark::State& state, const char* pszLogin, const char* pszPassword) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "server_bench_users";
  std::string strError;
  const velkor_server::CUserStore users(path.string());
  if (!users.AddUser("anna", "secret", velkor_server::CPasswordHash::kDefaultIterations,
                     strError)) {
    state.SkipWithError(strError.c_str());
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(users.Check(pszLogin, pszPassword));
  }
  std::filesystem::remove(path);
}

std::filesystem::path DataFolder(int& argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::string_view(argv[i]) == "--data") {
      const std::filesystem::path folder = argv[i + 1];
      std::copy(argv + i + 2, argv + argc + 1, argv + i);
      argc -= 2;
      return folder;
    }
  }
  return std::filesystem::path(__FILE__).parent_path().parent_path() / "testing" / "data";
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path folder = DataFolder(argc, argv);
  benchmark::Initialize(&argc, argv);
  std::vector<Sample> samples;
  for (const char* pszName : {"credit-g", "soybean"}) {
    const auto pData = testing_support::ReadDataSet((folder / pszName).string());
    auto [pTrain, pTest] = testing_support::SplitCases(*pData, [](int i) { return i % 3 == 2; });
    samples.push_back({pszName, std::move(pTrain), std::move(pTest)});
  }
  const struct {
    const char* pszName;
    void (*run)(benchmark::State&, const Sample*);
  } learners[] = {
      {"baseline: copy, most frequent class", MostFrequentClass},
      {"naive Bayes", NaiveBayes},
      {"decision tree", DecisionTree},
      {"neural network", NeuralNetwork},
      {"association rules", AssociationRules},
  };
  for (const Sample& sample : samples) {
    for (const auto& learner : learners) {
      benchmark::RegisterBenchmark((sample.strName + "/" + learner.pszName).c_str(), learner.run,
                                   &sample)
          ->Unit(benchmark::kMillisecond);
    }
  }
  for (const int nAtts : {500, 4000, 8000, 32767}) {
    benchmark::RegisterBenchmark(
        ("20 cases x " + std::to_string(nAtts) + " binary attributes/association rules").c_str(),
        WideAssociationRules, nAtts)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
  }
  const struct {
    const char* pszName;
    const char* pszLogin;
    const char* pszPassword;
  } logins[] = {
      {"login check/baseline: known user, right password", "anna", "secret"},
      {"login check/known user, wrong password", "anna", "guess"},
      {"login check/unknown user", "zed", "guess"},
  };
  for (const auto& login : logins) {
    benchmark::RegisterBenchmark(login.pszName, LoginCheck, login.pszLogin, login.pszPassword)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
