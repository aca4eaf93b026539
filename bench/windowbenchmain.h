#pragma once

// What the benchmarks that drive windows share with their main.

#include <memory>

namespace bench_support {

// Keeps an object alive until main ends, and destroys it before the
// application object that its windows need.
void KeepUntilExit(std::shared_ptr<void> pObject);

// One T for every benchmark of the program, made on first use.
template <typename T>
T& Shared() {
  static T* const pShared = [] {
    const auto p = std::make_shared<T>();
    KeepUntilExit(p);
    return p.get();
  }();
  return *pShared;
}

}  // namespace bench_support
