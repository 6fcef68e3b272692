#pragma once

#include <concepts>
#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "base/Cancellation.h"
#include "base/Lifetime.h"
#include "base/MainThread.h"

namespace Base {

enum class TaskStatus { Running, Succeeded, Faulted, Canceled };

template <typename T = void>
class Task;

namespace TaskDetail {

/// The shared state of one task: its status, result or error, and who waits for it. The state
/// owns the coroutine frame that computes it; waiters hold the state, so ownership runs from
/// waiter to awaited and nothing holds a waiter but its own task.
class StateBase : public std::enable_shared_from_this<StateBase> {
 public:
  StateBase();
  virtual ~StateBase();
  StateBase(const StateBase&) = delete;
  StateBase& operator=(const StateBase&) = delete;

  TaskStatus Status() const;
  std::exception_ptr Error() const;
  /// Throws the fault or `OperationCanceled`; throws `std::logic_error` while running.
  void RethrowIfFailed() const;

  /// Takes the right to complete the task; only the first caller gets it.
  bool Claim();
  void Publish(TaskStatus status, std::exception_ptr error);
  bool TryComplete(TaskStatus status, std::exception_ptr error);

  /// Calls `continuation` once the task has ended: at once if it has, else when it ends on the
  /// main thread, or from the main thread's queue when it ends on another thread.
  void OnCompleted(std::function<void()> continuation);
  /// Parks the coroutine of `waiter` until this task ends; false when it already has.
  bool Suspend(StateBase& waiter);
  /// From now on, the frame goes on only while `owner` lives. The first owner counts; it passes
  /// to whatever the frame is waiting on.
  void InheritOwner(const LifetimeToken& owner);
  /// Destroys the frame without resuming it and ends the task as cancelled.
  void Abandon();
  bool HasFrame() const { return static_cast<bool>(frame); }

  std::coroutine_handle<> frame;
  StateBase* awaiting = nullptr;

 protected:
  virtual void PassOwner(const LifetimeToken&) {}
  bool owned = false;
  LifetimeToken owner;

 private:
  friend void Resume(const std::weak_ptr<StateBase>& waiter);
  void DestroyFrame();

  TaskStatus status = TaskStatus::Running;
  bool claimed = false;
  std::exception_ptr error;
  std::vector<std::function<void()>> continuations;
};

template <typename T>
class State : public StateBase {
 public:
  T Get() const {
    RethrowIfFailed();
    return *value;
  }
  bool TrySetResult(T result) {
    if (!Claim()) return false;
    value.emplace(std::move(result));
    Publish(TaskStatus::Succeeded, {});
    return true;
  }
  std::optional<T> value;
};

template <>
class State<void> : public StateBase {
 public:
  void Get() const { RethrowIfFailed(); }
  bool TrySetResult() { return TryComplete(TaskStatus::Succeeded, {}); }
};

struct PromiseBase;
struct Access;
void Finish(std::coroutine_handle<> frame, PromiseBase& promise) noexcept;
void Resume(const std::weak_ptr<StateBase>& waiter);
void PostResume(StateBase& waiter);

struct PromiseBase {
  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    template <typename P>
    void await_suspend(std::coroutine_handle<P> frame) const noexcept {
      Finish(frame, frame.promise());
    }
    void await_resume() const noexcept {}
  };

  std::suspend_never initial_suspend() const noexcept { return {}; }
  FinalAwaiter final_suspend() const noexcept { return {}; }
  void unhandled_exception() noexcept { error = std::current_exception(); }

