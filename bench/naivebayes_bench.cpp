// Training speed of the naive Bayes trainer on a generated set of a million
// cases, with each discretization, next to a baseline that only counts (the
// same set with every attribute already discrete), closed by how many times
// slower each discretization ran; or one run on data files that prints the
// test cases' confusion matrix, the accuracy and a digest of the archived
// model, by which two builds can be seen to train the same model; or, with
// --scale, the automatic discretization's training on sets of the mixed shape
// of a million and of four million cases, on 1, 4 and 8 threads, each run in
// a process of its own that reads the set and trains once: the median time of
// Train and the peak memory while it ran, with the peaks on 4 and 8 threads
// as multiples of the peak on one.
//
//   naivebayes_bench [benchmark options]
//   naivebayes_bench --files STEM [--bins N]   (STEM.names, STEM.data, STEM.test)
//   naivebayes_bench --scale [--cases N] [--repeat N]
//       (one set of N cases instead of the two; each run N times, in turn, 3 unless given)

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "bench/generatedset.h"
#include "core/data/data.h"
#include "core/data/textreading.h"
#include "core/naivebayes/bayesdata.h"
#include "core/platform/heapblock.h"
#include "core/platform/numbers.h"
#include "core/platform/parallel.h"
#include "priorum/prioruminterface.h"
#include "testing/archivebytes.h"

namespace {

constexpr int kTrainingCases = 1000000;
constexpr int kTestCases = 10000;
constexpr int kClasses = 3;
constexpr int kContinuous = 4;
constexpr int kDiscrete = 2;
constexpr int kDiscreteValues = 5;

std::string Numbered(const char* pszPrefix, int n) {
  std::string strName = pszPrefix;
  strName += std::to_string(n);
  return strName;
}

// Continuous attributes whose mean depends on the class, discrete ones that
// lean towards one value per class, about 1 % unknown values. With
// bContinuous false the continuous attributes come as ten discrete values.
std::unique_ptr<CData> Generate(int nCases, bool bContinuous, unsigned nSeed) {
  auto pData = std::make_unique<CData>();
  const int nAtts = kContinuous + kDiscrete;
  pData->m_ppszClassName = HeapAlloc<char*>(kClasses);
  for (int c = 0; c < kClasses; ++c) {
    pData->m_ppszClassName[c] = CData::DupString(Numbered("class", c).c_str());
  }
  pData->m_nLastClass = kClasses - 1;
  pData->m_ppszAttName = HeapAlloc<char*>(nAtts);
  pData->m_pAttType = HeapAlloc<unsigned char>(nAtts);
  pData->m_pnValueCount = HeapAlloc<int16_t>(nAtts);
  pData->m_pppszValueName = HeapAlloc<char**>(nAtts);
  pData->m_nLastAtt = nAtts - 1;
  for (int a = 0; a < nAtts; ++a) {
    const bool bDiscrete = a >= kContinuous || !bContinuous;
    const int nValues = a >= kContinuous ? kDiscreteValues : 10;
    pData->m_ppszAttName[a] = CData::DupString(Numbered("att", a).c_str());
    pData->m_pAttType[a] = bDiscrete ? ATT_DISCRETE : ATT_CONTINUOUS;
    pData->m_pnValueCount[a] = static_cast<int16_t>(bDiscrete ? nValues : 0);
    pData->m_pppszValueName[a] = HeapAlloc<char*>(100);
    for (int v = 1; v <= (bDiscrete ? nValues : 1); ++v) {
      const std::string strName = bDiscrete ? Numbered("v", v) : "continuous";
      pData->m_pppszValueName[a][v] = CData::DupString(strName.c_str());
    }
  }
  std::mt19937 random(nSeed);
  std::uniform_int_distribution<int> classes(0, kClasses - 1);
  std::uniform_int_distribution<int> values(1, kDiscreteValues);
  std::uniform_real_distribution<double> unit(0, 1);
  std::normal_distribution<double> noise(0, 1);
  pData->m_ppItems = HeapAlloc<AttValue*>(static_cast<size_t>(nCases));
  for (int i = 0; i < nCases; ++i) {
    AttValue* pRow = pData->m_ppItems[i] = pData->NewRow(nAtts + 1);
    pData->m_nLastItem = i;
    const int c = classes(random);
    for (int a = 0; a < nAtts; ++a) {
      if (unit(random) < 0.01) {
        pRow[a].fValue = a < kContinuous && bContinuous ? UNKNOWN_VALUE : 0;
        continue;
      }
      if (a >= kContinuous) {
        pRow[a].nValue = static_cast<int16_t>(unit(random) < 0.5 ? c + 1 : values(random));
        continue;
      }
      const double x = 10 * (a + 1) + 2.0 * c + 3 * noise(random);
      if (bContinuous) {
        pRow[a].fValue = static_cast<float>(x);
      } else {
        pRow[a].nValue = static_cast<int16_t>(std::clamp(static_cast<int>(x / 5) - 1, 1, 10));
      }
    }
    pRow[nAtts].nValue = static_cast<int16_t>(c);
  }
  return pData;
}

// One Train per iteration on a fresh copy of the training set; nBins 0 for
// the automatic discretization, -1 for the baseline of discrete attributes.
void TrainMillion(benchmark::State& state) {
  const int nBins = static_cast<int>(state.range(0));
  const auto pTrain = Generate(kTrainingCases, nBins >= 0, 1);
  const auto pTest = Generate(kTestCases, nBins >= 0, 2);
  int nCorrect = 0;
  for (auto _ : state) {
    state.PauseTiming();
    CData train(*pTrain);
    CBayesData model;
    state.ResumeTiming();
    CPriorumInterface priorum;
    std::string strReason;
    const bool bDone = nBins > 0
                           ? priorum.Train(&train, pTest.get(), &model, nBins, nullptr, &strReason)
                           : priorum.Train(&train, pTest.get(), &model, nullptr, &strReason);
    if (!bDone) {
      state.SkipWithError(strReason.c_str());
      break;
    }
    nCorrect = model.getCorrectCount();
  }
  state.counters["cases/s"] =
      benchmark::Counter(kTrainingCases, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["accuracy"] = static_cast<double>(nCorrect) / kTestCases;
}

BENCHMARK(TrainMillion)
    ->ArgName("bins")
    ->Arg(-1)
    ->Arg(10)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

// The console report, then each discretization's time as a multiple of the
// baseline's.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      m_times[run.run_name.args] = run.GetAdjustedRealTime();
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    PrintRatio("bins:10", "equal width, 10 intervals");
    PrintRatio("bins:0", "automatic");
  }

