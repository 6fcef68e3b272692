#pragma once

#include <functional>
#include <string>

namespace Tarvello {

/// The sub-state that stands for the activity mode on the state machine. It asks the activity
/// service to enter and exit, and while it is active it swallows back requests. The state
/// machine calls `OnBecameActive` and `OnBackRequest` from the state it registers under the
/// activity state key.
class ActivitySubstate {
 public:
  using Action = std::function<void()>;

  /// Calls `onSuccess` or `onFailure` with the service's answer; without an activity service,
  /// `onFailure`.
  static void Enter(bool withTransition = true, Action onSuccess = {}, Action onFailure = {});
  static void Exit(bool withTransition = true, Action onSuccess = {}, Action onFailure = {});

  static void OnBecameActive(const std::string& previousState);
  /// Always swallowed: true.
  static bool OnBackRequest();
};

}  // namespace Tarvello
