/*
 * Extends the element's show and hide steps with what a window owes its hierarchy: focus, window
 * history, the modal lock, render order and pooling. Each window kind overrides a few steps, does
 * its part and passes the args down to its base, so the order around the base call decides what
 * listeners see. Hierarchy calls are skipped while a window is unbound. Steps that can end a
 * transition report to the hierarchy on success, failure and abort alike, since its queue and
 * history wait for that answer.
 */
#include "framework/ui/windows/Window.h"

#include <fmt/format.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/kernel/Errors.h"
#include "framework/kernel/Log.h"
#include "framework/ui/windows/Hierarchy.h"
#include "framework/ui/windows/SafeAreaStretch.h"
#include "framework/ui/windows/WindowsPools.h"

namespace Tarvello::UI {

namespace {
constexpr const char* kNoInstances =
    "Methods of a window using pooling cannot be used while there are no active instances.";
}

Window::Window() {
  showTransitionTime = 0.25f;
  hideTransitionTime = 0.25f;
  equalTransitionTime = true;
}

Window::Window(const Window& other)
    : UIElement(other),
      alternativeCanvas(other.alternativeCanvas),
      groupIdentifier(other.groupIdentifier),
      key(other.key),
      useWindowPool(other.useWindowPool) {}

::Engine::CanvasGroup* Window::CanvasGroup() const {
  return HasObject() ? Object().GetComponent<::Engine::CanvasGroup>() : nullptr;
}

// A key the hierarchy refuses is dropped silently and the old one stays. An unbound window takes
// any key, as there is nothing to check it against.
void Window::SetKey(const std::string& newKey) {
  Hierarchy* hierarchy = ParentHierarchy();
  if (hierarchy && !hierarchy->IsValidWindowKey(newKey)) return;
  SetKeyInternal(newKey);
  LogElementEvent("New key set");
}

void Window::SetKeyInternal(const std::string& newKey) {
  const std::string old = key;
  key = newKey;
  KeyChanged(old, newKey);
}

// Fails loudly instead of falling back to the origin: without pools, or when the pool hands out
// nothing, the caller gets an exception and its args are never answered.
Window& Window::GetNewWindowInstance() {
  Window* copy = Pools ? Pools->GetPooledWindowInstance(*this) : nullptr;
  if (!copy)
    throw ArgumentException("Could not create instance of origin window with key: " + key + ".");
  return *copy;
}

Window& Window::GetLastWindowInstance(const char* message) {
  Window* last = Pools ? Pools->LastInstanceInUse(*this) : nullptr;
  if (!last) throw ArgumentException(message);
  return *last;
}

// A pool origin is only a template and passes requests on. Two shows of it lead to two requests
// for an instance, while a hide goes to the one LastInstanceInUse reports. The public overloads
// end up here too, so they are redirected as well.
void Window::Show(ShowArgsPtr args) {
  if (IsPoolOrigin()) {
    GetNewWindowInstance().Show(std::move(args));
    return;
  }
  UIElement::Show(std::move(args));
}

void Window::Hide(HideArgsPtr args) {
  if (IsPoolOrigin()) {
    GetLastWindowInstance(kNoInstances).Hide(std::move(args));
    return;
  }
  UIElement::Hide(std::move(args));
}

void Window::LogElementEvent(std::string_view message) {
  Log::Info([&] { return fmt::format("[ui] Window '{}' -- '{}'.", key, message); });
}

void Window::ShowFailed(ShowArgsPtr args) {
  // The base call comes first: it clears isShowing and answers the request, so the hierarchy is
  // told of an end that the window's flags already reflect.
  UIElement::ShowFailed(std::move(args));
  if (Hierarchy* hierarchy = ParentHierarchy()) hierarchy->ShowOrHideEnded(*this);
}

void Window::HideFailed(HideArgsPtr args) {
  UIElement::HideFailed(std::move(args));
  if (Hierarchy* hierarchy = ParentHierarchy()) hierarchy->ShowOrHideEnded(*this);
}

void Window::HideSuccessful(HideArgsPtr args) {
  UIElement::HideSuccessful(std::move(args));
  // Read after the base call, whose events and callbacks may have changed the binding.
  // ShowOrHideEnded comes last, after the hierarchy's own bookkeeping and the
  // PostHiddenInHierarchyCompleted listeners.
  Hierarchy* hierarchy = ParentHierarchy();
  if (!hierarchy) return;
  hierarchy->WindowWasHidden(*this);
  LogElementEvent(
      "Hierarchy operations related to the hidden window completed. Will invoke the "
      "PostHiddenInHierarchyCompleted event.");
  PostHiddenInHierarchyCompleted();
  hierarchy->ShowOrHideEnded(*this);
}

void Window::Enable(EnableArgsPtr args) {
  LogElementEvent("Internal Enable call");
  if (args->IsTerminated) return;
  Hierarchy* hierarchy = ParentHierarchy();
  // While a modal holds the hierarchy, an enable needs OverrideHierarchyLock to get through.
  // Otherwise it is terminated, and the window stays visible but disabled.
  if (!hierarchy || !hierarchy->IsLockedByModal() || args->OverrideHierarchyLock) {
    UIElement::Enable(std::move(args));
    return;
  }
  LogElementEvent("Enable could not be executed because of current hierarchy state.");
  args->Terminate();
}

void Window::OnWillShow() {
  Hierarchy* hierarchy = ParentHierarchy();
  // The render queue is updated before WillShow is raised, so listeners run with the ordering
  // already done.
  if (hierarchy) hierarchy->UpdateRenderQueue(*this);
  WillShow();
  if (hierarchy) hierarchy->NotifyWindowWillShow(*this);
  LogElementEvent("Will show");
}

void Window::OnWillHide() {
  WillHide();
  if (Hierarchy* hierarchy = ParentHierarchy()) hierarchy->NotifyWindowWillHide(*this);
  LogElementEvent("Will hide");
}

void Window::OnEnabled() {
  if (::Engine::CanvasGroup* group = CanvasGroup()) {
    group->interactable = true;
    group->blocksRaycasts = true;
  }
  if (Hierarchy* hierarchy = ParentHierarchy()) hierarchy->WindowWasEnabled(*this);
  Enabled();
  LogElementEvent("Enabled");
}

void Window::OnDisabled() {
  if (::Engine::CanvasGroup* group = CanvasGroup()) {
    group->interactable = false;
    group->blocksRaycasts = false;
  }
  if (Hierarchy* hierarchy = ParentHierarchy()) hierarchy->WindowWasDisabled(*this);
  Disabled();
  LogElementEvent("Disabled");
}

// ShowSuccessful calls this before the success callbacks and before enabling. The hierarchy
// therefore learns that a show ended earlier in the sequence than it does for a hide, where the
// report follows the callbacks.
void Window::OnShown() {
  Shown();
  if (Hierarchy* hierarchy = ParentHierarchy()) {
    hierarchy->WindowWasShown(*this);
    hierarchy->ShowOrHideEnded(*this);
  }
  LogElementEvent("Shown");
}

void Window::OnHidden() {
  Hidden();
  // Released only after Hidden has been raised, so listeners still deal with an instance in use.
  // The hide's success callbacks run later, when the instance is already back with the pools.
  if (IsInstance && Pools) Pools->ReleasePooledWindow(*this);
  LogElementEvent("Hidden");
}

void Window::InitializeInternal() {
  UIElement::InitializeInternal();
  // The group is what makes enabled and disabled take effect for input, so one is added where
  // missing. It starts blocked to match the cleared isEnabled flag.
  if (HasObject() && !CanvasGroup()) Object().AddComponent<::Engine::CanvasGroup>();
  if (::Engine::CanvasGroup* group = CanvasGroup()) {
    group->interactable = false;
    group->blocksRaycasts = false;
  }
}

void Window::BindToHierarchyInternal(Hierarchy& hierarchy, int layer, bool resetPosition) {
  // Noted once, on the first binding, and not for pool instances, so later bindings keep the scene
  // recorded then.
  if (HasObject() && SourceScene.empty() && !IsInstance) SourceScene = Object().Scene().Name();
  // Runs before the new hierarchy is set, so on a first binding the disable inside it is not
  // reported to any hierarchy.
  UIElement::BindToHierarchyInternal(hierarchy, layer, resetPosition);
  SetParentHierarchy(&hierarchy);
  hierarchy.AssignWindow(*this);
  if (resetPosition && HasObject()) Object().Transform().SetLocalPosition({0, 0, 0});
  // Has to follow SetParentHierarchy: Apply reads the window's hierarchy for the canvas paddings
  // and would use none without it. Inactive children are included, as the window's object has just
  // been switched off.
  if (HasObject())
    for (SafeAreaStretch* stretch : Object().GetComponentsInChildren<SafeAreaStretch>(true))
      stretch->Apply(*this);
  if (IsPoolOrigin() && Pools) Pools->GetOrCreateWindowPool(*this);
}

void Window::OnTransitionAborted(bool) {
  if (Hierarchy* hierarchy = ParentHierarchy()) hierarchy->ShowOrHideEnded(*this);
}

void Window::Drop(Action callback) {
  LogElementEvent("Drop requested.");
  if (Hierarchy* hierarchy = ParentHierarchy()) hierarchy->DropWindow(this, std::move(callback));
}

void Window::DropInternal(Action callback) {
  auto args = std::make_shared<HideCallArgs>();
  args->OverrideCall = true;
  args->SkipQueue = true;
  args->TriggerHierarchyEvents = false;
  // The same callback serves both outcomes, so a drop goes on however the hide ends. For a window
  // that is already hidden, InvokeHide terminates the args and the callback runs through the
  // failure side.
  args->SuccessCallback.Add(callback);
  args->FailCallback.Add(callback);
  Hide(std::move(args));
}

// FocusableWindow

void FocusableWindow::Focus() {
  LogElementEvent("Focus requested");
  if (isFocused) return;
  // Set before the event, so that a listener calling Focus again returns early instead of raising
  // Focused twice.
  isFocused = true;
  Focused();
  LogElementEvent("Focused");
}

void FocusableWindow::Unfocus() {
  LogElementEvent("Un-focus requested");
  if (!isFocused) return;
  isFocused = false;
  Unfocused();
  LogElementEvent("Unfocused");
}

void FocusableWindow::HandleClick() {
  Hierarchy* hierarchy = ParentHierarchy();
  // Clicks count only for an enabled, unfocused window at rest; during a show or hide, focus is
  // handled by those steps themselves.
  if (!hierarchy || isFocused || IsShowing() || IsHiding() || !IsEnabled()) return;
  hierarchy->Focus(*this);
  hierarchy->UpdateRenderQueue(*this);
}

void FocusableWindow::OnPointerClick(::Engine::PointerEvent&) { HandleClick(); }

void FocusableWindow::ExecuteShow(ShowArgsPtr args) {
  // Focus is requested before the show runs, because the enable at its end can depend on it:
  // ModalWindow::Enable checks for the currently focused window.
  if (!isFocused)
    if (Hierarchy* hierarchy = ParentHierarchy()) hierarchy->Focus(*this);
  Window::ExecuteShow(std::move(args));
}

void FocusableWindow::ExecuteHide(HideArgsPtr args) {
  // The flag picks one of two moments to give up focus: here, or in HideSuccessful when the hide
  // is complete. FreeWindow sets it, StandardWindow clears it.
  if (args->unfocusAtStart)
    if (Hierarchy* hierarchy = ParentHierarchy()) hierarchy->Unfocus(*this);
  Window::ExecuteHide(std::move(args));
}

void FocusableWindow::HideSuccessful(HideArgsPtr args) {
  if (!args->unfocusAtStart)
    if (Hierarchy* hierarchy = ParentHierarchy()) hierarchy->Unfocus(*this);
  Window::HideSuccessful(std::move(args));
}

void FreeWindow::Hide(HideArgsPtr args) {
  args->unfocusAtStart = true;
  Window::Hide(std::move(args));
}

// StandardWindow

void StandardWindow::RunExecuteShow(ShowArgsPtr args) {
  Hierarchy* hierarchy = ParentHierarchy();
  if (!hierarchy) {
    ExecuteShow(std::move(args));
    return;
  }
  Base::Handle<StandardWindow> self(this);
  // The show does not run yet. The hierarchy receives two continuations: one executes the show
  // when the history allows it, the other takes the window out of the history and fails the
  // request.
  hierarchy->RegisterHistoryTriggerShow(
      *this,
      [self, args] {
        if (!self) return args->Terminate();
        // Position -1 means the window left the history while its show was waiting. The args are
        // terminated, so the ExecuteShow below ends in the base step's abort branch, which clears
        // isShowing and refreshes the queue flags.
        if (Hierarchy* h = self->ParentHierarchy(); h && h->GetHistoryPosition(self.Get()) == -1) {
          args->Terminate();
          // The history transition waited for this show, which will not come now.
          h->ShowTransitionFinished(*self, *args);
        }
        self->ExecuteShow(args);
      },
      [self, args] {
        if (!self) return;
        if (Hierarchy* h = self->ParentHierarchy()) h->RemoveWindowFromHistory(*self);
        self->ShowFailed(args);
      });
}

void StandardWindow::ShowSuccessful(ShowArgsPtr args) {
  if (Hierarchy* hierarchy = ParentHierarchy()) {
    // The history is settled before the base raises Shown, runs the callbacks and enables the
    // window, so these already work with the finished transition.
    hierarchy->ShowTransitionFinished(*this, *args);
    if (args->ClearHistoryWhenShown) hierarchy->RebuildWindowHistory(*this);
  }
  FocusableWindow::ShowSuccessful(std::move(args));
}

void StandardWindow::ShowFailed(ShowArgsPtr args) {
  // The args are moved into the base call, so a second reference is kept for the report to the
  // history that follows.
  const ShowArgsPtr kept = args;
  FocusableWindow::ShowFailed(std::move(args));
  if (Hierarchy* hierarchy = ParentHierarchy()) hierarchy->ShowTransitionFinished(*this, *kept);
}

void StandardWindow::ExecuteHide(HideArgsPtr args) {
  args->unfocusAtStart = false;
  const HideArgsPtr kept = args;
  FocusableWindow::ExecuteHide(std::move(args));
  // Tested after the base call because that call may itself set SkipTransition, for instance under
  // an inactive parent. Such a hide has already completed inside it, and HideSuccessful has made
  // this report, so repeating it here would trigger the history twice.
  if (!kept->IsTerminated && !kept->SkipTransition)
    if (Hierarchy* hierarchy = ParentHierarchy()) hierarchy->HistoryTriggerHide(*this, *kept);
}

void StandardWindow::HideSuccessful(HideArgsPtr args) {
  if (Hierarchy* hierarchy = ParentHierarchy()) {
    if (args->SkipTransition) hierarchy->HistoryTriggerHide(*this, *args);
    hierarchy->HideTransitionFinished(*this);
  }
  FocusableWindow::HideSuccessful(std::move(args));
}

void StandardWindow::HideFailed(HideArgsPtr args) {
  FocusableWindow::HideFailed(std::move(args));
  if (Hierarchy* hierarchy = ParentHierarchy()) hierarchy->HideTransitionFinished(*this);
}

void StandardWindow::OnTransitionAborted(bool wasShowing) {
  FocusableWindow::OnTransitionAborted(wasShowing);
  Hierarchy* hierarchy = ParentHierarchy();
  if (!hierarchy) return;
  // The abort hook receives no request, so a default ShowCallArgs stands in for it.
  if (wasShowing)
    hierarchy->ShowTransitionFinished(*this, ShowCallArgs());
  else
    hierarchy->HideTransitionFinished(*this);
}

void StandardWindow::ReactOnShowCall(StandardWindow& newTopWindow, Action continueTransition,
                                     Action failAction) {
  auto args = std::make_shared<HideCallArgs>();
  args->OverrideCall = true;
  args->TriggerHierarchyEvents = true;
  args->SkipQueue = true;
  args->callType = CallType::History;
  args->CallSourceWindow = &newTopWindow;
  args->FailCallback.Add(std::move(failAction));
  // Both windows must support overlap. Then the hide starts and the new window's show continues at
  // once; otherwise the show waits for the hide's success.
  if (SupportsSimultaneousTransition() && newTopWindow.SupportsSimultaneousTransition()) {
    LogElementEvent(
        fmt::format("will hide simultaneously with the show of window {}.", newTopWindow.Key()));
    Hide(std::move(args));
    continueTransition();
    return;
  }
  LogElementEvent(fmt::format("will hide triggering show of window  {}.", newTopWindow.Key()));
  // Needed because hiding a hidden window is refused and terminated, which would call failAction
  // and stop the new window's show.
  if (IsHidden()) {
    continueTransition();
    return;
  }
  args->SuccessCallback.Add(std::move(continueTransition));
  Hide(std::move(args));
}

// Brings this window back when the one above it hides. If it is not visible it is shown, skipping
// the queue only when both can overlap; if it is still visible it just needs enabling, at once in
// the overlapping case, else when the other window is hidden.
void StandardWindow::ReactOnHideCall(StandardWindow& prevTopWindow) {
  auto showArgs = std::make_shared<ShowCallArgs>();
  showArgs->OverrideCall = true;
  showArgs->callType = CallType::History;
  showArgs->CallSourceWindow = &prevTopWindow;
  auto enableArgs = std::make_shared<EnableCallArgs>(EnableCallType::History);
  enableArgs->CallSourceWindow = &prevTopWindow;
  if (SupportsSimultaneousTransition() && prevTopWindow.SupportsSimultaneousTransition()) {
    LogElementEvent(
        fmt::format("will show simultaneously during {} window hide.", prevTopWindow.Key()));
    if (IsVisible()) {
      Enable(enableArgs);
    } else {
      showArgs->SkipQueue = true;
      Show(showArgs);
    }
    return;
  }
  LogElementEvent(fmt::format("will show after {} window hide.", prevTopWindow.Key()));
  if (!IsVisible()) {
    Show(showArgs);
    return;
  }
  if (prevTopWindow.IsHidden()) {
    Enable();
    return;
  }
  Base::Handle<StandardWindow> self(this);
  // Shared with the listener so that it can disconnect itself after the first Hidden. The
  // connection is filled in when Connect returns, after the lambda has captured the pointer.
  auto connection = std::make_shared<Base::Connection>();
  *connection = prevTopWindow.Hidden.Connect(
      [self, enableArgs, connection, source = Base::Handle<StandardWindow>(&prevTopWindow)] {
        if (StandardWindow* hiding = source.Get()) hiding->Hidden.Disconnect(*connection);
        // Checked again because this window may have been hidden while it waited.
        if (self && self->IsVisible()) self->Enable(enableArgs);
      },
      Life());
}

// ModalWindow

void ModalWindow::ExecuteShow(ShowArgsPtr args) {
  // One window takes the lock once. A show that overrides a running hide skips this, as the lock
  // from the earlier show is given back only when a hide completes or a transition fails with no
  // opposite one running.
  if (!args->IsTerminated && !args->CausedCallOverride && !holdsLock)
    if (Hierarchy* hierarchy = ParentHierarchy()) {
      holdsLock = true;
      hierarchy->Lock();
    }
  FocusableWindow::ExecuteShow(std::move(args));
}

void ModalWindow::Enable(EnableArgsPtr args) {
  if (Hierarchy* hierarchy = ParentHierarchy()) {
    // Only the focused modal gets past the lock. With two modals open, the lower one's enable is
    // terminated until it has the focus again.
    if (hierarchy->CurrentFocusedWindow() == this) {
      args->OverrideHierarchyLock = true;
    } else if (hierarchy->IsLockedByModal()) {
      LogElementEvent("Modal enable terminated, because it's not a top window in the focus queue'");
      args->Terminate();
    }
  }
  FocusableWindow::Enable(std::move(args));
}

void ModalWindow::HideSuccessful(HideArgsPtr args) {
  FocusableWindow::HideSuccessful(std::move(args));
  GiveBackModalLock();
}

void ModalWindow::ShowFailed(ShowArgsPtr args) {
  FocusableWindow::ShowFailed(std::move(args));
  // When a hide has overridden this show, the lock is left for that hide to return when it ends;
  // HideFailed applies the same rule the other way round.
  if (!IsHiding()) GiveBackModalLock();
}

void ModalWindow::HideFailed(HideArgsPtr args) {
  FocusableWindow::HideFailed(std::move(args));
  if (!IsShowing()) GiveBackModalLock();
}

void ModalWindow::OnDestroy() {
  FocusableWindow::OnDestroy();
  // An abort terminates the request without passing through ShowFailed or HideFailed, so a modal
  // destroyed mid-transition returns its lock here.
  GiveBackModalLock();
}

void ModalWindow::GiveBackModalLock() {
  if (!holdsLock) return;
  // Cleared before Unlock, so that a nested call cannot release the lock a second time.
  holdsLock = false;
  if (Hierarchy* hierarchy = ParentHierarchy()) hierarchy->Unlock();
}

// HudWindow

void HudWindow::Show(ShowArgsPtr args) {
  // useQueue replaces whatever the caller chose: with it set, even ShowWithoutTransition is queued
  // while the window has a hierarchy.
  args->SkipQueue = !useQueue;
  Window::Show(std::move(args));
}

void HudWindow::Hide(HideArgsPtr args) {
  // The hierarchy's drop (the one hide that triggers no hierarchy events) runs while the queue
  // is held for it: queued, it would wait for itself and hold every window's request for good.
  args->SkipQueue = !useQueue || !args->TriggerHierarchyEvents;
  Window::Hide(std::move(args));
}

void HudWindow::Enable(EnableArgsPtr args) {
  if (hudLayer == HudLayer::OverModal) args->OverrideHierarchyLock = true;
  Window::Enable(std::move(args));
}

void HudWindow::Disable(DisableArgsPtr args) {
  // Only the UI lock is refused for the layer above modals; a manual disable still works on it.
  if (args->CallType == EnableCallType::UiLock && hudLayer == HudLayer::OverModal) {
    args->Terminate();
    return;
  }
  if (args->IsTerminated) return;
  SetEnabledFlag(false);
  OnDisabled();
}

}  // namespace Tarvello::UI
