#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "base/Lifetime.h"

namespace Base {

class RoutineRunner;

/// Names one started routine, for stopping it or waiting for its end. A routine has its handle
/// from the moment it is created, so code can store it before the first step runs.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

/// What a suspended routine waits for. Filled by the wait objects below; read by the runner.
struct RoutineWait {
  enum class Kind {
    NextFrame,
    EndOfFrame,
    FixedStep,
    ScaledSeconds,
    RealSeconds,
    Until,
    Object,
    Routine
  };
  Kind kind = Kind::NextFrame;
  double seconds = 0;
  const std::function<bool()>* until = nullptr;
  class WaitObject* object = nullptr;
  RoutineHandle routine;
};

/// A frame-stepped coroutine: a sequence that waits reads top to bottom.
///
///   Routine Combo::Countdown(float seconds) {
///     co_await WaitForSeconds(seconds);
///     PayBonus();
///   }
///   runner.Start(Countdown(2.5f), lifetime);
///
/// Creating a routine runs nothing; `RoutineRunner::Start` runs its first step at once, inside
/// the call, and later steps once per frame when what it waits for has come. A routine is bound
/// to an owner's `Lifetime` and is dropped, without being resumed, once that ends.
///
/// Routines take their parameters by value and are never capturing lambdas: the frame outlives
/// the call, so a reference parameter or a lambda's captures would dangle. A member function is
/// fine, since the owner's lifetime guards `this`. When a routine is dropped its locals are
/// destroyed without resuming it; their destructors must not reach into the owner.
class [[nodiscard]] Routine {
 public:
  struct promise_type {
    Routine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    RoutineHandle handle;
    RoutineWait wait;
    RoutineRunner* runner = nullptr;
    std::exception_ptr error;
  };

  Routine(Routine&& other) noexcept;
  Routine& operator=(Routine&& other) noexcept;
  ~Routine();

  /// The handle this routine will have once started.
  RoutineHandle Handle() const;

  /// Waiting on a routine runs it as a nested routine of the same owner: its first step runs at
  /// once; the waiting routine goes on in the first frame after it ends, and stopping the waiting
  /// routine stops it too.
  struct NestedAwaiter {
    Routine* routine;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<promise_type> waiting);
    void await_resume() const noexcept {}
  };
  NestedAwaiter operator co_await() && { return {this}; }

 private:
  friend class RoutineRunner;
  explicit Routine(std::coroutine_handle<promise_type> frame) : frame(frame) {}
  std::coroutine_handle<promise_type> frame;
};

/// The one awaiter behind every wait object: it hands its request to the routine's runner.
struct RoutineAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> routine) const noexcept;
  void await_resume() const noexcept {}
};

/// Go on in the next frame, after that frame's update.
struct NextFrame {
  RoutineAwaiter operator co_await() const { return {{RoutineWait::Kind::NextFrame}}; }
};

/// Go on at the end of this frame (or the next one, when already at its end).
struct EndOfFrame {
  RoutineAwaiter operator co_await() const { return {{RoutineWait::Kind::EndOfFrame}}; }
};

/// Go on after the next fixed time step.
struct FixedStep {
  RoutineAwaiter operator co_await() const { return {{RoutineWait::Kind::FixedStep}}; }
};

/// Go on once this many seconds of scaled (game) time have passed; never in the same frame.
/// Time scale 0 holds it.
struct WaitForSeconds {
  double seconds;
  RoutineAwaiter operator co_await() const { return {{RoutineWait::Kind::ScaledSeconds, seconds}}; }
};

/// Go on once this many seconds of real time have passed on the clock, whatever the time scale.
struct WaitForRealSeconds {
  double seconds;
  RoutineAwaiter operator co_await() const { return {{RoutineWait::Kind::RealSeconds, seconds}}; }
};

/// Go on in the first frame, after the current one, at which `predicate` holds. The predicate
/// is asked once per frame, and only while the owner lives.
struct WaitUntil {
  std::function<bool()> predicate;
  RoutineAwaiter operator co_await() const { return {{RoutineWait::Kind::Until, 0, &predicate}}; }
};

