/*
 * Carries out simulated outcomes: TestEvent picks the action for a result, and Utils delays
 * actions by a random time through the engine's behaviour host. Scheduled actions are listed in a
 * static vector until they run or are cancelled. That list has no lock, so it belongs to one
 * thread.
 */
#include "framework/integrations/testplugins/TestEvent.h"

#include <algorithm>

#include "base/Lifetime.h"
#include "base/Random.h"
#include "base/reflection/Enum.h"
#include "framework/engine/IEngineBehaviourHostService.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"

namespace Tarvello::TestPlugins::TestConfig {

namespace {

// An unbound action is allowed and gives only a warning.
void Run(const TestEvent::Action& action, const char* undefined) {
  if (action)
    action();
  else
    Log::Warning(undefined);
}

}  // namespace

// A result other than Success or Fail is logged and runs nothing.
void TestEvent::PerformAction(ActionResult result) const {
  Log::Info("PerformAction " + Base::Enum<ActionResult>::Name(result));
  if (result == ActionResult::Success) Run(SuccessAction, "Undefined succes action");
  if (result == ActionResult::Fail) Run(FailAction, "Undefined fail action");
}

void TestEvent::PerformAction(ActionResultExtended result) const {
  Log::Info("PerformAction " + Base::Enum<ActionResultExtended>::Name(result));
  if (result == ActionResultExtended::Success) Run(SuccessAction, "Undefined succes action");
  if (result == ActionResultExtended::Fail) Run(FailAction, "Undefined fail action");
  if (result == ActionResultExtended::Cancel) Run(CancelAction, "Undefined cancel action");
}

}  // namespace Tarvello::TestPlugins::TestConfig

namespace Tarvello::TestPlugins::Utilities {

void Utils::InvokeAfterRealtimeRandom(std::function<void()> action, float delayLowerLimit,
                                      float delayUpperLimit) {
  const std::uint64_t id = nextId++;
  Base::Delegate<void()> wrapper([id, action = std::move(action)] {
    auto found = std::find_if(actions.begin(), actions.end(),
                              [id](const Pending& pending) { return pending.id == id; });
    // Leaves the list before the action runs, so the action can schedule another and PendingCount
    // no longer includes this one.
    if (found != actions.end()) actions.erase(found);
    if (action) action();
  });
  actions.push_back({id, wrapper});
  const float delay = Base::Random::Default().Range(delayLowerLimit, delayUpperLimit);
  if (auto* host = Core::EngineBehaviourHost())
    host->InvokeAfterRealtime(wrapper, delay, Base::LifetimeToken::Forever());
}

void Utils::CancelAllPendingActions() {
  // Without a host nothing can be cancelled, so the list is left as it is.
  auto* host = Core::EngineBehaviourHost();
  if (!host) return;
  for (const Pending& pending : actions) {
    Log::Error("CANCELING pending simulated outcome " + std::to_string(pending.id));
    // Cancels with the same delegate that was scheduled, which is why each entry keeps its
    // wrapper.
    host->CancelInvokeAfter(pending.wrapper);
  }
  actions.clear();
}

}  // namespace Tarvello::TestPlugins::Utilities
