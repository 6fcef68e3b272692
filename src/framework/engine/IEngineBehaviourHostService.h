#pragma once

#include "base/Delegate.h"
#include "base/Lifetime.h"
#include "base/Routine.h"
#include "base/Signal.h"
#include "framework/kernel/CoreService.h"

namespace Tarvello::Engine {

/// The framework's bridge to the engine's frame loop (`Core::EngineBehaviourHost`): frame and
/// application events, routines for objects that are not scene components, and delayed calls.
/// The events belong to the host object, so they can be reached only once the service is
/// initialized.
class IEngineBehaviourHostService : public virtual ICoreService {
 public:
  using Callback = Base::Delegate<void()>;
  using Completion = Base::Delegate<void(Base::RoutineHandle)>;

  virtual Base::Signal<>& Update() = 0;
  virtual Base::Signal<>& LateUpdate() = 0;
  virtual Base::Signal<bool>& ApplicationPause() = 0;
  virtual Base::Signal<bool>& ApplicationFocus() = 0;
  virtual Base::Signal<>& ApplicationQuit() = 0;
  virtual Base::Signal<>& Disable() = 0;

  /// Calls `callback` once `seconds` of real time (time scale ignored) have passed in frame
  /// steps, never before the next frame, unless `owner` ends first.
  virtual void InvokeAfterRealtime(Callback callback, float seconds, Base::LifetimeToken owner) = 0;
  /// The same in game time: a time scale of 0 holds it.
  virtual void InvokeAfter(Callback callback, float seconds, Base::LifetimeToken owner) = 0;
  /// Cancels every pending delayed call of `callback`.
  virtual void CancelInvokeAfter(const Callback& callback) = 0;
  /// Starts `routine` on the host; an empty handle when the host object is gone.
  virtual Base::RoutineHandle StartRoutine(Base::Routine routine) = 0;
  /// The same, and calls `completion` with the routine's handle once it has ended by itself.
  virtual Base::RoutineHandle StartRoutine(Base::Routine routine, Completion completion,
                                           Base::LifetimeToken owner) = 0;
  /// Stops the routine, and with it a pending completion. Harmless for one that is not running.
  virtual void StopRoutine(Base::RoutineHandle routine) = 0;
};

}  // namespace Tarvello::Engine
