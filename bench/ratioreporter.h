#pragma once

// The console report of a benchmark program, closed by one line per pair of
// benchmarks that says how many times faster the baseline ran than the
// measured one, from the medians of their repetitions.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/platform/numbers.h"

namespace bench_support {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Each pair is a baseline's name and the name of what is measured against it.
  explicit RatioReporter(std::vector<std::pair<std::string, std::string>> pairs)
      : m_pairs(std::move(pairs)) {}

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
    for (const auto& [strBaseline, strMeasured] : m_pairs) {
      PrintRatio(strBaseline, strMeasured);
    }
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

  const std::vector<std::pair<std::string, std::string>> m_pairs;
  std::map<std::string, double> m_rates;
};

}  // namespace bench_support
