// A million-case data set: the reader against a plain line scan of the same
// data file, and the data set's archive store and load, together and apart,
// against a memcpy of the archive's bytes. Throughput counts the data file's
// or the archive's bytes; the ratios close the report.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "bench/baselines.h"
#include "bench/ratioreporter.h"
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

void Store(const CData& data, CMemFile& file) {
  CArchive ar(&file, CArchive::store);
  ar.WriteObject(&data);
  ar.Close();
}

std::unique_ptr<CObject> Load(CMemFile& file) {
  file.SeekToBegin();
  CArchive ar(&file, CArchive::load);
  return std::unique_ptr<CObject>(ar.ReadObject(RUNTIME_CLASS(CData)));
}

// Frees a loaded set outside the timing.
void Drop(benchmark::State& state, std::unique_ptr<CObject>& pLoaded) {
  state.PauseTiming();
  pLoaded.reset();
  state.ResumeTiming();
}

void ArchiveStoreLoad(benchmark::State& state) {
  const auto pData = ReadSet();
  for (auto _ : state) {
    CMemFile file;
    Store(*pData, file);
    std::unique_ptr<CObject> pLoaded = Load(file);
    Drop(state, pLoaded);
  }
  state.SetBytesProcessed(
      static_cast<int64_t>(state.iterations() * StoreObject(pData.get()).size()));
}

void ArchiveStore(benchmark::State& state) {
  const auto pData = ReadSet();
  for (auto _ : state) {
    CMemFile file;
    Store(*pData, file);
    benchmark::DoNotOptimize(file.GetBytes().data());
  }
  state.SetBytesProcessed(
      static_cast<int64_t>(state.iterations() * StoreObject(pData.get()).size()));
}

void ArchiveLoad(benchmark::State& state) {
  CMemFile file(StoreObject(ReadSet().get()));
  for (auto _ : state) {
    std::unique_ptr<CObject> pLoaded = Load(file);
    Drop(state, pLoaded);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.GetBytes().size()));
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

void MemcpyNewBlock(benchmark::State& state) {
  bench_support::CopyIntoNewBlock(state, StoreObject(ReadSet().get()));
}

}  // namespace

BENCHMARK(LineScan)->Apply(bench_support::RepeatFiveTimes);
BENCHMARK(Reader)->Apply(bench_support::RepeatFiveTimes);
BENCHMARK(Memcpy)->Apply(bench_support::RepeatFiveTimes);
BENCHMARK(MemcpyNewBlock)->Apply(bench_support::RepeatFiveTimes);
BENCHMARK(ArchiveStoreLoad)->Apply(bench_support::RepeatFiveTimes);
BENCHMARK(ArchiveStore)->Apply(bench_support::RepeatFiveTimes);
BENCHMARK(ArchiveLoad)->Apply(bench_support::RepeatFiveTimes);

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
  bench_support::RatioReporter reporter({{"LineScan", "Reader"},
                                         {"Memcpy", "ArchiveStoreLoad"},
                                         {"MemcpyNewBlock", "ArchiveStoreLoad"},
                                         {"MemcpyNewBlock", "ArchiveStore"},
                                         {"MemcpyNewBlock", "ArchiveLoad"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
}
