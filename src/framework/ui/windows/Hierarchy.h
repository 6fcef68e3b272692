#pragma once

#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "base/Handle.h"
#include "base/Lifetime.h"
#include "base/Signal.h"
#include "framework/kernel/Semaphore.h"
#include "framework/ui/windows/CallArgs.h"
#include "framework/ui/windows/CommandWorker.h"

namespace Engine {
class GameObject;
class Canvas;
}  // namespace Engine

namespace Tarvello::UI {

class UIElement;
class Window;
class FocusableWindow;
class StandardWindow;
using IWindow = Window;
using IFocusable = FocusableWindow;
using IHistoryTrigger = StandardWindow;

/// The container of every registered window: keys to windows, the visible windows in render
/// order, the focus queue and the window history (each bottom first), the modal lock, and the
/// command worker that runs queued show and hide requests one at a time. Windows call back into
/// it from their show and hide steps; the window service forwards its events. How windows are
/// placed on screen is left to the derived class.
class Hierarchy {
 public:
  Hierarchy();
  virtual ~Hierarchy();
  Hierarchy(const Hierarchy&) = delete;
  Hierarchy& operator=(const Hierarchy&) = delete;

  bool IsShrankToSafeArea = false;

  Base::Signal<Window*> WindowHidden, WindowShown, WindowDisabled, WindowEnabled, WindowWillShow,
      WindowWillHide;
  Base::Signal<FocusableWindow*> WindowFocused, WindowUnfocused;
  Base::Signal<StandardWindow*, StandardWindow*> HistoryTransitionWillStart, HistoryTransitionEnded;

