#pragma once

#include <atomic>

// A flag that one thread sets to ask a run on another thread to stop; the run
// tests it without waiting.
class CCancelEvent {
 public:
  CCancelEvent() = default;
  CCancelEvent(const CCancelEvent&) = delete;
  CCancelEvent& operator=(const CCancelEvent&) = delete;

  void Set() { m_bSet.store(true, std::memory_order_release); }
  void Reset() { m_bSet.store(false, std::memory_order_release); }
  bool IsSet() const { return m_bSet.load(std::memory_order_acquire); }

 private:
  std::atomic<bool> m_bSet{false};
};
