#pragma once

#include <string>

#include "base/Handle.h"
#include "base/Routine.h"

namespace Tarvello::UI {

class Window;

/// Asks a window to show and lets a routine wait (`co_await`) until it is visible, or until its
/// show is over without it (refused, cancelled out, the window gone). A window that does not
/// exist ends the wait at once.
class WaitForWindowShow : public Base::WaitObject {
 public:
  explicit WaitForWindowShow(Window* window);
  /// The window looked up by key in the window service.
  explicit WaitForWindowShow(const std::string& windowKey);
  bool KeepWaiting() override;

 private:
  Base::Handle<Window> window;
};

/// The mirror of `WaitForWindowShow`: asks the window to hide and waits until it has.
class WaitForWindowHide : public Base::WaitObject {
 public:
  explicit WaitForWindowHide(Window* window);
  explicit WaitForWindowHide(const std::string& windowKey);
  bool KeepWaiting() override;

 private:
  Base::Handle<Window> window;
};

}  // namespace Tarvello::UI
