#pragma once

#include <functional>
#include <string>

#include "framework/states/SubState.h"

namespace Tarvello {

/// The sub-state that stands for the activity mode on the state machine: the activity service
/// pushes it over the current state while the player must wait. It stays on top of the stack
/// and swallows back requests while it is active. Its static calls ask the activity service to
/// enter and exit.
class ActivitySubstate : public States::SubState {
 public:
  using Action = std::function<void()>;

  /// Calls `onSuccess` or `onFailure` with the service's answer; without an activity service,
  /// `onFailure`.
  static void Enter(bool withTransition = true, Action onSuccess = {}, Action onFailure = {});
  static void Exit(bool withTransition = true, Action onSuccess = {}, Action onFailure = {});

  bool IsActivityState() const override { return true; }
  void BecameActive(States::State* previousActiveState) override;
  /// Swallowed: nothing goes back while the player waits.
  void ProcessBackRequest() override;
};

}  // namespace Tarvello
