// The main of the benchmarks that drive windows: an application object, on
// the offscreen platform unless QT_QPA_PLATFORM names another, then the
// benchmarks the options select.

#include "bench/windowbenchmain.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <utility>
#include <vector>

namespace {

// What the benchmarks keep alive, owned by main.
std::vector<std::shared_ptr<void>>* s_pKept = nullptr;

}  // namespace

void bench_support::KeepUntilExit(std::shared_ptr<void> pObject) {
  s_pKept->push_back(std::move(pObject));
}

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication app(argc, argv);
  std::vector<std::shared_ptr<void>> kept;  // goes before the application
  s_pKept = &kept;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
