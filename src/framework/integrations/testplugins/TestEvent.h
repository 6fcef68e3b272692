#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/Delegate.h"
#include "framework/integrations/testplugins/TestPluginsConfigNode.h"

namespace Tarvello::TestPlugins::TestConfig {

/// The outcome binding of one simulated operation.
class TestEvent {
 public:
  using Action = std::function<void()>;
  Action SuccessAction;
  Action FailAction;
  Action CancelAction;

  void PerformAction(ActionResult result) const;
  void PerformAction(ActionResultExtended result) const;
};

}  // namespace Tarvello::TestPlugins::TestConfig

namespace Tarvello::TestPlugins::Utilities {

/// Reports simulated outcomes after a random delay of real time, on the main thread and never
/// inside the call that asked for them.
class Utils {
 public:
  /// Runs `action` once after a delay drawn from [delayLowerLimit, delayUpperLimit] seconds of
  /// real time.
  static void InvokeAfterRealtimeRandom(std::function<void()> action, float delayLowerLimit,
                                        float delayUpperLimit);
  /// Cancels every scheduled action that has not run yet.
  static void CancelAllPendingActions();
  static std::size_t PendingCount() { return actions.size(); }

 private:
  struct Pending {
    std::uint64_t id;
    Base::Delegate<void()> wrapper;
  };
  static inline std::vector<Pending> actions;
  static inline std::uint64_t nextId = 1;
};

}  // namespace Tarvello::TestPlugins::Utilities
