#pragma once

#include <functional>
#include <vector>

#include "base/Lifetime.h"
#include "base/Routine.h"
#include "base/Signal.h"
#include "framework/kernel/CoreService.h"

namespace Base {
template <typename T>
class TypeBuilder;
}

namespace Simmerak::Modules {

/// The game's view of network access. It checks once when it starts (and reports its start only
/// after that check, so the game modules see its result), again every 10 seconds while access is
/// there and every second while it is not, and on request. No request is sent: the answer is
/// whether the platform can reach any network.
class InternetAccessService : public Tarvello::AsyncCoreService {
 public:
  static constexpr float SECONDS_INTERVAL_BETWEEN_CHECK = 10.0f;
  static constexpr float SecondsIntervalWhileOffline = 1.0f;
  static void Describe(Base::TypeBuilder<InternetAccessService> type);

  /// Raised when a check's result differs from the last one.
  Base::Signal<bool> OnInternetAccessStatusChanged;
  /// Raised after every check with its result.
  Base::Signal<bool> OnInternetAccessStatusChecked;

  InternetAccessService();
  ~InternetAccessService() override;

  bool HasAnyInternetAccess() const { return hasAnyInternetAccess; }
  float LastTimeCheckedInternetAccess() const { return lastTimeChecked; }
  bool IsCheckingInternetAccess() const { return static_cast<bool>(internetAccessCheckRoutine); }
  /// `callback` hears the result of the next check that finishes, once; a check starts unless
  /// one is already running.
  void RequestInternetAccessCheck(std::function<void(bool)> callback);

  /// Whether the platform reaches any network: reachable unless the engine's HTTP client has
  /// been cut off.
  static bool IsNetworkReachable();

 protected:
  void OnInitialize(std::function<void(bool)> finished) override;
  void OnDeinitialize(std::function<void()> finished) override;
  std::string ServiceTypeName() const override { return "InternetAccessService"; }

 private:
  Base::Routine Check(bool recorded);
  Base::Routine UpdateRoutine();
  bool ShouldCheckInternetAccess() const;
  void TriggerInternetCheckInternal();
  void OnFirstCheck(bool result);
  static float RealTime();

  std::vector<std::function<void(bool)>> singleInvokeStatusChecked;
  std::function<void(bool)> pendingInitializationCallback;
  Base::RoutineHandle updateRoutineEnumerator;
  Base::RoutineHandle internetAccessCheckRoutine;
  Base::RoutineHandle initialCheck;
  float lastTimeChecked = 0;
  bool hasAnyInternetAccess = false;
  Base::Lifetime lifetime;  // last
};

}  // namespace Simmerak::Modules
