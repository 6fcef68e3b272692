#pragma once

#include <memory>

#include "base/DateTime.h"
#include "base/Lifetime.h"
#include "base/Routine.h"
#include "game/addons/ITimer.h"
#include "game/modules/IAsyncInit.h"

namespace Simmerak::Addons {

/// A countdown in real time (the time scale and game pauses do not touch it). A cyclic one
/// starts its next period once the callback has returned; lateness is not caught up. An
/// exception from the callback is logged and the timer goes on.
class RoutineTimer : public ITimer {
 public:
  RoutineTimer();
  ~RoutineTimer() override;

  void Start(float durationInSeconds, Callback callback, bool isCyclic) override;
  void Stop() override;
  bool IsActive() const override { return active; }
  Base::TimeSpan GetRemainingTime() const override;
  float GetRemainingSeconds() const override;
  Base::TimeSpan GetTotalDuration() const override;
  float GetTotalDurationInSeconds() const override { return durationInSeconds; }

  Base::DateTime FinishingTime() const { return finishingTime; }
  bool AutoRepeat() const { return autoRepeat; }

 private:
  Base::Routine TimerRoutine(std::uint64_t run);

  Callback callbackToInvoke;
  Base::DateTime finishingTime = Base::DateTime::MinValue();
  Base::RoutineHandle timerRoutineHandler;
  std::uint64_t currentRun = 0;
  float durationInSeconds = 0;
  bool autoRepeat = false;
  bool active = false;
  Base::Lifetime lifetime;  // last, so the routine ends first
};

/// A timeline of callbacks on its own clock of unscaled frame time, which stands still while
/// paused. Callbacks already due still fire while paused.
class RoutineTimedEventInvokeQueue : public ITimedEventInvokeQueue {
 public:
  RoutineTimedEventInvokeQueue();
  ~RoutineTimedEventInvokeQueue() override;

  bool IsActive() const override { return active; }
  bool IsPaused() const override { return paused; }
  void Start() override;
  void Pause() override { paused = true; }
  void Resume() override { paused = false; }
  void Stop() override;
  void Append(float secondsToInvoke, Callback callback) override;
  float CurrentTime() const { return currentTime; }

 private:
  struct TimedEventEntry {
    float InvokeTime;
    Callback EventToInvoke;
  };
  Base::Routine UpdateRoutine();
  void InvokeEventsForCurrentTime();

  std::vector<TimedEventEntry> timedEventCollection;
  std::vector<TimedEventEntry> timedEventsToTrigger;
  Base::RoutineHandle updateRoutineHandler;
  float currentTime = 0;
  bool active = false;
  bool paused = false;
  Base::Lifetime lifetime;  // last
};

/// The addons' timer factory.
class Timers : public Modules::IAsyncInit {
 public:
  bool IsInitialized() const override { return initialized; }
  void Initialize(Callback callback) override;
  /// Timers already handed out keep running.
  void Deinitialize() override { initialized = false; }

  std::shared_ptr<ITimer> CreateTimer();
  std::shared_ptr<ITimedEventInvokeQueue> CreateTimedEventInvokeQueue();

 private:
  bool initialized = false;
};

}  // namespace Simmerak::Addons
