/*
 * Carries a show or hide request from the public call to its answer. The public overloads wrap the
 * callbacks in an args object; the args overloads either queue it in the hierarchy or invoke it;
 * the invoke step refuses requests the current state makes pointless, and the execute step sets
 * the flags and starts the effect group. The success and failed steps settle the flags, raise
 * events and answer the args. While a transition plays, runningTransition holds its request, so
 * that removing or destroying the element can still fail it.
 */
#include "framework/ui/windows/UIElement.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/effects/EffectGroup.h"
#include "framework/kernel/Log.h"
#include "framework/ui/windows/Hierarchy.h"

namespace Tarvello::UI {

namespace {
// A floor for both directions: a configured time of 0.01 plays as 0.05. To have no transition at
// all, a request must set SkipTransition.
constexpr float kMinimumTransitionTime = 0.05f;

const char* Bool(bool value) { return value ? "True" : "False"; }
}  // namespace

UIElement::UIElement() = default;

// Only the settings are copied. State flags, effect group, parent hierarchy and running request
// start at their defaults, so a copy has to be initialized and bound on its own.
UIElement::UIElement(const UIElement& other)
    : ::Engine::Component(other),
      visibleOnActivation(other.visibleOnActivation),
      showTransitionTime(other.showTransitionTime),
      hideTransitionTime(other.hideTransitionTime),
      equalTransitionTime(other.equalTransitionTime) {}

UIElement::~UIElement() = default;

float UIElement::ShowTransitionTime() const {
  return std::max(showTransitionTime, kMinimumTransitionTime);
}

// With equalTransitionTime set, the element's own hide time is ignored: show 0.4 and hide 0.1 give
// 0.4 for both.
float UIElement::HideTransitionTime() const {
  return std::max(kMinimumTransitionTime,
                  equalTransitionTime ? showTransitionTime : hideTransitionTime);
}

::Engine::RectTransform* UIElement::transform() const {
  return HasObject() ? dynamic_cast<::Engine::RectTransform*>(&Object().Transform()) : nullptr;
}

void UIElement::Show(Action success, Action fail) {
  LogElementEvent("Public show call requested");
  auto args = std::make_shared<ShowCallArgs>();
  args->SuccessCallback.Add(std::move(success));
  args->FailCallback.Add(std::move(fail));
  Show(std::move(args));
}

void UIElement::ShowWithoutTransition(Action success, Action fail) {
  LogElementEvent("Public show w/o transition call requested");
  auto args = std::make_shared<ShowCallArgs>();
  args->SkipTransition = true;
  args->SkipQueue = true;
  args->SuccessCallback.Add(std::move(success));
  args->FailCallback.Add(std::move(fail));
  Show(std::move(args));
}

void UIElement::Hide(Action success, Action fail) {
  LogElementEvent("Public hide call requested");
  auto args = std::make_shared<HideCallArgs>();
  args->SuccessCallback.Add(std::move(success));
  args->FailCallback.Add(std::move(fail));
  Hide(std::move(args));
}

void UIElement::HideWithoutTransition(Action success, Action fail) {
  LogElementEvent("Public hide w/o transition call requested");
  auto args = std::make_shared<HideCallArgs>();
  args->SkipTransition = true;
  args->SkipQueue = true;
  args->SuccessCallback.Add(std::move(success));
  args->FailCallback.Add(std::move(fail));
  Hide(std::move(args));
}

void UIElement::Enable() {
  LogElementEvent(fmt::format("Enable requested. Is enabled: {}", Bool(isEnabled)));
  if (!isEnabled) Enable(std::make_shared<EnableCallArgs>(EnableCallType::Manual));
}

void UIElement::Disable() {
  if (isEnabled) Disable(std::make_shared<DisableCallArgs>(EnableCallType::Manual));
}

void UIElement::Show(ShowArgsPtr args) {
  LogElementEvent("Internal show call");
  if (args->IsTerminated) {
    LogElementEvent("Show call aborted, because of args termiate flag.");
    return;
  }
  Hierarchy* hierarchy = parentHierarchy;
  // A show may cut into a running hide only if it asks to override and no task for this element is
  // waiting in the hierarchy; otherwise it would overtake requests made earlier.
  const bool hidingOverride =
      isHiding && args->OverrideCall && !(hierarchy && hierarchy->HasTasksForElement(this));
  if (!args->SkipQueue && !hidingOverride && hierarchy) {
    LogElementEvent("Show call will be registered in the queue");
    registeredInShowQueue = true;
    hierarchy->CreateShowRequest(*this, std::move(args));
    return;
  }
  LogElementEvent(
      fmt::format("Show call will invoke immediately becasue SkipQueue: {} | Hiding & Override: {}",
                  Bool(args->SkipQueue), Bool(isHiding && args->OverrideCall)));
  // Recorded here because ExecuteShow clears isHiding. ModalWindow reads it later to tell a fresh
  // show from one that took over a running hide.
  args->CausedCallOverride = isHiding;
  // Reached only by an overriding show, which bypasses the queue without asking to skip it. The
  // worker is locked before the invoke, since the request may be answered during that very call.
  if (!args->SkipQueue && hierarchy) hierarchy->LockCommandWorkerUntilAnswered(*args);
  InvokeShow(std::move(args));
}

void UIElement::InvokeShow(ShowArgsPtr args) {
  if (args->IsTerminated) {
    LogElementEvent("Show invoke aborted, because of args terminate flag.");
    RefreshQueueFlags();
    return;
  }
  // A duplicate show is not treated as a success: its args are terminated, which fails the
  // request, so a waiting caller gets an answer. The queue flags are refreshed first, so that
  // callbacks already see them settled.
  if (isShowing || isVisible) {
    LogElementEvent(fmt::format("Show invoke aborted, because IsShowing {} | IsVisible {}.",
                                Bool(isShowing), Bool(isVisible)));
    RefreshQueueFlags();
    args->Terminate();
    return;
  }
  LogElementEvent("Show execution will be invoked.");
  RunExecuteShow(std::move(args));
}

void UIElement::ExecuteShow(ShowArgsPtr args) {
  if (args->IsTerminated) {
    LogElementEvent("Show execution aborted, because of args terminate flag.");
    isShowing = false;
    RefreshQueueFlags();
    return;
  }
  // WillShow listeners run between these flag changes: they find IsHidden false already, but
  // IsShowing not yet true.
  isHidden = false;
  registeredInShowQueue = false;
  OnWillShow();
  isShowing = true;
  isHiding = false;
  // Must come before CanRunTransition, which tests whether the object is active in the hierarchy;
  // a hidden element's object is switched off and would otherwise never get a transition.
  if (HasObject()) Object().SetActive(true);
  if (!effectGroup) InitializeInternal();
  if (!CanRunTransition()) args->SkipTransition = true;
  if (args->SkipTransition) {
    LogElementEvent("Show execution will start without transition.");
    runningTransition.reset();
    effectGroup->PlayImmediateShowTransition();
    ShowSuccessful(std::move(args));
    return;
  }
  LogElementEvent("Show execution will start with transition.");
  runningTransition = args;
  effectGroup->ShowTransitionTime = ShowTransitionTime();
  // The transition can outlast the element, so the callbacks hold a handle and do nothing once the
  // element is gone.
  Base::Handle<UIElement> self(this);
  effectGroup->PlayShowTransition(
      [self, args] {
        if (self) self->ShowSuccessful(args);
      },
      [self, args] {
        if (self) self->ShowFailed(args);
      });
  // Covers a request failed from elsewhere, for example terminated while playing: the animation
  // stops instead of running on for a request that is already answered.
  args->FailCallback.Add([self] {
    if (self && self->effectGroup) self->effectGroup->StopTransition();
  });
}

void UIElement::ShowFailed(ShowArgsPtr args) {
  LogElementEvent("Show failed");
  // Compared rather than simply cleared: when a newer request has already taken the slot, a late
  // end of the older one must not make the element forget the newer one.
  if (runningTransition == args) runningTransition.reset();
  isShowing = false;
  args->OnFailCallback();
}

// The order is visible to listeners: Shown and then the success callbacks run with IsVisible true,
// before this step enables the element.
void UIElement::ShowSuccessful(ShowArgsPtr args) {
  LogElementEvent("Show succeeded");
  if (runningTransition == args) runningTransition.reset();
  isShowing = false;
  isVisible = true;
  isHidden = false;
  OnShown();
  args->OnSuccessCallback();
  Enable();
}

void UIElement::Hide(HideArgsPtr args) {
  LogElementEvent("Internal hide call");
  if (args->IsTerminated) {
    LogElementEvent("Hide call aborted, because of args terminate flag.");
    return;
  }
  Hierarchy* hierarchy = parentHierarchy;
  // Mirrors the rule for shows: with a show running, OverrideCall set and nothing queued for the
  // element, the hide runs now; with one task waiting, it joins the queue.
  const bool showingOverride =
      isShowing && args->OverrideCall && !(hierarchy && hierarchy->HasTasksForElement(this));
  if (!args->SkipQueue && !showingOverride && hierarchy) {
    LogElementEvent("Hide call will be registered in the queue");
    registeredInHideQueue = true;
    hierarchy->CreateHideRequest(*this, std::move(args));
    return;
  }
  LogElementEvent(fmt::format(
      "Hide call will invoke immediately because SkipQueue: {} | Showing & Override: {}",
      Bool(args->SkipQueue), Bool(isShowing && args->OverrideCall)));
  args->CausedCallOverride = isShowing;
  if (!args->SkipQueue && hierarchy) hierarchy->LockCommandWorkerUntilAnswered(*args);
  InvokeHide(std::move(args));
}

void UIElement::InvokeHide(HideArgsPtr args) {
  if (args->IsTerminated) {
    LogElementEvent("Hide invoke aborted, because of args termiate flag.");
    RefreshQueueFlags();
    return;
  }
  // Hiding something already hidden ends as a failure, not a success. Callers that only need the
  // element gone have to continue on both callbacks, as Window::DropInternal does.
  if (isHidden || isHiding) {
    LogElementEvent(fmt::format("Hide invoke aborted, because IsHiding {} | IsHidden {}.",
                                Bool(isHiding), Bool(isHidden)));
    RefreshQueueFlags();
    args->Terminate();
    return;
  }
  LogElementEvent("Hide execution will be invoked.");
  ExecuteHide(std::move(args));
}

void UIElement::ExecuteHide(HideArgsPtr args) {
  if (args->IsTerminated) return;
  isVisible = false;
  registeredInHideQueue = false;
  OnWillHide();
  isShowing = false;
  isHiding = true;
  // Disabled before the transition starts, so the element is already out of use while it still
  // plays. The object itself stays active until HideSuccessful, because the transition needs it.
  Disable();
  if (!effectGroup) InitializeInternal();
  if (!CanRunTransition()) args->SkipTransition = true;
  if (args->SkipTransition) {
    LogElementEvent("Hide execution will start without transition.");
    runningTransition.reset();
    effectGroup->PlayImmediateHideTransition();
    HideSuccessful(std::move(args));
    return;
  }
  LogElementEvent("Hide execution will start with transition.");
  runningTransition = args;
  effectGroup->HideTransitionTime = HideTransitionTime();
  Base::Handle<UIElement> self(this);
  effectGroup->PlayHideTransition(
      [self, args] {
        if (self) self->HideSuccessful(args);
      },
      [self, args] {
        if (self) self->HideFailed(args);
      });
  args->FailCallback.Add([self] {
    if (self && self->effectGroup) self->effectGroup->StopTransition();
  });
}

void UIElement::HideFailed(HideArgsPtr args) {
  if (runningTransition == args) runningTransition.reset();
  isHiding = false;
  args->OnFailCallback();
}

void UIElement::HideSuccessful(HideArgsPtr args) {
  // Cleared before the object is switched off below: that reaches OnDisable, which would otherwise
  // treat the finished transition as one cut short.
  if (runningTransition == args) runningTransition.reset();
  isHiding = false;
  isVisible = false;
  isHidden = true;
  if (HasObject() && !Object().Destroyed()) Object().SetActive(false);
  OnHidden();
  args->OnSuccessCallback();
}

void UIElement::Enable(EnableArgsPtr args) {
  if (args->IsTerminated) return;
  // InvokeHide lets no hidden element through, so during a hide isHidden is normally false: the
  // enable then leaves the element disabled and raises no event.
  if (isHiding) {
    isEnabled = isHidden;
    if (isEnabled) OnEnabled();
    return;
  }
  isEnabled = true;
  OnEnabled();
}

void UIElement::Disable(DisableArgsPtr args) {
  if (args->IsTerminated) return;
  isEnabled = false;
  OnDisabled();
}

void UIElement::LogElementEvent(std::string_view message) {
  const std::string name = HasObject() ? Object().Name() : std::string();
  Log::Info([&] { return fmt::format("[ui] '{}' - {}.", name, message); });
}

// Sets the flags directly and raises no events, so an element starts out hidden without Hidden
// having fired.
void UIElement::InitializeInternal() {
  isHidden = true;
  isEnabled = isShowing = isHiding = isVisible = false;
  effectGroup = std::make_unique<Effects::EffectGroup>(
      *this, [](const ::Engine::GameObject& o) { return o.GetComponent<UIElement>() != nullptr; });
}

void UIElement::TryInitialize() {
  if (isInitialized) return;
  InitializeInternal();
  Initialize();
  // Set before Initialized is raised and before the first show, so that listeners find
  // IsInitialized true and a nested TryInitialize returns at once.
  isInitialized = true;
  Initialized();
  if (visibleOnActivation) ShowWithoutTransition();
}

void UIElement::TryDeinitialize() {
  if (!isInitialized) return;
  // Comes first, so that whoever waits on the request is answered before the derived class tears
  // down its state.
  AbortRunningTransition();
  Deinitialize();
  DeinitializeInternal();
  isInitialized = false;
  Deinitialized();
}

// Leaves the element disabled and its object inactive, without a hide request or hide events.
// Disable is silent for an element that was not enabled.
void UIElement::BindToHierarchyInternal(Hierarchy&, int layer, bool) {
  if (!HasObject()) return;
  Object().SetLayer(layer);
  Disable();
  Object().SetActive(false);
}

// A request that is dropped or refused leaves no flag behind, else whoever waits for the
// element to show or hide would wait for good.
void UIElement::RefreshQueueFlags() {
  // Asked of the queue rather than set to false, since another request may still wait: with two
  // shows queued and one dropped, the flag stays true.
  registeredInShowQueue = parentHierarchy && parentHierarchy->HasQueuedShow(this);
  registeredInHideQueue = parentHierarchy && parentHierarchy->HasQueuedHide(this);
}

// Under an inactive parent no routine can run the transition, and nothing shows it either: the
// request runs as one without transition, so that it ends and whoever waits on it goes on.
bool UIElement::CanRunTransition() const {
  return HasObject() && !Object().Destroyed() && Object().ActiveInHierarchy();
}

void UIElement::OnDisable() {
  // Switching the object or a parent off ends the transition's routine mid-way.
  if (runningTransition && effectGroup) effectGroup->FailCutShortTransition();
}

void UIElement::OnDestroy() { AbortRunningTransition(); }

void UIElement::AbortRunningTransition() {
  // The slot is emptied before anything else runs. Terminate calls the fail callbacks, and if one
  // of them leads back here, the nested call finds nothing to abort.
  std::shared_ptr<ShowHideCallArgs> running = std::move(runningTransition);
  runningTransition.reset();
  if (!running) return;
  // The transition will never end: forget its callbacks, settle the flags where the request
  // left them, and fail the request so that its waiters (the command queue among them) go on.
  if (effectGroup) effectGroup->ResetStatus();
  // Read before the flags are cleared, as OnTransitionAborted needs the direction; StandardWindow
  // uses it to choose which history transition to finish.
  const bool wasShowing = isShowing;
  isShowing = false;
  isHiding = false;
  running->Terminate();
  OnTransitionAborted(wasShowing);
}

}  // namespace Tarvello::UI