 private:
  void PrintRatio(const std::string& strArgs, const char* pszWhat) {
    const auto baseline = m_times.find("bins:-1");
    const auto measured = m_times.find(strArgs);
    if (baseline != m_times.end() && measured != m_times.end()) {
      GetOutputStream() << "Training, " << pszWhat << ": " << FormatFixed(measured->second, 0)
                        << " ms, counting only: " << FormatFixed(baseline->second, 0) << " ms, "
                        << FormatFixed(measured->second / baseline->second, 1) << "x slower\n";
    }
  }

  std::map<std::string, double> m_times;
};

std::string Padded(const std::string& strText, size_t nWidth) {
  return std::string(nWidth > strText.size() ? nWidth - strText.size() : 0, ' ') + strText;
}

uint64_t Digest(const testing_support::Bytes& bytes) {
  uint64_t nDigest = 14695981039346656037u;  // FNV-1a
  for (const uint8_t byte : bytes) {
    nDigest = (nDigest ^ byte) * 1099511628211u;
  }
  return nDigest;
}

void PrintConfusionMatrix(const CBayesData& model) {
  size_t nWidth = 8;
  for (int c = 0; c < model.numClass(); ++c) {
    nWidth = std::max(nWidth, model.className(c).size() + 2);
  }
  std::cout << "Confusion matrix (rows: actual class, columns: predicted class)\n"
            << Padded("", nWidth);
  for (int c = 0; c < model.numClass(); ++c) {
    std::cout << Padded(model.className(c), nWidth);
  }
  std::cout << '\n';
  for (int actual = 0; actual < model.numClass(); ++actual) {
    std::cout << Padded(model.className(actual), nWidth);
    for (int predicted = 0; predicted < model.numClass(); ++predicted) {
      std::cout << Padded(FormatInt(model.getCF(actual, predicted)), nWidth);
    }
    std::cout << '\n';
  }
}

