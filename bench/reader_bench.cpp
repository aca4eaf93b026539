// The reader against a plain line scan of the same data file, on one and on
// four threads, for a million-case set of every attribute kind and for the
// mixed shape of a million and four million cases; and the million-case set's
// archive store and load, together and apart, against a memcpy of the
// archive's bytes. Throughput counts the data file's or the archive's bytes;
// the ratios close the report.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bench/baselines.h"
#include "bench/generatedset.h"
#include "bench/ratioreporter.h"
#include "core/data/data.h"
#include "core/platform/archive.h"
#include "core/platform/memfile.h"
#include "core/platform/numbers.h"
#include "core/platform/parallel.h"
#include "testing/archivebytes.h"
#include "testing/datasets.h"

namespace {

using bench_support::CGeneratedSet;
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

// One case of the set above.
void SyntheticCase(std::mt19937& random, std::string& strLine) {
  for (int a = 0; a < 6; ++a) {
    strLine += random() % 32 == 0 ? "?" : FormatFixed(int(random() % 200000) / 100.0 - 1000, 2);
    strLine += ", ";
  }
  for (const auto& values : kListed) {
    strLine += random() % 32 == 0 ? "?" : values[random() % values.size()];
    strLine += ", ";
  }
  strLine += 'n';
  strLine += FormatInt(random() % 1000);
  strLine += ", ";
  strLine += kClasses[random() % 3];
  strLine += ".\n";
}

const CGeneratedSet& Synthetic() {
  static const CGeneratedSet set(kNames, SyntheticCase, kCases, 0);
  return set;
}

template <int nCases>
const CGeneratedSet& Mixed() {
  static const CGeneratedSet set(bench_support::MixedNames(), bench_support::MixedCase(), nCases,
                                 0);
  return set;
}

std::unique_ptr<CData> ReadSet() {
  return testing_support::ReadDataSet(Synthetic().Stem());
}

void LineScan(benchmark::State& state, const CGeneratedSet& set) {
  for (auto _ : state) {
    std::ifstream in(set.DataPath(), std::ios::binary);
    std::string line;
    uint64_t nBytes = 0;
    while (std::getline(in, line)) {
      nBytes += line.size() + 1;
    }
    benchmark::DoNotOptimize(nBytes);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * set.DataBytes()));
}

void Reader(benchmark::State& state, const CGeneratedSet& set, size_t nThreads) {
  SetParallelThreads(nThreads);
  for (auto _ : state) {
    auto pData = testing_support::ReadDataSet(set.Stem());
    state.PauseTiming();
    pData.reset();
    state.ResumeTiming();
  }
  SetParallelThreads(0);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * set.DataBytes()));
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
  // Each set with a line scan of its data file and the reader on one and on
  // four threads; the sets are written when a benchmark first needs them.
  std::vector<std::pair<std::string, std::string>> ratios;
  const std::pair<const char*, std::function<const CGeneratedSet&()>> sets[] = {
      {"synthetic", Synthetic},
      {"mixed-1M", Mixed<kCases>},
      {"mixed-4M", Mixed<4 * kCases>},
  };
  for (const auto& [pszSet, set] : sets) {
    const std::string strScan = std::string("LineScan/") + pszSet;
    benchmark::RegisterBenchmark(strScan.c_str(), [set](benchmark::State& state) {
      LineScan(state, set());
    })->Apply(bench_support::RepeatFiveTimes);
    for (const size_t nThreads : {1, 4}) {
      const std::string strReader =
          std::string("Reader/") + pszSet + "/threads:" + std::to_string(nThreads);
      benchmark::RegisterBenchmark(strReader.c_str(), [set, nThreads](benchmark::State& state) {
        Reader(state, set(), nThreads);
      })->Apply(bench_support::RepeatFiveTimes);
      ratios.emplace_back(strScan, strReader);
    }
  }
  ratios.insert(ratios.end(), {{"Memcpy", "ArchiveStoreLoad"},
                               {"MemcpyNewBlock", "ArchiveStoreLoad"},
                               {"MemcpyNewBlock", "ArchiveStore"},
                               {"MemcpyNewBlock", "ArchiveLoad"}});
  bench_support::RatioReporter reporter(std::move(ratios));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
}
