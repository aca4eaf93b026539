#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>

namespace velkor_server {

// Keeps guessers of passwords from taking the server's processors, which
// spend most of a second on each check: at most kConcurrentChecks logins
// are checked at once, and after a refused login the next one from the same
// address waits first, twice as long after each further refusal up to
// kMaxDelayFactor times the first delay. An address is forgotten once it
// logs in, or once as long as the longest delay has passed after its wait.
//
// Logins waiting for a place form a line: a free place goes to the first in
// line from an address without refused logins, and only when there is none
// to the first in line. So while every guessing address has been refused, a
// login from another address waits for no more than the checks already
// running.
// One guard serves every connection of a server; safe from any thread.
class CLoginGuard {
 public:
  static constexpr int kConcurrentChecks = 2;
  static constexpr int kMaxDelayFactor = 64;
  // Addresses remembered at most; beyond, the one whose wait ends first goes.
  static constexpr size_t kMaxAddresses = 10000;

  using Clock = std::chrono::steady_clock;

  // The wait after an address's last refused login before its next login
  // is checked.
  struct Delay {
    std::chrono::milliseconds length{0};
    int nRefused = 0;  // its refused logins in a row
  };

  // One login being checked: holds one of the places until it is destroyed.
  class CTurn {
   public:
    CTurn(CTurn&& other) noexcept;
    CTurn(const CTurn&) = delete;
    CTurn& operator=(const CTurn&) = delete;
    CTurn& operator=(CTurn&&) = delete;
    ~CTurn();

    // The check's answer: a refusal lengthens the address's wait, an
    // acceptance forgets the address.
    void Report(bool bAccepted);

   private:
    friend class CLoginGuard;
    CTurn(CLoginGuard* pGuard, std::string strAddress)
        : m_pGuard(pGuard), m_strAddress(std::move(strAddress)) {}

    CLoginGuard* m_pGuard;
    std::string m_strAddress;
  };

  // A login's place in the line; it leaves the line when destroyed.
  class CTicket {
   public:
    CTicket(CTicket&& other) noexcept;
    CTicket(const CTicket&) = delete;
    CTicket& operator=(const CTicket&) = delete;
    CTicket& operator=(CTicket&&) = delete;
    ~CTicket();

    // Waits until a place is given to this login; nothing when a stop is
    // requested first (the login stays in line).
    std::optional<CTurn> Wait(std::stop_token stop);

   private:
    friend class CLoginGuard;
    CTicket(CLoginGuard* pGuard, uint64_t nNumber) : m_pGuard(pGuard), m_nNumber(nNumber) {}

    CLoginGuard* m_pGuard;
    uint64_t m_nNumber;
  };

  explicit CLoginGuard(std::chrono::milliseconds firstDelay) : m_firstDelay(firstDelay) {}
  CLoginGuard(const CLoginGuard&) = delete;
  CLoginGuard& operator=(const CLoginGuard&) = delete;

  Delay GetDelay(const std::string& strAddress) const;
  // Waits out the address's delay, then for a free place; nothing when a
  // stop is requested first.
  std::optional<CTurn> WaitForTurn(const std::string& strAddress, std::stop_token stop);
  // Puts a login at the end of the line without waiting out any delay; it
  // is given a place at once when one is free and nobody is in line.
  CTicket JoinLine(const std::string& strAddress);

 private:
  struct Refusals {
    int nRefused = 0;
    std::chrono::milliseconds delay{0};
    Clock::time_point waitEnd;
  };
  // A login in line, until its ticket takes the place it was given or
  // leaves.
  struct Waiting {
    std::string strAddress;
    bool bGiven = false;
    std::condition_variable_any given;
  };

  std::optional<CTurn> TakePlace(uint64_t nNumber, std::stop_token stop);
  void LeaveLine(uint64_t nNumber);
  // Gives the free places to the logins next in line. Called locked.
  void GivePlaces();
  // Whether the address has refused logins that still count. Called locked.
  bool HasRefusals(const std::string& strAddress, Clock::time_point now) const;
  void Release();
  void Record(const std::string& strAddress, bool bAccepted);
  // Whether the address's refusals are so long past that they no longer count.
  bool IsForgotten(const Refusals& refusals, Clock::time_point now) const {
    return refusals.waitEnd + MaxDelay() <= now;
  }
  // Drops the addresses whose refusals no longer count.
  void Forget(Clock::time_point now);
  std::chrono::milliseconds MaxDelay() const { return m_firstDelay * kMaxDelayFactor; }

  const std::chrono::milliseconds m_firstDelay;
  mutable std::mutex m_mutex;
  // Told of every answer: a refusal may lengthen a wait under way, an
  // acceptance ends it.
  std::condition_variable_any m_changed;
  std::map<std::string, Refusals> m_refusals;
  // By arrival: the numbers grow.
  std::map<uint64_t, Waiting> m_line;
  uint64_t m_nNextNumber = 0;
  int m_nChecking = 0;
};

}  // namespace velkor_server