// Reads a names file and a data file with the workbench's reader, which
// reports its own errors.
bool ReadDataSet(const std::string& strNames, const std::string& strData, CData& data) {
  CTextReading reader;
  reader.m_strNamesPath = strNames;
  reader.m_strDataPath = strData;
  return reader.Read(&data);
}

int TrainOnFiles(const std::string& strStem, std::optional<int> nBins) {
  CData train;
  CData test;
  if (!ReadDataSet(strStem + ".names", strStem + ".data", train) ||
      !ReadDataSet(strStem + ".names", strStem + ".test", test)) {
    return 1;
  }
  const int nTrainingCases = train.NumItems();
  CBayesData model;
  CPriorumInterface priorum;
  std::string strReason;
  const bool bDone = nBins ? priorum.Train(&train, &test, &model, *nBins, nullptr, &strReason)
                           : priorum.Train(&train, &test, &model, nullptr, &strReason);
  if (!bDone) {
    std::cerr << strReason << '\n';
    return 1;
  }
  std::cout << "Training cases: " << FormatInt(nTrainingCases)
            << ", test cases: " << FormatInt(test.NumItems()) << ", discretization: "
            << (nBins ? FormatInt(*nBins) + " equal-width intervals" : "automatic") << "\n";
  PrintConfusionMatrix(model);
  const int nTested = test.NumItems();
  const double dAccuracy = nTested > 0 ? 100.0 * model.getCorrectCount() / nTested : 0;
  std::cout << "Accuracy: " << FormatInt(model.getCorrectCount()) << " of " << FormatInt(nTested)
            << " test cases (" << FormatFixed(dAccuracy, 2) << " %)\n";
  const testing_support::Bytes bytes = testing_support::StoreObject(&model);
  std::cout << "Model archive: " << FormatInt(static_cast<int64_t>(bytes.size()))
            << " bytes, FNV-1a " << std::hex << Digest(bytes) << std::dec << "\n";
  return 0;
}

// A figure of this process's memory from /proc/self/status, in KiB.
uint64_t StatusKiB(std::string_view key) {
  std::ifstream status("/proc/self/status");
  for (std::string strLine; std::getline(status, strLine);) {
    if (strLine.starts_with(key)) {
      uint64_t nKiB = 0;
      std::istringstream(strLine.substr(key.size())) >> nKiB;
      return nKiB;
    }
  }
  return 0;
}

struct ScaleRun {
  double dMilliseconds = 0;
  uint64_t nBeforeKiB = 0;  // resident before Train: the two sets and the reader's leftovers
  uint64_t nPeakKiB = 0;    // the most resident while Train ran
  uint64_t nModelDigest = 0;
};

// Reads the set and trains it once on nThreads threads, in this process.
ScaleRun TrainOnce(const std::string& strStem, size_t nThreads) {
  SetParallelThreads(nThreads);
  CData train;
  CData test;
  ScaleRun run;
  if (!ReadDataSet(strStem + ".names", strStem + ".data", train) ||
      !ReadDataSet(strStem + ".names", strStem + ".test", test)) {
    return run;
  }
  std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from here
  run.nBeforeKiB = StatusKiB("VmRSS:");
  CBayesData model;
  CPriorumInterface priorum;
  std::string strReason;
  const auto start = std::chrono::steady_clock::now();
  if (priorum.Train(&train, &test, &model, nullptr, &strReason)) {
    run.dMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  run.nPeakKiB = StatusKiB("VmHWM:");
  run.nModelDigest = Digest(testing_support::StoreObject(&model));
  return run;
}

// TrainOnce in a child process, so that each run's peak is its own.
ScaleRun TrainInChild(const std::string& strStem, size_t nThreads) {
  int fds[2];
  if (pipe(fds) != 0) {
    return {};
  }
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    const ScaleRun run = TrainOnce(strStem, nThreads);
    const bool bWritten = write(fds[1], &run, sizeof(run)) == sizeof(run);
    _exit(bWritten ? 0 : 1);
  }
  close(fds[1]);
  ScaleRun run;
  if (pid < 0 || read(fds[0], &run, sizeof(run)) != sizeof(run)) {
    run = {};
  }
  close(fds[0]);
  if (pid > 0) {
    waitpid(pid, nullptr, 0);
  }
  return run;
}

