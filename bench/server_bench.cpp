// The mining server's learners on credit-g and soybean, every third case held
// out for testing: the time of one learning run next to a baseline that copies
// both sets and guesses the training set's most frequent class for every test
// case, and the test accuracy of each model next to that guess's.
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
#include "core/models/dtoption.h"
#include "core/models/nboption.h"
#include "core/models/nndata.h"
#include "core/models/nnoption.h"
#include "core/models/tcontour.h"
#include "core/models/treedata.h"
#include "core/naivebayes/bayesdata.h"
#include "priorum/threadparam.h"
#include "server/bayeslearner.h"
#include "server/learners/networklearner.h"
#include "server/learners/treelearner.h"
#include "server/testdatasets.h"

namespace {

using velkor_server::LearnStatus;

struct Sample {
  std::string strName;
  std::unique_ptr<CData> pTrain;
  std::unique_ptr<CData> pTest;
};

// Test cases, or 0 when the run did not finish.
using Learner = int (*)(const Sample& sample, benchmark::State& state);

int MostFrequentClassGuess(const Sample& sample, benchmark::State&) {
  const CData train(*sample.pTrain);
  const CData test(*sample.pTest);
  std::vector<int> counts(static_cast<size_t>(train.NumClasses()));
  for (int i = 0; i < train.NumItems(); ++i) {
    ++counts[static_cast<size_t>(train.m_ppItems[i][train.NumAttributes()].nValue)];
  }
  const auto nGuess = std::max_element(counts.begin(), counts.end()) - counts.begin();
  int nCorrect = 0;
  for (int i = 0; i < test.NumItems(); ++i) {
    nCorrect += test.m_ppItems[i][test.NumAttributes()].nValue == nGuess;
  }
  return nCorrect;
}

int NaiveBayes(const Sample& sample, benchmark::State& state) {
  CThreadParam param;
  std::unique_ptr<CBayesData> pModel;
  std::string strReason;
  if (velkor_server::CBayesLearner::Learn(*sample.pTrain, *sample.pTest, CNBOption(), param, pModel,
                                          strReason) != LearnStatus::Done) {
    state.SkipWithError(strReason.c_str());
    return 0;
  }
  return pModel->getCorrectCount();
}

int DecisionTree(const Sample& sample, benchmark::State& state) {
  const CCancelEvent cancel;
  std::unique_ptr<CTreeData> pTrees;
  std::string strReason;
  if (velkor_server::CTreeLearner::Learn(*sample.pTrain, *sample.pTest, CDTOption(), cancel, pTrees,
                                         strReason) != LearnStatus::Done) {
    state.SkipWithError(strReason.c_str());
    return 0;
  }
  return sample.pTest->NumItems() - pTrees->GetPrunedTree()->m_nTestErrors;
}

int NeuralNetwork(const Sample& sample, benchmark::State& state) {
  const CCancelEvent cancel;
  std::unique_ptr<CNNData> pNetwork;
  std::string strReason;
  if (velkor_server::CNetworkLearner::Learn(*sample.pTrain, *sample.pTest, CNNOption(), cancel,
                                            pNetwork, strReason) != LearnStatus::Done) {
    state.SkipWithError(strReason.c_str());
    return 0;
  }
  return pNetwork->m_nCorrect;
}

void Run(benchmark::State& state, const Sample* pSample, Learner learn) {
  int nCorrect = 0;
  for (auto _ : state) {
    nCorrect = learn(*pSample, state);
  }
  state.counters["accuracy"] = static_cast<double>(nCorrect) / pSample->pTest->NumItems();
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
    const auto pData = velkor_server::testing_data::ReadDataSet((folder / pszName).string());
    auto [pTrain, pTest] = velkor_server::testing_data::SplitEveryThird(*pData);
    samples.push_back({pszName, std::move(pTrain), std::move(pTest)});
  }
  const struct {
    const char* pszName;
    Learner learn;
  } learners[] = {
      {"baseline: copy, most frequent class", MostFrequentClassGuess},
      {"naive Bayes", NaiveBayes},
      {"decision tree", DecisionTree},
      {"neural network", NeuralNetwork},
  };
  for (const Sample& sample : samples) {
    for (const auto& learner : learners) {
      benchmark::RegisterBenchmark((sample.strName + "/" + learner.pszName).c_str(), Run, &sample,
                                   learner.learn)
          ->Unit(benchmark::kMillisecond);
    }
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
