/*
 * Declares the interface through which callers reach windows without naming the class that runs
 * them. Most calls take a window key or a pointer and are answered by the implementing service,
 * while the signals report what happened to windows, focus and history. The template lookups are
 * written here on top of the virtual ones and filter by dynamic type. Two small interfaces at the
 * end let buttons report clicks and let a focused window answer the back key.
 */
#pragma once

#include <string>
#include <vector>

#include "base/Signal.h"
#include "framework/kernel/CoreService.h"

namespace Engine {
class Camera;
}

namespace Tarvello::UI {

// Declarations are enough for the pointers below, but code that instantiates the lookup templates
// needs the full definition of `Window` and of `T` for the `dynamic_cast`.
class Window;
class FocusableWindow;
class StandardWindow;
class WindowsPools;
class IPredefinedWindows;

/// The window service as game code and the other services see it (`Core::UI()`): windows by key
/// or type, showing and hiding them, the focus and history, and the window events.
class IUIService : public virtual ICoreServiceBase {
 public:
  virtual ::Engine::Camera* Camera() const = 0;
  virtual int Layer() const = 0;
  virtual bool IsShrankToSafeArea() const = 0;
  virtual bool IsHistoryInTransition() const = 0;
  virtual bool IsFocusInTransition() const = 0;
  virtual IPredefinedWindows* PredefinedWindows() = 0;
  // `UI::` is needed because the method has the same name as the class it returns.
  virtual UI::WindowsPools* WindowsPools() = 0;

  virtual Base::Signal<Window*>& WindowHidden() = 0;
  virtual Base::Signal<Window*>& WindowShown() = 0;
  virtual Base::Signal<Window*>& WindowDisabled() = 0;
  virtual Base::Signal<Window*>& WindowEnabled() = 0;
  virtual Base::Signal<Window*>& WindowWillShow() = 0;
  virtual Base::Signal<Window*>& WindowWillHide() = 0;
  virtual Base::Signal<FocusableWindow*>& WindowFocused() = 0;
  virtual Base::Signal<FocusableWindow*>& WindowUnfocused() = 0;
  virtual Base::Signal<StandardWindow*, StandardWindow*>& HistoryTransitionWillStart() = 0;
  virtual Base::Signal<StandardWindow*, StandardWindow*>& HistoryTransitionEnded() = 0;
  // Another name for the same signal; not virtual, so an implementation overrides the `History...`
  // pair alone.
  Base::Signal<StandardWindow*, StandardWindow*>& TransitionWillStart() {
    return HistoryTransitionWillStart();
  }
  Base::Signal<StandardWindow*, StandardWindow*>& TransitionEnded() {
    return HistoryTransitionEnded();
  }
  virtual Base::Signal<const std::string&>& ButtonClicked() = 0;

  virtual void RegisterWindow(Window* window) = 0;
  virtual void UnregisterWindow(Window* window) = 0;
  virtual Window* LoadAndRegisterWindow(const std::string& resourcesPath,
                                        const std::string& overrideKey = {}) = 0;
  virtual void UnloadAndUnregisterWindow(Window* window) = 0;
  virtual void UnloadAndUnregisterWindow(const std::string& windowKey) = 0;
  void UnloadRegisteredWindow(Window* window) { UnloadAndUnregisterWindow(window); }
  void UnloadRegisteredWindow(const std::string& key) { UnloadAndUnregisterWindow(key); }
  virtual FocusableWindow* GetCurrentFocusedWindow() const = 0;
  virtual StandardWindow* GetTopHistoryWindow() const = 0;
  virtual std::vector<StandardWindow*> GetWindowsHistory() const = 0;
  virtual Window* HideCurrentFocusedWindow() = 0;
  virtual void DropWindowsFromGroup(const std::string& groupKey) = 0;
  virtual void PushWindowToHistory(const std::string& windowKey) = 0;
  virtual void RemoveWindowFromHistory(StandardWindow* window) = 0;
  virtual Window* GetWindow(const std::string& key) const = 0;
  virtual std::vector<Window*> GetWindows() const = 0;
  // A non-null result says that the key was found, not that the window is visible already.
  virtual Window* ShowWindow(const std::string& key) = 0;
  virtual Window* HideWindow(const std::string& key) = 0;
  virtual void CleanUpCanvases() = 0;
  virtual void LookForNewWindows() = 0;

  /// The first registered window that is a `T`, in key-map order, or null.
  template <typename T>
  T* GetWindow() const {
    // `T` cannot be deduced from an empty argument list, so this picks the virtual `GetWindows()`.
    // `T` may be an interface unrelated to `Window`, such as `ILoadingWindow`.
    for (Window* window : GetWindows())
      if (auto* found = dynamic_cast<T*>(window)) return found;
    return nullptr;
  }
  template <typename T>
  T* GetWindow(const std::string& key) const {
    // An unknown key and a window of another type both give null.
    return dynamic_cast<T*>(GetWindow(key));
  }
  template <typename T>
  std::vector<T*> GetWindows() const {
    std::vector<T*> found;
    for (Window* window : GetWindows())
      if (auto* typed = dynamic_cast<T*>(window)) found.push_back(typed);
    return found;
  }
};

/// Implemented by the window service: buttons with a tracking id report their clicks to it.
class IButtonWasClickedMethodHandler {
 public:
  virtual ~IButtonWasClickedMethodHandler() = default;
  virtual void ButtonWasClicked(const std::string& trackingId) = 0;
};

/// A focused window that takes the back key itself.
class IBackRequestHandler {
 public:
  virtual ~IBackRequestHandler() = default;
  // The request ends here, so an empty body makes the window ignore the key.
  virtual void ProcessBackRequest() = 0;
};

}  // namespace Tarvello::UI
