#include "server/loginguard.h"

#include <algorithm>
#include <utility>

namespace velkor_server {

CLoginGuard::CTurn::CTurn(CTurn&& other) noexcept
    : m_pGuard(std::exchange(other.m_pGuard, nullptr)),
      m_strAddress(std::move(other.m_strAddress)) {}

CLoginGuard::CTurn::~CTurn() {
  if (m_pGuard != nullptr) {
    m_pGuard->Release();
  }
}

void CLoginGuard::CTurn::Report(bool bAccepted) {
  m_pGuard->Record(m_strAddress, bAccepted);
}

CLoginGuard::Delay CLoginGuard::GetDelay(const std::string& strAddress) const {
  const std::lock_guard lock(m_mutex);
  const auto found = m_refusals.find(strAddress);
  if (found == m_refusals.end() || IsForgotten(found->second, Clock::now())) {
    return {};
  }
  return {found->second.delay, found->second.nRefused};
}

std::optional<CLoginGuard::CTurn> CLoginGuard::WaitForTurn(const std::string& strAddress,
                                                           std::stop_token stop) {
  std::unique_lock lock(m_mutex);
  // Another refusal from the address may lengthen the wait meanwhile.
  for (auto found = m_refusals.find(strAddress);
       found != m_refusals.end() && Clock::now() < found->second.waitEnd;
       found = m_refusals.find(strAddress)) {
    const Clock::time_point waitEnd = found->second.waitEnd;
    m_changed.wait_until(lock, stop, waitEnd, [] { return false; });
    if (stop.stop_requested()) {
      return std::nullopt;
    }
  }
  if (!m_changed.wait(lock, stop, [this] { return m_nChecking < kConcurrentChecks; })) {
    return std::nullopt;
  }
  ++m_nChecking;
  return CTurn(this, strAddress);
}

void CLoginGuard::Release() {
  {
    const std::lock_guard lock(m_mutex);
    --m_nChecking;
  }
  m_changed.notify_all();
}

void CLoginGuard::Record(const std::string& strAddress, bool bAccepted) {
  {
    const std::lock_guard lock(m_mutex);
    const Clock::time_point now = Clock::now();
    Forget(now);
    if (bAccepted) {
      m_refusals.erase(strAddress);
    } else {
      if (!m_refusals.contains(strAddress) && m_refusals.size() >= kMaxAddresses) {
        m_refusals.erase(std::min_element(
            m_refusals.begin(), m_refusals.end(),
            [](const auto& a, const auto& b) { return a.second.waitEnd < b.second.waitEnd; }));
      }
      Refusals& refusals = m_refusals[strAddress];
      ++refusals.nRefused;
      refusals.delay =
          refusals.nRefused == 1 ? m_firstDelay : std::min(2 * refusals.delay, MaxDelay());
      refusals.waitEnd = now + refusals.delay;
    }
  }
  m_changed.notify_all();
}

void CLoginGuard::Forget(Clock::time_point now) {
  std::erase_if(m_refusals, [&](const auto& entry) { return IsForgotten(entry.second, now); });
}

}  // namespace velkor_server
