/*
 * Limits how many password checks run at once and makes addresses with recent refusals wait, with
 * all shared state kept under m_mutex. WaitForTurn first sleeps until the address's waitEnd, and
 * JoinLine then adds a numbered entry to m_line. GivePlaces marks entries as given while
 * m_nChecking has room. TakePlace turns a given entry into a CTurn. That turn's Report feeds
 * Record, and its destructor returns the place through Release; a ticket dropped without taking
 * its place returns it through LeaveLine.
 */
#include "server/loginguard.h"

#include <algorithm>
#include <utility>

namespace velkor_server {

// The moved-from turn is left with a null guard, so only one of the two releases the place.
CLoginGuard::CTurn::CTurn(CTurn&& other) noexcept
    : m_pGuard(std::exchange(other.m_pGuard, nullptr)),
      m_strAddress(std::move(other.m_strAddress)) {}

CLoginGuard::CTurn::~CTurn() {
  if (m_pGuard != nullptr) {
    m_pGuard->Release();
  }
}

// Needs a turn that still holds its guard; a moved-from turn has a null one.
void CLoginGuard::CTurn::Report(bool bAccepted) {
  m_pGuard->Record(m_strAddress, bAccepted);
}

CLoginGuard::CTicket::CTicket(CTicket&& other) noexcept
    : m_pGuard(std::exchange(other.m_pGuard, nullptr)), m_nNumber(other.m_nNumber) {}

CLoginGuard::CTicket::~CTicket() {
  if (m_pGuard != nullptr) {
    m_pGuard->LeaveLine(m_nNumber);
  }
}

// Once TakePlace yields a turn, the place belongs to that turn and the line entry is gone, so the
// ticket drops its guard to keep its destructor from calling LeaveLine. After a stop the ticket
// keeps its guard, and destroying it leaves the line.
std::optional<CLoginGuard::CTurn> CLoginGuard::CTicket::Wait(std::stop_token stop) {
  // A ticket that has already handed over its turn, or was moved from, has nothing to wait for.
  if (m_pGuard == nullptr) {
    return std::nullopt;
  }
  std::optional<CTurn> turn = m_pGuard->TakePlace(m_nNumber, std::move(stop));
  if (turn.has_value()) {
    m_pGuard = nullptr;
  }
  return turn;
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
    // Copied because the wait releases the lock, and Record may erase or change the entry
    // meanwhile.
    const Clock::time_point waitEnd = found->second.waitEnd;
    // The predicate never holds, so a notification does not end this wait; only waitEnd or a stop
    // does. The loop then looks the address up again and waits on if a refusal recorded meanwhile
    // moved waitEnd later.
    m_changed.wait_until(lock, stop, waitEnd, [] { return false; });
    if (stop.stop_requested()) {
      return std::nullopt;
    }
  }
  // JoinLine takes the mutex itself, and a std::mutex cannot be locked twice by one thread.
  lock.unlock();
  CTicket ticket = JoinLine(strAddress);
  return ticket.Wait(std::move(stop));
}

CLoginGuard::CTicket CLoginGuard::JoinLine(const std::string& strAddress) {
  const std::lock_guard lock(m_mutex);
  const uint64_t nNumber = m_nNextNumber++;
  // try_emplace builds the Waiting in place, since its condition variable cannot be moved.
  m_line.try_emplace(nNumber).first->second.strAddress = strAddress;
  GivePlaces();
  return CTicket(this, nNumber);
}

std::optional<CLoginGuard::CTurn> CLoginGuard::TakePlace(uint64_t nNumber, std::stop_token stop) {
  std::unique_lock lock(m_mutex);
  const auto found = m_line.find(nNumber);
  Waiting& waiting = found->second;
  // Yields false only when a stop comes before bGiven is set; the entry then stays until the
  // ticket's LeaveLine.
  if (!waiting.given.wait(lock, std::move(stop), [&waiting] { return waiting.bGiven; })) {
    return std::nullopt;
  }
  // The place already counted in m_nChecking passes to the turn, and the turn's destructor
  // releases it.
  CTurn turn(this, std::move(waiting.strAddress));
  m_line.erase(found);
  return turn;
}

void CLoginGuard::LeaveLine(uint64_t nNumber) {
  const std::lock_guard lock(m_mutex);
  const auto found = m_line.find(nNumber);
  // A place that was given but never taken is still counted, so it is returned and handed on.
  const bool bGiven = found->second.bGiven;
  m_line.erase(found);
  if (bGiven) {
    --m_nChecking;
    GivePlaces();
  }
}

void CLoginGuard::GivePlaces() {
  const Clock::time_point now = Clock::now();
  // Each pass gives one place; the loop ends when kConcurrentChecks places are taken or no entry
  // waits ungiven.
  while (m_nChecking < kConcurrentChecks) {
    // The first in line from an address without refusals, else the first.
    auto next = m_line.end();
    for (auto it = m_line.begin(); it != m_line.end(); ++it) {
      if (it->second.bGiven) {
        continue;
      }
      if (!HasRefusals(it->second.strAddress, now)) {
        next = it;
        break;
      }
      // The first entry from a refused address is kept as the fallback while the search goes on.
      if (next == m_line.end()) {
        next = it;
      }
    }
    if (next == m_line.end()) {
      return;
    }
    next->second.bGiven = true;
    ++m_nChecking;
    next->second.given.notify_one();
  }
}

bool CLoginGuard::HasRefusals(const std::string& strAddress, Clock::time_point now) const {
  const auto found = m_refusals.find(strAddress);
  return found != m_refusals.end() && !IsForgotten(found->second, now);
}

void CLoginGuard::Release() {
  const std::lock_guard lock(m_mutex);
  --m_nChecking;
  GivePlaces();
}

void CLoginGuard::Record(const std::string& strAddress, bool bAccepted) {
  {
    const std::lock_guard lock(m_mutex);
    const Clock::time_point now = Clock::now();
    Forget(now);
    if (bAccepted) {
      m_refusals.erase(strAddress);
    } else {
      // Only a new address evicts an entry, and the one whose wait ends earliest goes.
      if (!m_refusals.contains(strAddress) && m_refusals.size() >= kMaxAddresses) {
        m_refusals.erase(std::min_element(
            m_refusals.begin(), m_refusals.end(),
            [](const auto& a, const auto& b) { return a.second.waitEnd < b.second.waitEnd; }));
      }
      Refusals& refusals = m_refusals[strAddress];
      ++refusals.nRefused;
      // With a first delay of 1 ms, refusals give 1, 2, 4 … 64 ms, then stay at 64, because
      // MaxDelay is 64 times the first delay.
      refusals.delay =
          refusals.nRefused == 1 ? m_firstDelay : std::min(2 * refusals.delay, MaxDelay());
      refusals.waitEnd = now + refusals.delay;
    }
  }
  // Notified after the lock is released, so each woken waiter can take the mutex at once.
  m_changed.notify_all();
}

void CLoginGuard::Forget(Clock::time_point now) {
  std::erase_if(m_refusals, [&](const auto& entry) { return IsForgotten(entry.second, now); });
}

}  // namespace velkor_server