  // Registry.
  Window* GetWindow(const std::string& key) const;
  std::vector<Window*> GetWindows() const;
  template <typename T>
  T* GetWindow() const {
    for (Window* window : GetWindows())
      if (auto* found = dynamic_cast<T*>(window)) return found;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetWindows() const {
    std::vector<T*> found;
    for (Window* window : GetWindows())
      if (auto* typed = dynamic_cast<T*>(window)) found.push_back(typed);
    return found;
  }
  void AddWindow(Window& window);
  bool IsValidWindowKey(const std::string& key) const;
  void RemoveWindow(const std::string& key);
  void Validate();

  // Lists.
  FocusableWindow* CurrentFocusedWindow() const;
  StandardWindow* TopHistoryWindow() const;
  std::vector<StandardWindow*> WindowsHistory() const;
  std::vector<FocusableWindow*> FocusQueue() const;
  std::vector<Window*> VisibleWindows() const;
  int GetHistoryPosition(const StandardWindow* window) const;
  bool IsLockedByModal() const { return modalWindowsSemaphore.IsLocked(); }
  int ModalLockCount() const { return modalWindowsSemaphore.Value(); }
  bool IsFocusInTransition() const { return focusTransitionSemaphore.IsLocked(); }
  bool IsInTransition() const { return focusTransitionSemaphore.IsLocked(); }
  bool IsHistoryInTransition() const { return historyTransitionsSemaphore.IsLocked(); }

  // Command queue.
  CommandWorker& Worker() { return commandWorker; }
  const CommandWorker& Worker() const { return commandWorker; }
  bool HasTasksForElement(const UIElement* element) const;
  bool HasQueuedShow(const UIElement* element) const;
  bool HasQueuedHide(const UIElement* element) const;
  void CreateShowRequest(UIElement& element, ShowArgsPtr args);
  void CreateHideRequest(UIElement& element, HideArgsPtr args);
  void CancelShowRequest(UIElement& element);
  void CancelHideRequest(UIElement& element);
  void LockCommandWorker() { commandWorker.Lock(); }
  void UnlockCommandWorker();
  /// Keeps the command worker locked until `args` is answered, with success or failure.
  void LockCommandWorkerUntilAnswered(UICallArgs& args);
  /// Runs the next queued request when the worker is free, and shades the backdrops of the
  /// visible windows; called each frame.
  void Tick() {
    commandWorker.Pump();
    ShadeBackdrops();
  }
  /// Lets the visible windows dim the screen once between them: each window's backdrop is drawn
  /// at the share that the dimming windows above it, as far as they have faded in, leave to it.
  void ShadeBackdrops();
  Base::LifetimeToken LifeToken() const { return lifetime.GetToken(); }

  // Render order and focus.
  void UpdateRenderQueue(Window& window);
  void Focus(FocusableWindow& window);
  void Unfocus(FocusableWindow& window);
  void FocusWindow(FocusableWindow& window);
  void UnfocusWindow(FocusableWindow& window);
  /// Hides the focused window; returns the window that will be focused next.
  Window* HideCurrentFocusedWindow();

  // Notifications from the windows.
  void NotifyWindowWillShow(Window& window);
  void NotifyWindowWillHide(Window& window);
  void ShowOrHideEnded(Window& window);
  void WindowWasShown(Window& window) { WindowShown(&window); }
  void WindowWasEnabled(Window& window) { WindowEnabled(&window); }
  void WindowWasDisabled(Window& window) { WindowDisabled(&window); }

  // Modal lock.
  void Lock();
  void Unlock();

  // History.
  int AddWindowToHistory(StandardWindow& window);
  void RegisterHistoryTriggerShow(StandardWindow& window, Action continueTransition,
                                  Action failAction);
  void HistoryTriggerHide(StandardWindow& window, const HideCallArgs& args);
  void HideTransitionFinished(StandardWindow& window);
  void ShowTransitionFinished(StandardWindow& window, const ShowCallArgs& args);
  void RebuildWindowHistory(StandardWindow& window);
  void RemoveWindowFromHistory(StandardWindow& window);

  // Drops.
  void DropWindow(Window* window, Action callback = {});
  void DropWindowsFromGroup(const std::string& groupKey);

  /// Where windows are made before they are assigned.
  virtual ::Engine::GameObject* Root() const = 0;
  virtual void AssignWindow(Window& window) = 0;
  virtual void SortWindow(Window& window, int index) = 0;
  virtual void WindowWasHidden(Window& window);
  virtual void RemoveWindowInternal(Window&) {}
  /// The safe-area paddings of a canvas by name ("" for the main one): (left, right) and
  /// (top, bottom), in canvas units.
  virtual void CanvasPaddings(const std::string& canvas, glm::vec2& horizontal,
                              glm::vec2& vertical) const;

 protected:
  /// Runs the command worker once a frame from a component on `object`.
  void DriveWorkerFrom(::Engine::GameObject& object);

  std::vector<Base::Handle<Window>> visibleWindows;

 private:
  void OnModalLock();
  void OnModalUnlock();
  void OnWindowKeyChanged(const std::string& oldKey, const std::string& newKey);
  void InternalDrop(Window& window);
  /// Which step of a window ends a history transition: its show, or its hide.
  enum class HistoryStep { Show, Hide };
  /// One history transition in progress, to be ended once, by `endedBy`'s show or hide.
  struct OpenHistoryTransition {
    Base::Handle<StandardWindow> endedBy;
    HistoryStep step;
  };
  void StartHistoryTransition(StandardWindow* from, StandardWindow* to, StandardWindow& endedBy,
                              HistoryStep step);
  /// Ends the transition that `endedBy`'s `step` was awaited for; nothing when it has none.
  void EndHistoryTransition(StandardWindow* from, StandardWindow* to, StandardWindow& endedBy,
                            HistoryStep step);
  void ReleaseHistoryTransition(StandardWindow* from, StandardWindow* to);
  /// Ends every transition left to `window`, or with null to windows that are gone: nothing
  /// else would end them.
  void EndHistoryTransitionsOf(const StandardWindow* window);

  std::vector<Base::Handle<FocusableWindow>> focusStack;
  std::vector<Base::Handle<StandardWindow>> history;
  std::vector<OpenHistoryTransition> openHistoryTransitions;
  std::vector<std::pair<std::string, Base::Handle<Window>>> windows;
  Semaphore modalWindowsSemaphore;
  Semaphore historyTransitionsSemaphore;
  Semaphore focusTransitionSemaphore;
  CommandWorker commandWorker;
  Base::Lifetime lifetime;  // last member, so it ends first
};

/// The hierarchy that puts every window under one root, the windows root of a single canvas;
/// the sibling order under it is the render order.
class TransformHierarchy : public Hierarchy {
 public:
  /// `windowsRoot` holds the windows; `canvas` is the canvas above it.
  TransformHierarchy(::Engine::GameObject& windowsRoot, ::Engine::Canvas* canvas);

  ::Engine::GameObject* Root() const override { return root.Get(); }
  ::Engine::Canvas* RootCanvas() const { return rootCanvas.Get(); }
  glm::vec2 horizontalPadding{0, 0};
  glm::vec2 verticalPadding{0, 0};
  void CanvasPaddings(const std::string& canvas, glm::vec2& horizontal,
                      glm::vec2& vertical) const override;

  void AssignWindow(Window& window) override;
  void SortWindow(Window& window, int index) override;
  void WindowWasHidden(Window& window) override;

 private:
  Base::Handle<::Engine::GameObject> root;
  Base::Handle<::Engine::Canvas> rootCanvas;
};

}  // namespace Tarvello::UI
