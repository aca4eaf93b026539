#include "core/platform/parallel.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

size_t ParallelThreads() {
  return std::max(1u, std::thread::hardware_concurrency());
}

void RunParallel(size_t nTasks, const std::function<void(size_t)>& task, size_t nThreads) {
  std::vector<std::exception_ptr> errors(nTasks);
  std::atomic<size_t> next{0};
  const auto work = [&] {
    for (size_t i = next++; i < nTasks; i = next++) {
      try {
        task(i);
      } catch (...) {
        errors[i] = std::current_exception();
      }
    }
  };
  std::vector<std::thread> helpers;
  const size_t nHelpers = std::min(nTasks, std::max<size_t>(nThreads, 1)) - (nTasks > 0 ? 1 : 0);
  try {
    for (size_t t = 0; t < nHelpers; ++t) {
      helpers.emplace_back(work);
    }
  } catch (const std::system_error&) {
    // Fewer threads than asked for: the ones running and this one do the work.
  }
  work();
  for (std::thread& helper : helpers) {
    helper.join();
  }
  for (const std::exception_ptr& error : errors) {
    if (error) {
      std::rethrow_exception(error);
    }
  }
}
