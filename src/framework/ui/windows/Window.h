#pragma once

#include <string>

#include "base/Signal.h"
#include "engine/input/PointerEvents.h"
#include "framework/ui/windows/UIElement.h"

namespace Engine {
class Canvas;
class CanvasGroup;
}  // namespace Engine

namespace Tarvello::UI {

class WindowsPools;

/// A window that the window service registers: an element with a unique key, a canvas, a
/// group, and optionally a pool of copies (a pool origin shows a fresh copy on every show). It
/// tells its hierarchy when it will show, has shown, hides and is enabled, and gates input on
/// its canvas group.
class Window : public UIElement {
 public:
  Window();
  Window(const Window& other);

  std::string alternativeCanvas;
  std::string groupIdentifier;
  std::string key;
  bool useWindowPool = false;

  Base::Signal<const std::string&, const std::string&> KeyChanged;
  Base::Signal<> PostHiddenInHierarchyCompleted;

  bool IsInstance = false;
  Base::Handle<::Engine::Canvas> Canvas;
  std::string SourceScene;
  /// The pools that make this origin's copies; set when it is bound.
  WindowsPools* Pools = nullptr;

  const std::string& Key() const { return key; }
  virtual const std::string& Group() const { return groupIdentifier; }
  virtual int RenderOffset() const { return 0; }
  virtual int RenderLayer() const { return 0; }
  virtual void SetKey(const std::string& newKey);
  void SetKeyInternal(const std::string& newKey);
  bool IsPoolOrigin() const { return useWindowPool && !IsInstance; }
  ::Engine::CanvasGroup* CanvasGroup() const;

  int HierarchyPower() const override { return 1; }
  void Drop(Action callback = {});
  void DropInternal(Action callback);

  using UIElement::Hide;
  using UIElement::Show;
  void Show(ShowArgsPtr args) override;
  void Hide(HideArgsPtr args) override;
  void Enable(EnableArgsPtr args) override;
  using UIElement::Disable;
  using UIElement::Enable;

  /// A fresh copy of this pool origin; throws when none can be made.
  Window& GetNewWindowInstance();
  /// The copy of this pool origin that was shown last and is still in use; throws when none is.
  Window& GetLastWindowInstance(const char* message);

 protected:
  void LogElementEvent(std::string_view message) override;
  void ShowFailed(ShowArgsPtr args) override;
  void HideFailed(HideArgsPtr args) override;
  void HideSuccessful(HideArgsPtr args) override;
  void OnWillShow() override;
  void OnWillHide() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnShown() override;
  void OnHidden() override;
  void InitializeInternal() override;
  void BindToHierarchyInternal(Hierarchy& hierarchy, int layer, bool resetPosition) override;
  void OnTransitionAborted(bool wasShowing) override;
};

/// A window that takes part in the focus queue: the window on top of it is focused, and a
/// click on an idle, enabled, unfocused one focuses it and brings it to the front of its layer.
class FocusableWindow : public Window, public ::Engine::PointerClickHandler {
 public:
  FocusableWindow() = default;
  FocusableWindow(const FocusableWindow& other) : Window(other) {}

  Base::Signal<> Focused;
  Base::Signal<> Unfocused;

  bool IsFocused() const { return isFocused; }
  void Focus();
  void Unfocus();
  /// The click handling a control inside the window passes on too.
  void HandleClick();

  int HierarchyPower() const override { return 2; }
  int RenderLayer() const override { return 2; }
  int RenderOffset() const override { return isFocused ? 1 : 0; }
  void OnPointerClick(::Engine::PointerEvent& event) override;

 protected:
  void ExecuteShow(ShowArgsPtr args) override;
  void ExecuteHide(HideArgsPtr args) override;
  void HideSuccessful(HideArgsPtr args) override;