  StateBase* state = nullptr;
  std::exception_ptr error;
};

template <typename T>
struct Promise : PromiseBase {
  Task<T> get_return_object();
  template <typename U>
  void return_value(U&& result) {
    static_cast<State<T>*>(state)->value.emplace(std::forward<U>(result));
  }
};

template <>
struct Promise<void> : PromiseBase {
  Task<void> get_return_object();
  void return_void() const noexcept {}
};

template <typename T>
struct Awaiter {
  std::shared_ptr<State<T>> state;
  bool await_ready() const { return state->Status() != TaskStatus::Running; }
  template <std::derived_from<PromiseBase> P>
  bool await_suspend(std::coroutine_handle<P> waiting) const {
    return state->Suspend(*waiting.promise().state);
  }
  T await_resume() const { return state->Get(); }
};

struct YieldAwaiter {
  bool await_ready() const noexcept { return false; }
  template <std::derived_from<PromiseBase> P>
  void await_suspend(std::coroutine_handle<P> waiting) const {
    PostResume(*waiting.promise().state);
  }
  void await_resume() const noexcept {}
};

}  // namespace TaskDetail

/// A task of any result type: what `WhenAny`, `Spawn` and status checks need. A default-made
/// task is empty: it reads as running and never ends.
class AnyTask {
 public:
  AnyTask() = default;

  bool IsValid() const { return state != nullptr; }
  TaskStatus Status() const;
  /// Has ended: succeeded, faulted or cancelled.
  bool IsCompleted() const;
  bool IsCompletedSuccessfully() const;
  bool IsFaulted() const;
  bool IsCanceled() const;
  std::exception_ptr Exception() const;

  /// Calls `continuation` on the main thread once the task has ended (at once if it has),
  /// unless `owner` has ended by then. A continuation that throws is reported.
  void ContinueWith(std::function<void()> continuation, const Lifetime& owner) const;
  void ContinueWith(std::function<void()> continuation, LifetimeToken owner) const;

 protected:
  explicit AnyTask(std::shared_ptr<TaskDetail::StateBase> state) : state(std::move(state)) {}

 private:
  friend struct TaskDetail::Access;
  std::shared_ptr<TaskDetail::StateBase> state;
};

/// An awaitable result that arrives later, on the main thread.
///
///   Task<bool> Shop::Buy(std::string id) {
///     auto receipt = co_await store.Purchase(id);
///     co_return receipt.ok;
///   }
///
/// Calling a task coroutine runs it at once, up to its first wait that is not over yet; a
/// waiter goes on on the main thread when the awaited task ends. An exception that escapes the
/// body faults the task and is thrown again to whoever awaits it. Copies share one state.
///
/// A task is kept by whoever holds it: when the last holder lets go of an unfinished task its
/// frame is destroyed without resuming. Hand a call that should run on by itself to `Spawn`,
/// with the owner whose life it may not outlive. A waiting task passes its owner to the tasks it
/// awaits; once the owner ends, none of them is resumed again.
///
/// Task coroutines take their parameters by value and are never capturing lambdas: the frame
/// outlives the call. Main thread only; `TaskCompletionSource` may be completed from any thread.
template <typename T>
class [[nodiscard]] Task : public AnyTask {
 public:
  using promise_type = TaskDetail::Promise<T>;

  Task() = default;
  explicit Task(std::shared_ptr<TaskDetail::State<T>> state)
      : AnyTask(state), typed(std::move(state)) {}

  /// The result of a task that succeeded; rethrows a fault or `OperationCanceled`, and throws
  /// `std::logic_error` while the task runs.
  T Result() const { return Typed().Get(); }

  TaskDetail::Awaiter<T> operator co_await() const {
    Typed();
    return {typed};
  }

 private:
  const TaskDetail::State<T>& Typed() const {
    if (!typed) throw std::logic_error("an empty task cannot be awaited");
    return *typed;
  }
  std::shared_ptr<TaskDetail::State<T>> typed;
};

template <typename T>
Task<T> TaskDetail::Promise<T>::get_return_object() {
  auto created = std::make_shared<State<T>>();
  created->frame = std::coroutine_handle<Promise>::from_promise(*this);
  state = created.get();
  return Task<T>(std::move(created));
}

