/*
 * Runs submitted tasks on worker threads that take them in order from a queue shared under one
 * mutex, waking on a condition variable. The destructor sets a stop flag, drops the queued tasks
 * and joins the workers.
 */
#include "core/platform/threadpool.h"

#include <system_error>
#include <utility>

CThreadPool::CThreadPool(size_t nThreads) {
  try {
    for (size_t t = 0; t < nThreads; ++t) {
      // If a thread cannot start, the loop stops there and the pool keeps the threads already
      // running.
      m_threads.emplace_back(&CThreadPool::Work, this);
    }
  } catch (const std::system_error&) {
    // Fewer threads than asked for; with none, tasks run when submitted.
  }
}

CThreadPool::~CThreadPool() {
  {
    const std::lock_guard lock(m_mutex);
    m_bStopping = true;
    m_tasks.clear();
  }
  m_wake.notify_all();
  for (std::thread& thread : m_threads) {
    thread.join();
  }
}

std::future<void> CThreadPool::Submit(std::function<void()> task) {
  std::packaged_task<void()> packaged(std::move(task));
  std::future<void> done = packaged.get_future();
  if (m_threads.empty()) {
    packaged();
    return done;
  }
  {
    const std::lock_guard lock(m_mutex);
    m_tasks.push_back(std::move(packaged));
  }
  m_wake.notify_one();
  return done;
}

void CThreadPool::Work() {
  for (;;) {
    std::packaged_task<void()> task;
    {
      std::unique_lock lock(m_mutex);
      m_wake.wait(lock, [this] { return m_bStopping || !m_tasks.empty(); });
      // Stopping wins over queued tasks, so workers leave without draining the queue.
      if (m_bStopping) {
        return;
      }
      task = std::move(m_tasks.front());
      m_tasks.pop_front();
    }
    task();
  }
}