 private:
  bool isFocused = false;
};

/// A focusable window outside the history that gives up the focus as soon as its hide starts.
class FreeWindow : public FocusableWindow {
 public:
  FreeWindow() = default;
  FreeWindow(const FreeWindow& other) : FocusableWindow(other) {}
  using Window::Hide;
  void Hide(HideArgsPtr args) override;
};

/// A window of the history: showing it hides the window that was on top (before or alongside
/// its own show), and hiding it brings the one below back.
class StandardWindow : public FocusableWindow {
 public:
  StandardWindow() = default;
  StandardWindow(const StandardWindow& other)
      : FocusableWindow(other),
        supportsSimultaneousTransition(other.supportsSimultaneousTransition) {}

  bool supportsSimultaneousTransition = false;

  bool SupportsSimultaneousTransition() const { return supportsSimultaneousTransition; }
  bool HidesWhenNextWindowShows() const { return true; }
  /// This window was on top and `newTopWindow` is about to show over it.
  void ReactOnShowCall(StandardWindow& newTopWindow, Action continueTransition, Action failAction);
  /// `prevTopWindow` hides and this window is on top again.
  void ReactOnHideCall(StandardWindow& prevTopWindow);

 protected:
  void RunExecuteShow(ShowArgsPtr args) override;
  void ShowSuccessful(ShowArgsPtr args) override;
  void ShowFailed(ShowArgsPtr args) override;
  void ExecuteHide(HideArgsPtr args) override;
  void HideSuccessful(HideArgsPtr args) override;
  void HideFailed(HideArgsPtr args) override;
  void OnTransitionAborted(bool wasShowing) override;
};

/// A window that locks its hierarchy from the start of its show to the end of its hide: every
/// window below it is disabled meanwhile. Nested modals count the lock up.
class ModalWindow : public FocusableWindow {
 public:
  ModalWindow() = default;
  ModalWindow(const ModalWindow& other) : FocusableWindow(other) {}

  int HierarchyPower() const override { return 4; }
  int RenderLayer() const override { return 4; }
  /// Whether this window holds one count of its hierarchy's modal lock.
  bool HoldsModalLock() const { return holdsLock; }
  /// The hierarchy gives the lock back for a window it removes.
  void ForgetModalLock() { holdsLock = false; }

  using Window::Enable;
  void Enable(EnableArgsPtr args) override;

 protected:
  void ExecuteShow(ShowArgsPtr args) override;
  void HideSuccessful(HideArgsPtr args) override;
  /// A failed show or hide that no transition the other way took over (its object was switched
  /// off mid-way) leaves the modal neither shown nor on its way: it gives the lock back, or
  /// every window below would stay disabled. Its next show takes the lock again.
  void ShowFailed(ShowArgsPtr args) override;
  void HideFailed(HideArgsPtr args) override;
  /// A modal destroyed while it holds the lock (its object gone with its parent, say, and never
  /// removed from the hierarchy) gives the lock back, or every window below would stay disabled.
  void OnDestroy() override;

 private:
  /// Hands the hierarchy back the lock count this window holds, once.
  void GiveBackModalLock();

  bool holdsLock = false;
};

enum class HudLayer { Default = 0, OverStandard = 1, OverModal = 2 };

/// A window on a heads-up layer: outside focus and history, and by default outside the queue.
/// Over-modal HUD windows stay usable under a modal.
class HudWindow : public Window {
 public:
  HudWindow() = default;
  HudWindow(const HudWindow& other)
      : Window(other),
        hudLayer(other.hudLayer),
        renderOffset(other.renderOffset),
        useQueue(other.useQueue) {}

  HudLayer hudLayer = HudLayer::Default;
  int renderOffset = 0;
  bool useQueue = false;

  int HierarchyPower() const override { return 1; }
  int RenderLayer() const override { return 2 * static_cast<int>(hudLayer) + 1; }
  int RenderOffset() const override { return renderOffset; }

  using Window::Disable;
  using Window::Enable;
  using Window::Hide;
  using Window::Show;
  void Show(ShowArgsPtr args) override;
  void Hide(HideArgsPtr args) override;
  void Enable(EnableArgsPtr args) override;
  void Disable(DisableArgsPtr args) override;
};

}  // namespace Tarvello::UI
