#pragma once

#include <functional>

namespace Tarvello {

// What `Core` itself asks of the window and state services. Their implementations derive from
// these roles and list them with `Implements` in their `Describe`, so that the facade finds them
// among the installed services without knowing their types.

/// The window service's part in back requests.
class IWindowsFacadeRole {
 public:
  virtual ~IWindowsFacadeRole() = default;
  /// Gives the back request to the focused window when that window handles back requests;
  /// false when there is no such window.
  virtual bool ProcessFocusedWindowBackRequest() = 0;
  /// Hides the focused window: the back request's last resort, without a state machine.
  virtual void HideFocusedWindow() = 0;
};

/// The state machine's part in start-up, shut-down and back requests.
class IStatesFacadeRole {
 public:
  virtual ~IStatesFacadeRole() = default;
  /// Enters the configured initial state.
  virtual void StartUp() = 0;
  /// Leaves every state; `finished` is called once when done.
  virtual void ShutDown(std::function<void()> finished) = 0;
  virtual void ProcessBackRequest() = 0;
};

}  // namespace Tarvello
