#pragma once

#include <string>
#include <vector>

#include "base/Handle.h"
#include "framework/activity/ActivitySeams.h"
#include "framework/activity/IActivityService.h"
#include "framework/kernel/Semaphore.h"

namespace Base {
template <typename T>
class TypeBuilder;
}

namespace Tarvello {

/// The "activityConfig" configuration node.
struct ActivityConfig {
  static void Describe(Base::TypeBuilder<ActivityConfig> type);
  static constexpr const char* Key = "activityConfig";
  std::string activityStateKey = "activity";
};

/// Runs the busy mode: the first enter pushes the activity state onto the state machine (waiting
/// for its start-up or the end of a transition when needed) and shows the activity window; the
/// last exit hides the window and leaves the state. Enters that come while the first is still
/// under way get their answer when it finishes; exits before the last get theirs when the last
/// completes. Every problem ends in a callback with false or a log line; nothing is thrown.
/// Main thread only.
class ActivityService : public AsyncCoreService, public IActivityService {
 public:
  static void Describe(Base::TypeBuilder<ActivityService> type);

  explicit ActivityService(ActivityConfig config = {});

  bool IsEntered() const override { return entered.Value() > 0; }
  int EnteredCount() const { return entered.Value(); }
  void Enter(bool withTransition, Callback callback) override;
  void Exit(bool withTransition, Callback callback) override;
  using IActivityService::Enter;
  using IActivityService::Exit;

 protected:
  void OnInitialize(std::function<void(bool)> finished) override;
  void OnDeinitialize(std::function<void()> finished) override;
  std::string ServiceTypeName() const override { return "Tarvello.ActivityService"; }

 private:
  void EnterActivityState();
  void OnActiveStateChanged(IActivityState& state, const std::string& previous);
  void OnStartSucceeded();
  void OnActivityStateActive(IActivityState& state);
  void OnActivityStateExited();
  void ShowWindow(bool withTransition, std::function<void()> shown,
                  std::function<void()> cancelled);
  void HideWindow(bool withTransition, std::function<void()> hidden,
                  std::function<void()> cancelled);
  void HideAndLeave(bool withTransition);
  void FinishEntering(bool result);
  void CompleteExits(bool result);
  void OnTouchesDisabled() { Enter(); }
  void OnTouchesEnabled() { Exit(); }
  void OnCoreWillDeinitialize() { coreDeinitializing = true; }
  /// `action` run later only while the service lives.
  std::function<void()> Guarded(std::function<void()> action);

  ActivityConfig config;
  Base::Handle<IActivityState> activityState;
  std::vector<Callback> enterCallbacks;
  bool enterWithTransition = true;
  std::vector<Callback> exitCallbacks;
  bool isAwaitingStateTransition = false;
  bool isAwaitingStateMachineStartup = false;
  bool isAwaitingStateTransitionDuringExit = false;
  bool lastExitStateWithTransition = true;
  bool wasActivityStateAborted = false;
  Semaphore entered;
  bool isEntering = false;
  bool coreDeinitializing = false;
  Base::Lifetime listeners;  // what Initialize subscribed; restarted by Deinitialize
  Base::Lifetime lifetime;   // last member, so it ends first
};

}  // namespace Tarvello
