/*
 * Tests how session hook subscriptions begin and end: by scope, by move, by reset from inside a
 * notification, and after the hook itself is destroyed.
 */
#include "client/sessionhook.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "core/platform/object.h"

namespace velkor {
namespace {

TEST(SessionHookTest, ASubscriptionEndsWithItsObject) {
  CSessionHook hook;
  const CObject model;
  std::vector<const CObject*> told;
  int nReplaced = 0;
  {
    const CSessionHook::CSubscription subscription = hook.Subscribe(
        [&](const CObject* pModel) { told.push_back(pModel); }, [&] { ++nReplaced; });
    hook.NotifyModelDeleting(&model);
    hook.NotifyDataReplacing();
  }
  // The subscription ended with its scope, so neither of these notifications counts, and each
  // record holds one call.
  hook.NotifyModelDeleting(&model);
  hook.NotifyDataReplacing();
  EXPECT_EQ(told, std::vector<const CObject*>{&model});
  EXPECT_EQ(nReplaced, 1);
}

TEST(SessionHookTest, AMovedSubscriptionKeepsListening) {
  CSessionHook hook;
  int nTold = 0;
  CSessionHook::CSubscription kept;
  {
    CSessionHook::CSubscription first = hook.Subscribe([&](const CObject*) { ++nTold; });
    // The moved-from first is destroyed at the brace without ending the subscription that kept now
    // holds.
    kept = std::move(first);
  }
  hook.NotifyModelDeleting(nullptr);
  kept.Reset();
  hook.NotifyModelDeleting(nullptr);
  EXPECT_EQ(nTold, 1);
}

TEST(SessionHookTest, ListenersMayEndSubscriptionsWhileTheyAreTold) {
  CSessionHook hook;
  std::vector<int> calls;
  std::optional<CSessionHook::CSubscription> first;
  std::optional<CSessionHook::CSubscription> second;
  std::optional<CSessionHook::CSubscription> third;
  first = hook.Subscribe([&](const CObject*) {
    calls.push_back(1);
    first.reset();   // itself
    second.reset();  // one not told yet
  });
  second = hook.Subscribe([&](const CObject*) { calls.push_back(2); });
  third = hook.Subscribe([&](const CObject*) { calls.push_back(3); });
  // Trace: the first listener runs and ends itself and the second, so the second is skipped and
  // the third runs. The next notification reaches only the third, which gives 1, 3, 3.
  hook.NotifyModelDeleting(nullptr);
  hook.NotifyModelDeleting(nullptr);
  EXPECT_EQ(calls, (std::vector<int>{1, 3, 3}));
}

TEST(SessionHookTest, ASubscriptionMayOutliveItsHook) {
  auto pHook = std::make_unique<CSessionHook>();
  CSessionHook::CSubscription subscription = pHook->Subscribe({}, [] {});
  // The listener table dies with the hook, so Reset finds it gone and does nothing.
  pHook.reset();
  subscription.Reset();
}

}  // namespace
}  // namespace velkor
