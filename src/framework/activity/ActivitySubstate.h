#pragma once

#include <functional>
#include <string>

#include "framework/states/SubState.h"

namespace Tarvello {

/// The sub-state that stands for the activity mode on the state machine (configured under the
/// activity state key as "Tarvello.ActivitySubstate"). Its static calls ask the activity service
/// to enter and exit; while it is on top of the stack it swallows back requests.
class ActivitySubstate : public States::SubState {
 public:
  using Action = std::function<void()>;

  /// Calls `onSuccess` or `onFailure` with the service's answer; without an activity service,
  /// `onFailure`.
  static void Enter(bool withTransition = true, Action onSuccess = {}, Action onFailure = {});
  static void Exit(bool withTransition = true, Action onSuccess = {}, Action onFailure = {});

  static void OnBecameActive(const std::string& previousState);
  /// Always swallowed: true.
  static bool OnBackRequest();

  bool IsActivityState() const override { return true; }
  void BecameActive(States::State* previousActiveState) override;
  void ProcessBackRequest() override;
};

}  // namespace Tarvello
