#pragma once

#include <functional>
#include <string>

namespace Tarvello::States {

/// What the state machine needs of the window service: the predefined loading window, hiding
/// the focused window on the back key, and cleaning up canvases when memory is freed. The window
/// service binds its implementation when it initializes and unbinds it when it goes; without
/// one the machine runs without a loading window.
class IStateWindows {
 public:
  virtual ~IStateWindows() = default;
  /// The key of the predefined loading window, or "" when there is none.
  virtual std::string LoadingWindowKey() = 0;
  /// Shows the loading window; `shown` runs once it is fully shown.
  virtual void ShowLoadingWindow(bool withTransition, std::function<void()> shown) = 0;
  virtual void HideLoadingWindow() = 0;
  /// The progress, 0 to 1, of the switch the loading window covers, for its bar.
  virtual void ShowLoadingProgress(float progress) = 0;
  virtual void HideCurrentFocusedWindow() = 0;
  virtual void CleanUpCanvases() = 0;
};

class StateWindows {
 public:
  static void Bind(IStateWindows* windows) { current = windows; }
  static IStateWindows* Current() { return current; }

 private:
  static inline IStateWindows* current = nullptr;
};

}  // namespace Tarvello::States
