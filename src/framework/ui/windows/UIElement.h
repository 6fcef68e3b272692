#pragma once

#include <memory>
#include <string_view>

#include "base/Signal.h"
#include "engine/scene/Component.h"
#include "framework/ui/windows/CallArgs.h"

namespace Tarvello::Effects {
class EffectGroup;
}
namespace Engine {
class RectTransform;
}

namespace Tarvello::UI {

class Hierarchy;

/// The base of every window: it keeps the element's visibility state (hidden, showing, shown,
/// hiding), turns show, hide, enable and disable calls into request objects, decides whether a
/// request runs at once or waits in its hierarchy's command queue, plays the transitions
/// through the element's effect group and raises the element's events. Every step is virtual
/// so that the window kinds can hook in.
///
/// A request whose transition is cut short by the element's removal or destruction, or by its
/// object or a parent being switched off, fails, so whoever waits on it (the command queue, a
/// caller) goes on. One that starts while the object is inactive runs without transition.
class UIElement : public ::Engine::Component {
 public:
  UIElement();
  UIElement(const UIElement& other);
  ~UIElement() override;

  bool visibleOnActivation = false;
  float showTransitionTime = 0.25f;
  float hideTransitionTime = 0.25f;
  bool equalTransitionTime = true;

  Base::Signal<> Initialized;
  Base::Signal<> Deinitialized;
  Base::Signal<> Shown;
  Base::Signal<> Hidden;
  Base::Signal<> Enabled;
  Base::Signal<> Disabled;
  Base::Signal<> WillShow;
  Base::Signal<> WillHide;

  Effects::EffectGroup* EffectGroup() const { return effectGroup.get(); }
  bool IsInitialized() const { return isInitialized; }
  Hierarchy* ParentHierarchy() const { return parentHierarchy; }

  bool IsEnabled() const { return isEnabled; }
  bool IsDisabled() const { return !isEnabled; }
  bool IsShowing() const { return isShowing; }
  bool IsHiding() const { return isHiding; }
  bool IsVisible() const { return isVisible; }
  bool IsHidden() const { return isHidden; }
  bool IsInTransition() const { return isShowing || isHiding; }
  bool IsRegisteredInShowQueue() const { return registeredInShowQueue; }
  bool IsRegisteredInHideQueue() const { return registeredInHideQueue; }
  float ShowTransitionTime() const;
  float HideTransitionTime() const;
  ::Engine::RectTransform* transform() const;

  virtual int HierarchyPower() const { return 0; }

  void Show(Action success = {}, Action fail = {});
  void ShowWithoutTransition(Action success = {}, Action fail = {});
  void Hide(Action success = {}, Action fail = {});
  void HideWithoutTransition(Action success = {}, Action fail = {});
  void Enable();
  void Disable();

  void TryInitialize();
  void TryDeinitialize();
  void BindToHierarchy(Hierarchy& hierarchy, int layer, bool resetWindowPosition) {
    BindToHierarchyInternal(hierarchy, layer, resetWindowPosition);
  }
  /// Used by the queued tasks.
  void InvokeShow(ShowArgsPtr args);
  void InvokeHide(HideArgsPtr args);
  /// The command queue dropped a request of this element without running it.
  void RefreshQueueFlags();

  virtual void Show(ShowArgsPtr args);
  virtual void Hide(HideArgsPtr args);
  virtual void Enable(EnableArgsPtr args);
  virtual void Disable(DisableArgsPtr args);

 protected:
  virtual void RunExecuteShow(ShowArgsPtr args) { ExecuteShow(std::move(args)); }
  virtual void LogElementEvent(std::string_view message);
  virtual void ExecuteShow(ShowArgsPtr args);
  virtual void ShowFailed(ShowArgsPtr args);
  virtual void ShowSuccessful(ShowArgsPtr args);
  virtual void ExecuteHide(HideArgsPtr args);
  virtual void HideFailed(HideArgsPtr args);
  virtual void HideSuccessful(HideArgsPtr args);
  virtual void OnWillShow() { WillShow(); }
  virtual void OnWillHide() { WillHide(); }
  virtual void OnEnabled() { Enabled(); }
  virtual void OnDisabled() { Disabled(); }
  virtual void OnShown() { Shown(); }
  virtual void OnHidden() { Hidden(); }
  virtual void InitializeInternal();
  virtual void DeinitializeInternal() {}
  virtual void Initialize() {}
  virtual void Deinitialize() {}
  virtual void BindToHierarchyInternal(Hierarchy& hierarchy, int layer, bool resetWindowPosition);
  void OnDisable() override;
  void OnDestroy() override;

  /// The running transition was cut short by the element's removal or destruction; its
  /// request has failed.
  virtual void OnTransitionAborted(bool wasShowing) { (void)wasShowing; }
  void SetEnabledFlag(bool value) { isEnabled = value; }
  void SetParentHierarchy(Hierarchy* hierarchy) { parentHierarchy = hierarchy; }

 private:
  friend class Hierarchy;
  /// Fails the request whose transition is running, when the element goes away mid-way.
  void AbortRunningTransition();
  /// Whether a routine can run on the element's object (it is active in the hierarchy).
  bool CanRunTransition() const;

  std::unique_ptr<Effects::EffectGroup> effectGroup;
  Hierarchy* parentHierarchy = nullptr;
  bool isInitialized = false;
  bool isEnabled = false;
  bool isShowing = false;
  bool isHiding = false;
  bool isVisible = false;
  bool isHidden = false;
  bool registeredInShowQueue = false;
  bool registeredInHideQueue = false;
  std::shared_ptr<ShowHideCallArgs> runningTransition;
};

}  // namespace Tarvello::UI
