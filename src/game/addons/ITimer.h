#pragma once

#include <functional>

#include "base/TimeSpan.h"

namespace Simmerak::Addons {

/// A countdown as a display sees it.
class IReadOnlyTimer {
 public:
  virtual ~IReadOnlyTimer() = default;
  virtual bool IsActive() const = 0;
  virtual Base::TimeSpan GetRemainingTime() const = 0;
  virtual float GetRemainingSeconds() const = 0;
  virtual Base::TimeSpan GetTotalDuration() const = 0;
  virtual float GetTotalDurationInSeconds() const = 0;
};

/// A countdown that calls back when it runs out, once or every period.
class ITimer : public IReadOnlyTimer {
 public:
  using Callback = std::function<void()>;
  /// Stops any run in progress and starts a new one.
  virtual void Start(float durationInSeconds, Callback callback, bool isCyclic) = 0;
  virtual void Stop() = 0;
};

/// A timeline of callbacks at offsets from its start, on its own pausable clock.
class ITimedEventInvokeQueue {
 public:
  using Callback = std::function<void()>;
  virtual ~ITimedEventInvokeQueue() = default;
  virtual bool IsActive() const = 0;
  virtual bool IsPaused() const = 0;
  virtual void Start() = 0;
  virtual void Pause() = 0;
  virtual void Resume() = 0;
  /// Ends the run and drops every pending callback.
  virtual void Stop() = 0;
  /// Schedules `callback` `secondsToInvoke` after the queue's current time; equal times fire
  /// in the order they were appended.
  virtual void Append(float secondsToInvoke, Callback callback) = 0;
};

}  // namespace Simmerak::Addons
