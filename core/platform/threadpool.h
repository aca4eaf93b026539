#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

// Threads that run the tasks submitted to them in the order of submission.
// Destroying the pool drops the tasks that have not started (their futures
// report a broken promise) and waits for the running ones.
class CThreadPool {
 public:
  // With no threads, Submit runs each task at once on the calling thread.
  explicit CThreadPool(size_t nThreads);
  CThreadPool(const CThreadPool&) = delete;
  CThreadPool& operator=(const CThreadPool&) = delete;
  ~CThreadPool();

  // The future reports the task's end, or rethrows what it threw.
  std::future<void> Submit(std::function<void()> task);

 private:
  void Work();

  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::deque<std::packaged_task<void()>> m_tasks;
  bool m_bStopping = false;
  std::vector<std::thread> m_threads;
};
