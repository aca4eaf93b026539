#pragma once

// What the benchmarks that compare against a baseline share: how each is
// repeated, and the copy of bytes into fresh memory that decoding them is
// measured against.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace bench_support {

// Each reports the median of five repetitions; the machine may be busy.
inline void RepeatFiveTimes(benchmark::internal::Benchmark* pBenchmark) {
  pBenchmark->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
  pBenchmark->DisplayAggregatesOnly();
}

// The bytes copied into a new block each time, as a load must place what it
// reads in memory the system maps afresh.
inline void CopyIntoNewBlock(benchmark::State& state, const std::vector<uint8_t>& from) {
  for (auto _ : state) {
    const std::unique_ptr<uint8_t[]> to(new uint8_t[from.size()]);
    std::memcpy(to.get(), from.data(), from.size());
    benchmark::DoNotOptimize(to.get());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * from.size()));
}

}  // namespace bench_support
