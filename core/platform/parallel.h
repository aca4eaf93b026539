#pragma once

#include <cstddef>
#include <functional>

// How many threads RunParallel uses at most: the machine's cores.
size_t ParallelThreads();

// Runs task(0) to task(nTasks - 1), each once, on up to nThreads threads,
// the calling one among them, and returns when all have finished. Tasks are
// handed out in index order. When tasks throw, the exception of the lowest
// such index is rethrown here, after every task has finished.
void RunParallel(size_t nTasks, const std::function<void(size_t)>& task,
                 size_t nThreads = ParallelThreads());