/// Go on in the first frame, after the current one, in which the routine `routine` is not
/// running: it ended, was stopped, or never started.
struct WaitForRoutine {
  RoutineHandle routine;
  RoutineAwaiter operator co_await() const {
    return {{RoutineWait::Kind::Routine, 0, nullptr, nullptr, routine}};
  }
};

/// A wait defined by its own test, asked once per frame from the next frame on. One object can
/// be awaited again and again. It must live until the wait is over.
class WaitObject {
 public:
  virtual ~WaitObject() = default;
  virtual bool KeepWaiting() = 0;

  RoutineAwaiter operator co_await() { return {{RoutineWait::Kind::Object, 0, nullptr, this}}; }
};

/// Work that finishes later (a scene load, a web request) as a routine sees it.
class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;
  virtual bool IsDone() const = 0;
  /// From 0 to 1.
  virtual float Progress() const = 0;
};

/// Waits until an operation is done. It shares the operation, so the wait cannot outlive it.
class WaitForOperation final : public WaitObject {
 public:
  explicit WaitForOperation(std::shared_ptr<const AsyncOperation> operation);
  bool KeepWaiting() override;

 private:
  std::shared_ptr<const AsyncOperation> operation;
};

/// Owns running routines and steps them. The frame loop calls `BeginFrame` with the frame's
/// scaled and unscaled deltas before any update callback, `Update` once after the update
/// callbacks and before the late ones, `FixedUpdate` for each fixed step, and `EndOfFrame` last.
/// Every wait except the end of the frame goes on no earlier than the next frame. Scaled seconds
/// count the scaled deltas, so time scale 0 holds them; real seconds count the clock's time.
///
/// A routine may start, stop or restart any routine, itself included, from inside a step; a
/// stopped routine that is in its step finishes that step and is then dropped. Stopping a
/// routine that is not running does nothing. An exception that escapes a step is reported and
/// ends that routine alone. Main thread only.
class RoutineRunner {
 public:
  RoutineRunner();
  ~RoutineRunner();
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;

  /// Runs the routine's first step now. Returns its handle, which reads as not running if the
  /// routine already ended; with an owner that has already ended, nothing runs.
  RoutineHandle Start(Routine routine, const Lifetime& owner);
  RoutineHandle Start(Routine routine, LifetimeToken owner);

  void Stop(RoutineHandle routine);
  void StopAll(const Lifetime& owner);
  void StopAll();

  bool IsRunning(RoutineHandle routine) const;
  /// The routine whose step is running now (the innermost, when a step starts another), or an
  /// empty handle between steps. Lets a routine stop itself without having stored its handle.
  RoutineHandle Current() const { return current; }
  std::size_t Count() const;

  void BeginFrame(double scaledDelta, double unscaledDelta);
  void Update();
  void FixedUpdate();
  void EndOfFrame();

  /// The deltas of the current frame, and their sums since the runner began.
  double ScaledDelta() const { return scaledDelta; }
  double UnscaledDelta() const { return unscaledDelta; }
  double ScaledTime() const { return scaledTime; }
  double UnscaledTime() const { return unscaledTime; }
  /// Frames begun.
  std::uint64_t FrameCount() const { return frame; }

 private:
  friend struct Routine::NestedAwaiter;
  struct Entry;
  enum class Phase { Update, Fixed, End };

  RoutineHandle Launch(Routine routine, LifetimeToken owner, std::uint64_t parent);
  void Step(Entry& entry);
  void Arm(Entry& entry);
  bool Ready(Entry& entry, Phase phase);
  void RunPhase(Phase phase);
  void Kill(Entry& entry);
  Entry* Find(RoutineHandle routine) const;
  void Compact();

  std::vector<std::unique_ptr<Entry>> entries;
  RoutineHandle current;
  double scaledDelta = 0;
  double unscaledDelta = 0;
  double scaledTime = 0;
  double unscaledTime = 0;
  std::uint64_t frame = 0;
  std::uint64_t phaseTick = 0;
  int depth = 0;
  bool inPhase = false;
};

}  // namespace Base
