#include "server/loginguard.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace velkor_server
