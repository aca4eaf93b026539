#include "server/loginguard.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <semaphore>
#include <string>
#include <thread>
#include <vector>

namespace velkor_server {
namespace {

using std::chrono::milliseconds;

TEST(LoginGuardTest, EachRefusalDoublesTheWaitUpToItsCapAndAnAcceptanceForgetsIt) {
  CLoginGuard guard(milliseconds(1));
  EXPECT_EQ(guard.GetDelay("10.0.0.1").nRefused, 0);
  std::vector<long> delays;
  for (int i = 0; i < 9; ++i) {
    std::optional<CLoginGuard::CTurn> turn = guard.WaitForTurn("10.0.0.1", {});
    ASSERT_TRUE(turn.has_value());
    turn->Report(false);
    delays.push_back(static_cast<long>(guard.GetDelay("10.0.0.1").length.count()));
  }
  EXPECT_EQ(delays, (std::vector<long>{1, 2, 4, 8, 16, 32, 64, 64, 64}));
  EXPECT_EQ(guard.GetDelay("10.0.0.1").nRefused, 9);
  // Other addresses do not wait.
  EXPECT_EQ(guard.GetDelay("10.0.0.2").nRefused, 0);
  guard.WaitForTurn("10.0.0.1", {})->Report(true);
  EXPECT_EQ(guard.GetDelay("10.0.0.1").nRefused, 0);
}

TEST(LoginGuardTest, NoMoreThanItsChecksRunAtOnce) {
  CLoginGuard guard(milliseconds(1));
  // A login given a place that it never takes hands the place on.
  guard.JoinLine("10.0.0.4");
  std::stop_source stop;
  std::optional<CLoginGuard::CTurn> first = guard.WaitForTurn("10.0.0.1", stop.get_token());
  std::optional<CLoginGuard::CTurn> second = guard.WaitForTurn("10.0.0.2", stop.get_token());
  ASSERT_TRUE(first.has_value() && second.has_value());
  static_assert(CLoginGuard::kConcurrentChecks == 2);
  // A third check would wait for a place: a stop ends the wait with none.
  stop.request_stop();
  EXPECT_FALSE(guard.WaitForTurn("10.0.0.3", stop.get_token()).has_value());
  second.reset();
  EXPECT_TRUE(guard.WaitForTurn("10.0.0.3", stop.get_token()).has_value());
}

// Stands in for the password check: each check blocks until the test lets
// one finish.
class CFakeHash {
 public:
  void Run(const std::string& strAddress) {
    {
      const std::lock_guard lock(m_mutex);
      m_started.push_back(strAddress);
    }
    m_changed.notify_all();
    m_finish.acquire();
  }
  void FinishOne() { m_finish.release(); }
  // The addresses whose checks started, in order, once there are n.
  std::vector<std::string> WaitForStarted(size_t n) {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this, n] { return m_started.size() >= n; });
    return m_started;
  }

 private:
  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::vector<std::string> m_started;
  std::counting_semaphore<> m_finish{0};
};

TEST(LoginGuardTest, AnAddressWithoutRefusalsGoesFirstAndEqualOnesInArrivalOrder) {
  CLoginGuard guard(std::chrono::hours(1));
  for (const char* pszGuesser : {"10.0.0.1", "10.0.0.2", "10.0.0.3"}) {
    guard.JoinLine(pszGuesser).Wait({})->Report(false);
  }
  CFakeHash hash;
  std::vector<std::jthread> checks;
  const auto check = [&](const std::string& strAddress) {
    checks.emplace_back([&hash, strAddress, ticket = guard.JoinLine(strAddress)]() mutable {
      std::optional<CLoginGuard::CTurn> turn = ticket.Wait({});
      hash.Run(strAddress);
      turn->Report(false);
    });
  };
  check("192.0.2.1");
  check("192.0.2.2");
  ASSERT_EQ(hash.WaitForStarted(2).size(), 2u);
  // In line behind the two running checks: two guessers, a fresh address,
  // the third guesser.
  for (const char* pszAddress : {"10.0.0.2", "10.0.0.1", "198.51.100.7", "10.0.0.3"}) {
    check(pszAddress);
  }
  const std::vector<std::string> next = {"198.51.100.7", "10.0.0.2", "10.0.0.1", "10.0.0.3"};
  for (size_t i = 0; i < next.size(); ++i) {
    hash.FinishOne();
    EXPECT_EQ(hash.WaitForStarted(3 + i).at(2 + i), next[i]);
  }
  hash.FinishOne();
  hash.FinishOne();
}

}  // namespace
}  // namespace velkor_server
