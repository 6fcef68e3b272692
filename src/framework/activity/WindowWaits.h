#pragma once

#include <functional>
#include <string_view>

#include "base/Handle.h"
#include "base/Routine.h"

namespace Tarvello {

/// A window of the window service as the routine waits see it.
class IWaitableWindow : public Base::Trackable {
 public:
  virtual void RequestShow() = 0;
  virtual void RequestHide() = 0;
  virtual bool IsVisible() const = 0;
  virtual bool IsShowing() const = 0;
  virtual bool IsQueuedToShow() const = 0;
  virtual bool IsHidden() const = 0;
  virtual bool IsHiding() const = 0;
  virtual bool IsQueuedToHide() const = 0;
};

/// How the waits find a window by key; the window service installs it.
class WindowLookup {
 public:
  using Find = std::function<IWaitableWindow*(std::string_view key)>;
  static void Set(Find find) { lookup = std::move(find); }
  static IWaitableWindow* Get(std::string_view key) { return lookup ? lookup(key) : nullptr; }

 private:
  static inline Find lookup;
};

/// Asks a window to show and waits while it is not visible and is showing or queued to show.
/// A window that does not exist, or goes away, ends the wait.
class WaitForWindowShow : public Base::WaitObject {
 public:
  explicit WaitForWindowShow(IWaitableWindow* window);
  explicit WaitForWindowShow(std::string_view windowKey)
      : WaitForWindowShow(WindowLookup::Get(windowKey)) {}
  bool KeepWaiting() override;

 private:
  Base::Handle<IWaitableWindow> window;
};

/// Asks a window to hide and waits while it is not hidden and is hiding or queued to hide.
class WaitForWindowHide : public Base::WaitObject {
 public:
  explicit WaitForWindowHide(IWaitableWindow* window);
  explicit WaitForWindowHide(std::string_view windowKey)
      : WaitForWindowHide(WindowLookup::Get(windowKey)) {}
  bool KeepWaiting() override;

 private:
  Base::Handle<IWaitableWindow> window;
};

}  // namespace Tarvello
