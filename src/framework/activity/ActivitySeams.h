#pragma once

#include <functional>
#include <string>

#include "base/Handle.h"
#include "base/Signal.h"

namespace Tarvello {

/// A state of the state machine as the activity service sees it.
class IActivityState : public Base::Trackable {
 public:
  virtual const std::string& Identifier() const = 0;
  /// Raised when the state is left, whoever left it.
  Base::Signal<> Exited;
};

/// What the activity service needs of the state machine. The states service provides it.
class IActivityStateMachine {
 public:
  virtual ~IActivityStateMachine() = default;
  virtual bool IsStarted() const = 0;
  virtual bool IsShuttingDown() const = 0;
  virtual bool IsSwitchingState() const = 0;
  /// Enters the state registered under `key` on top of the current one.
  virtual void EnterStateOnTop(const std::string& key) = 0;
  virtual void ExitState(IActivityState& state) = 0;

  /// The new active state and the name of the one it replaced.
  Base::Signal<IActivityState&, const std::string&> ActiveStateChanged;
  Base::Signal<> StartSucceeded;
};

/// The predefined full-screen window that blocks touches while the activity mode lasts. Each
/// request answers exactly once, with done or cancelled.
class IActivityWindow {
 public:
  virtual ~IActivityWindow() = default;
  virtual bool IsVisible() const = 0;
  virtual void Show(bool withTransition, std::function<void()> shown,
                    std::function<void()> cancelled) = 0;
  virtual void Hide(bool withTransition, std::function<void()> hidden,
                    std::function<void()> cancelled) = 0;
};

/// Where the activity service finds the state machine, its window and the platform's touch
/// requests. The states and windows services fill these when they start; until then the
/// activity mode runs without a state and treats a missing window as shown.
class ActivitySeams {
 public:
  static void SetStateMachine(IActivityStateMachine* machine) { stateMachine = machine; }
  static IActivityStateMachine* StateMachine() { return stateMachine; }
  static void SetWindow(IActivityWindow* window) { activityWindow = window; }
  static IActivityWindow* Window() { return activityWindow; }

  /// Raised by the plug-in layer, on the main thread, to ask for the busy mode and to end it.
  static Base::Signal<>& DisableAllTouches();
  static Base::Signal<>& EnableAllTouches();

 private:
  static inline IActivityStateMachine* stateMachine = nullptr;
  static inline IActivityWindow* activityWindow = nullptr;
};

}  // namespace Tarvello
