/*
 * Runs a counted busy mode. The first Enter puts the activity state on top of the state machine
 * and then shows the blocking window; the Exit that brings the count back to zero hides the window
 * and leaves the state. Callers' callbacks queue up and are answered together by FinishEntering
 * and CompleteExits. While the state machine is not started, shutting down or in mid-switch, a
 * waiting flag is set, and its StartSucceeded or ActiveStateChanged signal resumes the work. With
 * no state machine, the window alone carries the mode.
 */
#include "framework/activity/ActivityService.h"

#include <fmt/format.h>

#include "base/reflection/TypeBuilder.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"

namespace Tarvello {

// A function-local static is built on first use, so code may connect to the signal during static
// initialisation, whatever the order of the source files.
Base::Signal<>& ActivitySeams::DisableAllTouches() {
  static Base::Signal<> signal;
  return signal;
}

Base::Signal<>& ActivitySeams::EnableAllTouches() {
  static Base::Signal<> signal;
  return signal;
}

void ActivityConfig::Describe(Base::TypeBuilder<ActivityConfig> type) {
  type.Named("Tarvello.ActivityConfig")
      .Module("Tarvello.Core")
      .Field("activityStateKey", &ActivityConfig::activityStateKey);
}

void ActivityService::Describe(Base::TypeBuilder<ActivityService> type) {
  type.Named("Tarvello.ActivityService")
      .Module("Tarvello.Core")
      .Inherits<AsyncCoreService>()
      .Implements<IActivityService>();
}

ActivityService::ActivityService(ActivityConfig config) : config(std::move(config)) {}

// The window may answer after the service's lifetime has ended. The token is tested before the
// action, whose captures hold `this`, is touched. An empty action is allowed, as some callers want
// no answer.
std::function<void()> ActivityService::Guarded(std::function<void()> action) {
  return [token = lifetime.GetToken(), action = std::move(action)] {
    if (token.Alive() && action) action();
  };
}

void ActivityService::OnInitialize(std::function<void(bool)> finished) {
  // The state machine has to be in ActivitySeams by now for its signals to be heard; other methods
  // look it up afresh at each use.
  if (IActivityStateMachine* states = ActivitySeams::StateMachine()) {
    states->ActiveStateChanged.Connect(this, &ActivityService::OnActiveStateChanged, listeners);
    states->StartSucceeded.Connect(this, &ActivityService::OnStartSucceeded, listeners);
  }
  ActivitySeams::DisableAllTouches().Connect(this, &ActivityService::OnTouchesDisabled, listeners);
  ActivitySeams::EnableAllTouches().Connect(this, &ActivityService::OnTouchesEnabled, listeners);
  Core::WillDeinitialize().Connect(this, &ActivityService::OnCoreWillDeinitialize, listeners);
  finished(true);
}

void ActivityService::OnDeinitialize(std::function<void()> finished) {
  // Covers the signals connected in OnInitialize. The state's Exited connection and the window's
  // answers depend on `lifetime` instead.
  listeners.Restart();
  finished();
}

void ActivityService::Enter(bool withTransition, Callback callback) {
  Log::Info("Activity Enter");
  enterWithTransition = withTransition;
  // Counted before any branch, so the first caller sees 1 below and a later one 2 or more.
  entered.Raise();
  // An Exit is still waiting for a state switch to end. This Enter overrules it: the waiting exits
  // are answered with false and the mode simply goes on.
  if (isAwaitingStateTransitionDuringExit) {
    isAwaitingStateTransitionDuringExit = false;
    CompleteExits(false);
    if (callback) callback(true);
    return;
  }
  if (entered.Value() >= 2) {
    Log::Info(Log::Builder([&] {
      return fmt::format("Activity was already entered. Raising entered state to '{}'",
                         entered.Value());
    }));
    // A second caller arriving while the mode is still opening shares the first one's result; once
    // it is open, the answer is an immediate true.
    if (isEntering)
      enterCallbacks.push_back(std::move(callback));
    else if (callback)
      callback(true);
    return;
  }
  isEntering = true;
  enterCallbacks.push_back(std::move(callback));
  if (!ActivitySeams::StateMachine()) {
    ShowWindow(
        enterWithTransition, [this] { FinishEntering(true); }, [this] { FinishEntering(false); });
    return;
  }
  EnterActivityState();
}

// Reached from Enter and again from the signal handlers after a wait. The waiting branches leave
// the enter callbacks queued, so the callers hear nothing until the mode opens, fails or is
// exited.
void ActivityService::EnterActivityState() {
  IActivityStateMachine* states = ActivitySeams::StateMachine();
  if (!states) return;
  if (states->IsShuttingDown()) {
    Log::Warning(
        "Activity attempting to enter activity state while state machine is shutting down. This "
        "is a prohibited action.");
    isAwaitingStateMachineStartup = true;
    return;
  }
  if (!states->IsStarted()) {
    Log::Info("Activity awaiting for state machine startup.");
    isAwaitingStateMachineStartup = true;
    return;
  }
  if (states->IsSwitchingState()) {
    Log::Info("Activity awaiting for end of state transition.");
    isAwaitingStateTransition = true;
    return;
  }
  if (config.activityStateKey.empty()) {
    Log::Error("Activity State in activity config is not configured. Check ActivityConfig.");
    // The callers wait for an answer; without a state to enter it is a failure.
    FinishEntering(false);
    return;
  }
  Log::Info(Log::Builder(
      [&] { return fmt::format("Enter ActivityState '{}'", config.activityStateKey); }));
  // Entering is not finished here: OnActiveStateChanged notices the state becoming active, and the
  // window is shown after that.
  states->EnterStateOnTop(config.activityStateKey);
}

void ActivityService::OnStartSucceeded() {
  if (!isAwaitingStateMachineStartup) return;
  isAwaitingStateMachineStartup = false;
  EnterActivityState();
}

void ActivityService::OnActiveStateChanged(IActivityState& state, const std::string& previous) {
  IActivityStateMachine* states = ActivitySeams::StateMachine();
  // A change reported in mid-switch is ignored and the waiting flags stay set, since entering a
  // state now would only have to wait again.
  if ((states && states->IsSwitchingState()) || coreDeinitializing) return;
  if (isAwaitingStateTransition) {
    isAwaitingStateTransition = false;
    // The state was left while the mode was still held, and OnActivityStateExited hid the window.
    // It comes back without a transition before the state is entered again.
    if (wasActivityStateAborted) {
      wasActivityStateAborted = false;
      ShowWindow(false, {}, {});
    }
    EnterActivityState();
    return;
  }
  if (isEntering && state.Identifier() == config.activityStateKey) {
    Log::Info(Log::Builder(
        [&] { return fmt::format("ActivityState became active over '{}'", previous); }));
    OnActivityStateActive(state);
  }
}

void ActivityService::OnActivityStateActive(IActivityState& state) {
  // With nobody holding the mode and no exit pending, someone else entered the state directly; it
  // is left alone.
  if (entered.Value() == 0 && !isAwaitingStateTransitionDuringExit) {
    Log::Warning(
        "Activity State became active without use of Core.Activity service. This is not "
        "recommended.Use 'Core.Activity.Enter' instead of manipulating ActivityState yourself.");
    return;
  }
  if (!activityState) {
    activityState = &state;
    state.Exited.Connect(this, &ActivityService::OnActivityStateExited, lifetime);
  }
  // The last Exit arrived during the switch into this state, so the window is not shown and the
  // state is left straight away, with the transition that Exit asked for.
  if (isAwaitingStateTransitionDuringExit) {
    isAwaitingStateTransitionDuringExit = false;
    isAwaitingStateTransition = false;
    HideAndLeave(lastExitStateWithTransition);
    return;
  }
  ShowWindow(
      enterWithTransition, [this] { FinishEntering(true); },
      [this] {
        if (entered.Value() > 0)
          Log::Error(
              "Something is interfering with ActivityWindow while Activity is using it. This "
              "should never happen!");
        FinishEntering(false);
        // Read after the callbacks have run, because one of them may call Exit, which clears
        // activityState and leaves the state itself.
        if (IActivityState* current = activityState.Get()) {
          // Disconnected before ExitState: the count may still be above zero, and
          // OnActivityStateExited would take this exit for an interruption and wait to resume.
          current->Exited.Disconnect(this, &ActivityService::OnActivityStateExited);
          activityState.Reset();
          if (IActivityStateMachine* states = ActivitySeams::StateMachine())
            states->ExitState(*current);
        }
      });
}

void ActivityService::OnActivityStateExited() {
  activityState.Reset();
  if (entered.Value() == 0) return;
  Log::Info("ActivityState exited. It will be resumed once next state is loaded.");
  wasActivityStateAborted = true;
  isAwaitingStateTransition = true;
  HideWindow(false, {}, {});
}

void ActivityService::ShowWindow(bool withTransition, std::function<void()> shown,
                                 std::function<void()> cancelled) {
  IActivityWindow* window = ActivitySeams::Window();
  // A missing or already visible window counts as shown, and the callback then runs before this
  // method returns.
  if (!window || window->IsVisible()) {
    Log::Info("Activity cannot show ActivityWindow. Reporting successful show anyways.");
    if (shown) shown();
    return;
  }
  Log::Info("Activity show ActivityWindow");
  window->Show(withTransition, Guarded(std::move(shown)), Guarded(std::move(cancelled)));
}

void ActivityService::HideWindow(bool withTransition, std::function<void()> hidden,
                                 std::function<void()> cancelled) {
  IActivityWindow* window = ActivitySeams::Window();
  if (!window) {
    Log::Info("Activity cannot hide ActivityWindow. Reporting successful hide anyways.");
    if (hidden) hidden();
    return;
  }
  Log::Info("Activity hide ActivityWindow");
  window->Hide(withTransition, Guarded(std::move(hidden)), Guarded(std::move(cancelled)));
}

void ActivityService::HideAndLeave(bool withTransition) {
  // The handle is copied and the member cleared before hiding starts, so the service's own
  // ExitState is not mistaken for an interruption. The copy is tested again later, as the state
  // may be gone by then.
  Base::Handle<IActivityState> state = activityState;
  activityState.Reset();
  if (IActivityState* current = state.Get())
    current->Exited.Disconnect(this, &ActivityService::OnActivityStateExited);
  HideWindow(
      withTransition,
      [this, state] {
        Log::Info(Log::Builder([&] {
          return fmt::format("Hide Activity Window Success. Leaving ActivityState '{}'",
                             state ? state->Identifier() : std::string());
        }));
        IActivityStateMachine* states = ActivitySeams::StateMachine();
        if (state && states) states->ExitState(*state);
        CompleteExits(true);
      },
      [this, state] {
        Log::Info("Hide Activity Window Fail.");
        IActivityStateMachine* states = ActivitySeams::StateMachine();
        // Hiding was cancelled. The state is left only if no new Enter has taken hold of the mode
        // in the meantime.
        if (entered.Value() == 0 && state && states) {
          Log::Info("Leaving ActivityState on exit cancel");
          states->ExitState(*state);
        }
        CompleteExits(false);
      });
}

void ActivityService::FinishEntering(bool result) {
  isEntering = false;
  Log::Info(Log::Builder([&] {
    return fmt::format("Activity finish entering with result '{}'", result ? "True" : "False");
  }));
  // The list is moved out first, so a callback that calls Enter adds to a fresh list and not to
  // the one being walked.
  std::vector<Callback> callbacks = std::move(enterCallbacks);
  enterCallbacks.clear();
  for (Callback& callback : callbacks)
    if (callback) callback(result);
}

void ActivityService::Exit(bool withTransition, Callback callback) {
  Log::Info("Activity Exit");
  exitCallbacks.push_back(std::move(callback));
  if (entered.Value() == 0) {
    CompleteExits(false);
    Log::Error("Trying to exit Activity when it was not entered.\n Nothing holds the activity.");
    return;
  }
  entered.Release();
  // Other holders remain, so this callback stays queued. If A and B hold the mode and A exits, the
  // count is 1 and A waits; B's exit then answers both.
  if (entered.Value() > 0) {
    Log::Info(Log::Builder([&] {
      return fmt::format("Activity entered state released. Current entered state is '{}'",
                         entered.Value());
    }));
    return;
  }
  lastExitStateWithTransition = withTransition;
  // The service is still waiting to enter its state, so there is none to leave. Pending enters are
  // answered with false, and the exits with true.
  if (isAwaitingStateMachineStartup || isAwaitingStateTransition) {
    Log::Info(isAwaitingStateMachineStartup
                  ? "Exit Activity during state during state machine startup wait"
                  : "Exit Activity during state transition wait");
    isAwaitingStateMachineStartup = false;
    isAwaitingStateTransition = false;
    if (isEntering) FinishEntering(false);
    CompleteExits(true);
    return;
  }
  IActivityStateMachine* states = ActivitySeams::StateMachine();
  // The state being switched to may be the activity state, not yet tracked. Leaving is put off
  // until OnActivityStateActive sees it, or a new Enter cancels the exit.
  if (!activityState && states && states->IsSwitchingState()) {
    isAwaitingStateTransitionDuringExit = true;
    return;
  }
  HideAndLeave(withTransition);
}

void ActivityService::CompleteExits(bool result) {
  Log::Info(Log::Builder([&] {
    return fmt::format("Activity call exit callback with result '{}'", result ? "True" : "False");
  }));
  std::vector<Callback> callbacks = std::move(exitCallbacks);
  exitCallbacks.clear();
  for (Callback& callback : callbacks)
    if (callback) callback(result);
}

}  // namespace Tarvello
