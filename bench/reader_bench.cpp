// A million-case data set: the reader against a plain line scan of the same
// data file, and the data set's archive store and load against a memcpy of
// the archive's bytes. Throughput counts the data file's or the archive's
// bytes; the ratios close the report.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/data.h"
#include "core/platform/archive.h"
#include "core/platform/memfile.h"
#include "core/platform/numbers.h"
#include "testing/archivebytes.h"
#include "testing/datasets.h"

namespace {

namespace fs = std::filesystem;
using testing_support::StoreObject;

constexpr int kCases = 1'000'000;

// Six continuous attributes, four listed ones, one "discrete N", one ignored.
const char* const kNames =
    "good, bad, ugly.\n"
    "c0: continuous.\nc1: continuous.\nc2: continuous.\n"
    "c3: continuous.\nc4: continuous.\nc5: continuous.\n"
    "colour: red, green, blue, yellow, black.\n"
    "shape: round, square, triangle.\n"
    "grade: very-low, low, medium, high, very-high, top.\n"
    "flag: yes, no.\n"
    "size: discrete 12.\n"
    "note: ignore.\n";
const std::vector<std::vector<std::string>> kListed = {
    {"red", "green", "blue", "yellow", "black"},
    {"round", "square", "triangle"},
    {"very-low", "low", "medium", "high", "very-high", "top"},
    {"yes", "no"},
    {"s1", "s2", "s3", "s4", "s5", "s6", "s7", "s8", "s9", "s10", "s11", "s12"},
};
const char* const kClasses[] = {"good", "bad", "ugly"};

// The generated files, in a folder removed at the end of the run.
struct GeneratedSet {
  fs::path dir;
  std::string strStem;
  std::string strData;
  uint64_t nDataBytes = 0;

  GeneratedSet() {
    std::string pattern = (fs::temp_directory_path() / "velkor-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      throw std::runtime_error("cannot create a folder for the generated data set");
    }
    dir = pattern;
    strStem = (dir / "large").string();
    strData = strStem + ".data";
    std::ofstream(strStem + ".names", std::ios::binary) << kNames;
    std::mt19937 random(2545);
    std::ofstream data(strData, std::ios::binary);
    std::string line;
    for (int i = 0; i < kCases; ++i) {
      line.clear();
      for (int a = 0; a < 6; ++a) {
        line += random() % 32 == 0 ? "?" : FormatFixed(int(random() % 200000) / 100.0 - 1000, 2);
        line += ", ";
      }
      for (const auto& values : kListed) {
        line += random() % 32 == 0 ? "?" : values[random() % values.size()];
        line += ", ";
      }
      line += 'n';
      line += FormatInt(random() % 1000);
      line += ", ";
      line += kClasses[random() % 3];
      line += ".\n";
      data << line;
    }
    data.close();
    nDataBytes = fs::file_size(strData);
  }
  ~GeneratedSet() { fs::remove_all(dir); }
};

const GeneratedSet& Set() {
  static const GeneratedSet set;
  return set;
}

std::unique_ptr<CData> ReadSet() {
  return testing_support::ReadDataSet(Set().strStem);
}

void LineScan(benchmark::State& state) {
  for (auto _ : state) {
    std::ifstream in(Set().strData, std::ios::binary);
    std::string line;
    uint64_t nBytes = 0;
    while (std::getline(in, line)) {
      nBytes += line.size() + 1;
    }
    benchmark::DoNotOptimize(nBytes);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Set().nDataBytes));
}

void Reader(benchmark::State& state) {
  for (auto _ : state) {
    auto pData = ReadSet();
    state.PauseTiming();
    pData.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Set().nDataBytes));
}

void ArchiveStoreLoad(benchmark::State& state) {
  const auto pData = ReadSet();
  const uint64_t nBytes = StoreObject(pData.get()).size();
  for (auto _ : state) {
    CMemFile file;
    CArchive store(&file, CArchive::store);
    store.WriteObject(pData.get());
    store.Close();
    file.SeekToBegin();
    CArchive load(&file, CArchive::load);
    std::unique_ptr<CObject> pLoaded(load.ReadObject(RUNTIME_CLASS(CData)));
    state.PauseTiming();
    pLoaded.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * nBytes));
}

// The archive's bytes copied into a block that is already in use.
void Memcpy(benchmark::State& state) {
  const std::vector<uint8_t> from = StoreObject(ReadSet().get());
  std::vector<uint8_t> to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * from.size()));
}

// The archive's bytes copied into a new block, as a store must write them.
void MemcpyNewBlock(benchmark::State& state) {
  const std::vector<uint8_t> from = StoreObject(ReadSet().get());
  for (auto _ : state) {
    const std::unique_ptr<uint8_t[]> to(new uint8_t[from.size()]);
    std::memcpy(to.get(), from.data(), from.size());
    benchmark::DoNotOptimize(to.get());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * from.size()));
}

// The console report, then how many times faster each baseline ran, from the
// medians of the repetitions.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const auto found = run.counters.find("bytes_per_second");
      if (run.aggregate_name == "median" && found != run.counters.end()) {
        m_rates[run.run_name.function_name] = found->second.value;
      }
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    PrintRatio("LineScan", "Reader");
    PrintRatio("Memcpy", "ArchiveStoreLoad");
    PrintRatio("MemcpyNewBlock", "ArchiveStoreLoad");
  }

 private:
  void PrintRatio(const std::string& strBaseline, const std::string& strMeasured) {
    const auto baseline = m_rates.find(strBaseline);
    const auto measured = m_rates.find(strMeasured);
    if (baseline != m_rates.end() && measured != m_rates.end()) {
      GetOutputStream() << strMeasured << ": " << FormatFixed(measured->second / 1e6, 0)
                        << " MB/s, " << strBaseline << ": "
                        << FormatFixed(baseline->second / 1e6, 0) << " MB/s, "
                        << FormatFixed(baseline->second / measured->second, 1) << "x slower\n";
    }
  }

  std::map<std::string, double> m_rates;
};

}  // namespace

// Each reports the median of five repetitions; the machine may be busy.
void Configure(benchmark::internal::Benchmark* pBenchmark) {
  pBenchmark->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
  pBenchmark->DisplayAggregatesOnly();
}

BENCHMARK(LineScan)->Apply(Configure);
BENCHMARK(Reader)->Apply(Configure);
BENCHMARK(Memcpy)->Apply(Configure);
BENCHMARK(MemcpyNewBlock)->Apply(Configure);
BENCHMARK(ArchiveStoreLoad)->Apply(Configure);

int main(int argc, char** argv) {
  // With --warm_heap freed memory stays with the process, as in a program that
  // has loaded data before; without it each large block is fresh memory that
  // the system must map page by page on first touch.
  const auto pWarm = std::find(argv + 1, argv + argc, std::string_view("--warm_heap"));
  if (pWarm != argv + argc) {
    std::rotate(pWarm, pWarm + 1, argv + argc);
    --argc;
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
  }
  benchmark::Initialize(&argc, argv);
  Set();
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
}
