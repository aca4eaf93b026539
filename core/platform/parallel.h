#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

// How many threads RunParallel uses at most: the CPUs the calling thread may
// run on, fewer when the process's control group has a CPU quota, unless
// SetParallelThreads fixed a count.
size_t ParallelThreads();
// Fixes the count ParallelThreads gives for the whole process; 0 goes back to
// counting the CPUs.
void SetParallelThreads(size_t nThreads);
// The threads a control group's "cpu.max" text ("quota period", or "max
// period" for no quota) leaves room for: the quota's share of the period,
// rounded up to a whole CPU. None without a quota or for an unreadable text.
std::optional<size_t> CpuQuotaThreads(std::string_view cpuMax);

// Runs task(0) to task(nTasks - 1), each once, on up to nThreads threads,
// the calling one among them, and returns when all have finished. Tasks are
// handed out in index order. When tasks throw, the exception of the lowest
// such index is rethrown here, after every task has finished.
void RunParallel(size_t nTasks, const std::function<void(size_t)>& task,
                 size_t nThreads = ParallelThreads());