/// A task whose ending is set by hand. The first setting counts; later ones report false
/// (`TrySet...`) or throw `std::logic_error` (`Set...`). Any number of waiters may await the
/// task. Settable from any thread; waiters go on on the main thread.
template <typename T = void>
class TaskCompletionSource {
 public:
  TaskCompletionSource() : state(std::make_shared<TaskDetail::State<T>>()) {}

  Task<T> GetTask() const { return Task<T>(state); }

  template <typename U>
  requires(!std::is_void_v<T> && std::is_convertible_v<U&&, T>) bool TrySetResult(U&& value) {
    return state->TrySetResult(T(std::forward<U>(value)));
  }
  bool TrySetResult() requires std::is_void_v<T> { return state->TrySetResult(); }
  bool TrySetException(std::exception_ptr error) {
    return state->TryComplete(TaskStatus::Faulted, std::move(error));
  }
  bool TrySetCanceled() {
    return state->TryComplete(TaskStatus::Canceled, std::make_exception_ptr(OperationCanceled()));
  }

  template <typename... U>
  void SetResult(U&&... value) {
    Check(TrySetResult(std::forward<U>(value)...));
  }
  void SetException(std::exception_ptr error) { Check(TrySetException(std::move(error))); }
  void SetCanceled() { Check(TrySetCanceled()); }

 private:
  static void Check(bool set) {
    if (!set) throw std::logic_error("the task has already ended");
  }
  std::shared_ptr<TaskDetail::State<T>> state;
};

template <typename T>
Task<std::decay_t<T>> FromResult(T&& value) {
  TaskCompletionSource<std::decay_t<T>> source;
  source.TrySetResult(std::forward<T>(value));
  return source.GetTask();
}

Task<> CompletedTask();

/// A task that ends after `milliseconds` on the clock (0: already ended; -1: never), or is
/// cancelled when `token` is. It ends from the main thread's pump.
Task<> Delay(int milliseconds);
Task<> Delay(int milliseconds, CancellationToken token);

/// Resumes the awaiting task from the next pump of the main thread.
inline TaskDetail::YieldAwaiter Yield() { return {}; }

/// Ends when the first of `tasks` ends, with its index; among tasks that have already ended,
/// the first listed wins. The others run on, kept alive until they end (bound to the owner of
/// the task that awaits this one, if any).
Task<std::size_t> WhenAny(std::vector<AnyTask> tasks);

template <typename... Tasks>
requires(sizeof...(Tasks) > 1 && (std::derived_from<Tasks, AnyTask> &&
                                  ...)) Task<std::size_t> WhenAny(const Tasks&... tasks) {
  return WhenAny(std::vector<AnyTask>{tasks...});
}

/// Lets `task` run on by itself until it ends, or until `owner` ends: from then on it is never
/// resumed, and its frame is freed by the next pump of the main thread at the latest. A fault
/// nobody can await any more is reported.
void Spawn(const AnyTask& task, LifetimeToken owner);
void Spawn(const AnyTask& task, const Lifetime& owner);

/// Runs `work` on the thread pool; the task ends on the main thread with its result or fault.
/// `work` must not touch main-thread objects.
template <typename F>
auto RunOnWorker(F work) -> Task<std::invoke_result_t<F&>> {
  using T = std::invoke_result_t<F&>;
  auto state = std::make_shared<TaskDetail::State<T>>();
  ThreadPool::Submit([state, work = std::move(work)]() mutable {
    try {
      if constexpr (std::is_void_v<T>) {
        work();
        MainThread::Post([state] { state->TrySetResult(); });
      } else {
        auto result = std::make_shared<T>(work());
        MainThread::Post([state, result] { state->TrySetResult(std::move(*result)); });
      }
    } catch (...) {
      MainThread::Post([state, error = std::current_exception()] {
        state->TryComplete(TaskStatus::Faulted, error);
      });
    }
  });
  return Task<T>(std::move(state));
}

}  // namespace Base