std::string MiB(uint64_t nKiB) {
  return FormatFixed(static_cast<double>(nKiB) / 1024, 0) + " MiB";
}

int Scale(const std::vector<int>& sizes, int nRepeat) {
  const size_t threads[] = {1, 4, 8};
  for (const int nCases : sizes) {
    const bench_support::CGeneratedSet set(bench_support::MixedNames(), bench_support::MixedCase(),
                                           nCases, kTestCases);
    // Runs in turn, so that a busy spell of the machine touches every count.
    std::map<size_t, std::vector<ScaleRun>> runs;
    for (int r = 0; r < nRepeat; ++r) {
      for (const size_t nThreads : threads) {
        runs[nThreads].push_back(TrainInChild(set.Stem(), nThreads));
      }
    }
    uint64_t nOnePeak = 0;
    for (const size_t nThreads : threads) {
      std::vector<ScaleRun>& all = runs[nThreads];
      std::sort(all.begin(), all.end(), [](const ScaleRun& x, const ScaleRun& y) {
        return x.dMilliseconds < y.dMilliseconds;
      });
      uint64_t nPeak = 0;
      for (const ScaleRun& run : all) {
        nPeak = std::max(nPeak, run.nPeakKiB);
      }
      nOnePeak = nThreads == 1 ? nPeak : nOnePeak;
      std::cout << FormatInt(nCases) << " cases, " << nThreads << " threads: Train "
                << FormatFixed(all[all.size() / 2].dMilliseconds, 0) << " ms (median of "
                << all.size() << ", " << FormatFixed(all.front().dMilliseconds, 0) << " to "
                << FormatFixed(all.back().dMilliseconds, 0) << "), resident before "
                << MiB(all.front().nBeforeKiB) << ", peak " << MiB(nPeak) << ", "
                << FormatFixed(nOnePeak > 0 ? static_cast<double>(nPeak) / nOnePeak : 0, 2)
                << "x the peak on one thread, model FNV-1a " << std::hex << all.front().nModelDigest
                << std::dec
                << (std::all_of(all.begin(), all.end(),
                                [&](const ScaleRun& run) {
                                  return run.nModelDigest == all.front().nModelDigest;
                                })
                        ? ""
                        : ", NOT THE SAME IN EVERY RUN")
                << "\n"
                << std::flush;
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const auto files = std::find(args.begin(), args.end(), "--files");
  if (files != args.end()) {
    const auto bins = std::find(args.begin(), args.end(), "--bins");
    int nBins = 0;
    if (files + 1 == args.end() ||
        (bins != args.end() && (bins + 1 == args.end() || !ParseInt(*(bins + 1), nBins)))) {
      std::cerr << "usage: naivebayes_bench --files STEM [--bins N]\n";
      return 2;
    }
    return TrainOnFiles(std::string(*(files + 1)),
                        bins != args.end() ? std::optional<int>(nBins) : std::nullopt);
  }
  if (std::find(args.begin(), args.end(), "--scale") != args.end()) {
    // The number after an option, or its default when the option is not given.
    const auto number = [&](std::string_view option, int nDefault, int& n) {
      const auto found = std::find(args.begin(), args.end(), option);
      n = nDefault;
      return found == args.end() || (found + 1 != args.end() && ParseInt(*(found + 1), n) && n > 0);
    };
    int nRepeat = 0;
    int nCases = 0;
    if (!number("--repeat", 3, nRepeat) || !number("--cases", 0, nCases)) {
      std::cerr << "usage: naivebayes_bench --scale [--cases N] [--repeat N]\n";
      return 2;
    }
    return Scale(nCases > 0 ? std::vector<int>{nCases}
                            : std::vector<int>{kTrainingCases, 4 * kTrainingCases},
                 nRepeat);
  }
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
