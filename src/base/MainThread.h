#pragma once

#include <cstdint>
#include <functional>

namespace Base {

/// The main thread's queue. Any thread may post a callback; the frame loop pumps the queue once
/// per frame on the main thread, which also fires due timers (delays and time-outs measured on
/// the clock). It exists before any service does, and lives for the whole process.
///
/// `Pump` runs the callbacks posted before it began, in order of arrival; callbacks posted while
/// they run wait for the next pump. A callback that throws ends the pump and the exception
/// reaches the caller; the callbacks after it stay queued for the next pump, so none is lost.
class MainThread {
 public:
  using Callback = std::function<void()>;
  using TimerId = std::uint64_t;

  /// Records the calling thread as the main thread. The thread that loads the program is the
  /// main thread until this is called.
  static void SetCurrentThread();
  static bool IsCurrent();

  /// Queues `callback` for the next pump; from any thread. An empty callback is ignored.
  static void Post(Callback callback);
  /// Runs `callback` at once on the main thread, otherwise queues it.
  static void Execute(Callback callback);
  /// Posted callbacks, then timers that are due. Only the main thread may pump.
  static void Pump();
  /// Whether `Pump` has run at least once.
  static bool WasPumped();
  /// Blocks until something is posted or `timeoutMilliseconds` pass; true when something is
  /// queued. For tools and tests that wait for a worker without a frame loop.
  static bool WaitForPosted(std::int64_t timeoutMilliseconds);

  /// Runs `callback` in the first pump at which `ticks` (100 ns) have passed on the clock.
  static TimerId After(std::int64_t ticks, Callback callback);
  /// Cancels a timer that has not fired; anything else is ignored.
  static void CancelTimer(TimerId timer);
};

/// A small pool of worker threads for work that must not hold up the frame: jobs run in order
/// of submission on whichever worker is free. Results go back through `MainThread::Post`.
/// The pool starts with its first job and finishes queued jobs when the process ends.
class ThreadPool {
 public:
  static void Submit(std::function<void()> job);
  /// Blocks until no job is queued or running, or `timeoutMilliseconds` pass; true when idle.
  /// For a loop on a virtual clock, so that work taking real time costs it no virtual time.
  static bool WaitUntilIdle(std::int64_t timeoutMilliseconds);
};

}  // namespace Base
