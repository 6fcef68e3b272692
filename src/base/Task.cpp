/*
 * Runs coroutine tasks to their end and wakes whoever waits for them. A coroutine awaiting an
 * unfinished task leaves a weak callback with it in Suspend; when that task ends, Claim admits one
 * completer, Publish records the status and hands on the callbacks, and Resume steps the waiter
 * unless its owner has ended. Status, error, claim and callback lists share one process-wide lock,
 * which is released before callbacks run. Spawned tasks sit in a global list until they end or
 * SweepSpawned finds their owner gone. Delay and WhenAny have no frame and complete their states
 * directly.
 */
#include "base/Task.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>
#include <utility>

#include "base/Clock.h"
#include "base/ErrorReporter.h"

namespace Base {
namespace TaskDetail {

struct Access {
  static const std::shared_ptr<StateBase>& Of(const AnyTask& task) { return task.state; }
};

namespace {

// One lock for every task's ending and waiters: tasks end rarely and hold it briefly.
std::mutex& TaskLock() {
  // Allocated once and never freed, so a task that ends during static destruction can still lock
  // it.
  static std::mutex* lock = new std::mutex;
  return *lock;
}

// Each continuation has its own try block, so one that throws is reported and the rest still run.
void RunContinuations(std::vector<std::function<void()>>& continuations) {
  for (auto& continuation : continuations) {
    try {
      continuation();
    } catch (...) {
      ReportException("task continuation", std::current_exception());
    }
  }
}

struct SpawnedTask {
  std::shared_ptr<StateBase> state;
  LifetimeToken owner;
};

// Never destroyed: frames still waiting when the process ends are not resumed or torn down.
std::vector<SpawnedTask>& Spawned() {
  static auto* spawned = new std::vector<SpawnedTask>;
  return *spawned;
}

}  // namespace

StateBase::StateBase() = default;

StateBase::~StateBase() { DestroyFrame(); }

void StateBase::DestroyFrame() {
  awaiting = nullptr;
  // The handle is emptied before the frame is destroyed, so a local's destructor that leads back
  // here finds nothing to destroy twice.
  if (auto running = std::exchange(frame, {})) running.destroy();
}

TaskStatus StateBase::Status() const {
  std::lock_guard guard(TaskLock());
  return status;
}

std::exception_ptr StateBase::Error() const {
  std::lock_guard guard(TaskLock());
  return error;
}

void StateBase::RethrowIfFailed() const {
  TaskStatus current;
  std::exception_ptr failure;
  {
    // Both fields are copied under one lock so they belong to the same moment, and the throw
    // happens after it is released. A cancelled task carries an OperationCanceled error, so it
    // throws here as well.
    std::lock_guard guard(TaskLock());
    current = status;
    failure = error;
  }
  if (current == TaskStatus::Running) throw std::logic_error("the task has not ended yet");
  if (failure) std::rethrow_exception(failure);
}

// Claiming is separate from ending: the winner can still write its result while the status reads
// Running, and Publish then makes both visible together.
bool StateBase::Claim() {
  std::lock_guard guard(TaskLock());
  if (claimed) return false;
  claimed = true;
  return true;
}

void StateBase::Publish(TaskStatus ended, std::exception_ptr failure) {
  std::shared_ptr<StateBase> keep = shared_from_this();  // a continuation may drop the last holder
  std::vector<std::function<void()>> waiting;
  {
    std::lock_guard guard(TaskLock());
    status = ended;
    error = std::move(failure);
    // The list is taken out under the lock but run outside it, because continuations call Status,
    // which locks the same non-recursive mutex.
    waiting.swap(continuations);
  }
  if (waiting.empty()) return;
  if (MainThread::IsCurrent()) {
    RunContinuations(waiting);
    return;
  }
  // The status is already set at this point, so after an ending on another thread IsCompleted can
  // read true before the waiters have gone on.
  MainThread::Post([waiting = std::move(waiting)]() mutable { RunContinuations(waiting); });
}

bool StateBase::TryComplete(TaskStatus ended, std::exception_ptr failure) {
  if (!Claim()) return false;
  Publish(ended, std::move(failure));
  return true;
}

void StateBase::OnCompleted(std::function<void()> continuation) {
  {
    std::lock_guard guard(TaskLock());
    // Testing the status and adding to the list under one lock means an ending cannot slip between
    // them: either Publish takes this continuation along, or it runs below on the calling thread.
    if (status == TaskStatus::Running) {
      continuations.push_back(std::move(continuation));
      return;
    }
  }
  std::vector<std::function<void()>> now{std::move(continuation)};
  RunContinuations(now);
}

bool StateBase::Suspend(StateBase& waiter) {
  if (waiter.owned) InheritOwner(waiter.owner);
  std::weak_ptr<StateBase> weak = waiter.weak_from_this();
  std::lock_guard guard(TaskLock());
  // The task may have ended since await_ready looked. Returning false makes the coroutine go on at
  // once instead of parking for a wake-up that has already passed.
  if (status != TaskStatus::Running) return false;
  waiter.awaiting = this;
  // The callback holds the waiter weakly, so being waited for does not keep a dropped task alive.
  continuations.push_back([weak] { Resume(weak); });
  return true;
}

void StateBase::InheritOwner(const LifetimeToken& token) {
  if (owned) return;
  owned = true;
  owner = token;
  // The owner travels down the chain of awaited tasks: if A awaits B and B awaits C, giving A an
  // owner binds B and C too, stopping at a task that already has one.
  if (awaiting) awaiting->InheritOwner(token);
  PassOwner(token);
}

void StateBase::Abandon() {
  if (!frame) return;
  // Destroying the frame or running a continuation may release the last other holder, so this
  // reference keeps the state valid to the end of the call.
  std::shared_ptr<StateBase> keep = shared_from_this();
  DestroyFrame();
  TryComplete(TaskStatus::Canceled, std::make_exception_ptr(OperationCanceled()));
}

void Resume(const std::weak_ptr<StateBase>& waiter) {
  std::shared_ptr<StateBase> state = waiter.lock();
  if (!state || !state->frame) return;  // dropped by its holders meanwhile
  state->awaiting = nullptr;
  // The owner is checked right before each resume, since it may have ended while the wake-up was
  // waiting; the frame is then destroyed rather than stepped.
  if (state->owned && !state->owner.Alive()) {
    state->Abandon();
    return;
  }
  state->frame.resume();  // `state` holds the task for the length of the step
}

void PostResume(StateBase& waiter) {
  MainThread::Post([weak = waiter.weak_from_this()] { Resume(weak); });
}

void Finish(std::coroutine_handle<> frame, PromiseBase& promise) noexcept {
  // The promise lives inside the frame, so the error and a strong reference to the state must be
  // taken out before the frame is destroyed.
  std::exception_ptr failure = promise.error;
  std::shared_ptr<StateBase> state = promise.state->shared_from_this();
  // The frame goes first, so its locals and parameters are gone before any waiter goes on.
  state->frame = {};
  state->awaiting = nullptr;
  frame.destroy();
  // Any exception that escaped the body ends the task as Faulted, an uncaught OperationCanceled
  // from an awaited task included.
  if (failure)
    state->TryComplete(TaskStatus::Faulted, std::move(failure));
  else
    state->TryComplete(TaskStatus::Succeeded, {});
}

Task<void> Promise<void>::get_return_object() {
  auto created = std::make_shared<State<void>>();
  created->frame = std::coroutine_handle<Promise>::from_promise(*this);
  // The promise points back with a raw pointer because the state owns the frame; a shared pointer
  // here would form a cycle and the state would never be freed.
  state = created.get();
  return Task<void>(std::move(created));
}

void SweepSpawned() {
  std::vector<std::shared_ptr<StateBase>> ended;
  std::erase_if(Spawned(), [&](SpawnedTask& spawned) {
    if (spawned.owner.Alive()) return false;
    ended.push_back(std::move(spawned.state));
    return true;
  });
  // Abandoning waits until the list has been filtered, because it runs continuations, and the one
  // added by Spawn erases from that same list. A state without a frame is simply let go.
  for (auto& state : ended) state->Abandon();
}

namespace {

class DelayState final : public State<void> {
 public:
  ~DelayState() override {
    // Runs when the last holder lets go of an unfinished delay; a timer of 0 means none is
    // pending.
    if (timer) MainThread::CancelTimer(timer);
  }
  MainThread::TimerId timer = 0;
  CancellationRegistration registration;
};

class WhenAnyState final : public State<std::size_t> {
 public:
  std::vector<AnyTask> inputs;

  // With inputs A, B and C, if B ends first this is called with 1: the value becomes 1, and A and
  // C are spawned. When A ends later, its call with 0 fails to claim and changes nothing.
  void Decide(std::size_t winner) {
    if (!Claim()) return;
    value = winner;
    std::vector<AnyTask> others = std::move(inputs);
    inputs.clear();
    Publish(TaskStatus::Succeeded, {});
    // Without a new holder, the losing tasks could lose their last reference when this vector
    // goes, and their frames would be destroyed midway.
    for (AnyTask& other : others) {
      if (!other.IsCompleted()) Spawn(other, owned ? owner : LifetimeToken::Forever());
    }
  }

 protected:
  // This state has no frame and so awaits nothing itself; an owner would stop here unless passed
  // to the inputs explicitly.
  void PassOwner(const LifetimeToken& token) override {
    for (AnyTask& input : inputs) {
      if (input.IsValid()) InheritInput(input, token);
    }
  }

 private:
  static void InheritInput(AnyTask& input, const LifetimeToken& token) {
    Access::Of(input)->InheritOwner(token);
  }
};

}  // namespace
}  // namespace TaskDetail

using TaskDetail::StateBase;

TaskStatus AnyTask::Status() const { return state ? state->Status() : TaskStatus::Running; }

bool AnyTask::IsCompleted() const { return Status() != TaskStatus::Running; }

bool AnyTask::IsCompletedSuccessfully() const { return Status() == TaskStatus::Succeeded; }

bool AnyTask::IsFaulted() const { return Status() == TaskStatus::Faulted; }

bool AnyTask::IsCanceled() const { return Status() == TaskStatus::Canceled; }

std::exception_ptr AnyTask::Exception() const {
  // An empty task reads as Running, so the null state is not dereferenced. A cancelled task gives
  // null although its state holds an error.
  return Status() == TaskStatus::Faulted ? state->Error() : nullptr;
}

void AnyTask::ContinueWith(std::function<void()> continuation, const Lifetime& owner) const {
  ContinueWith(std::move(continuation), owner.GetToken());
}

void AnyTask::ContinueWith(std::function<void()> continuation, LifetimeToken owner) const {
  if (!state || !continuation) return;
  state->OnCompleted([continuation = std::move(continuation), owner = std::move(owner)] {
    if (owner.Alive()) continuation();
  });
}

void Spawn(const AnyTask& task, LifetimeToken owner) {
  std::shared_ptr<StateBase> state = TaskDetail::Access::Of(task);
  if (!state) return;
  state->InheritOwner(owner);
  // A task that has already ended is not listed; its continuation below then runs at once and
  // reports a fault.
  if (state->Status() == TaskStatus::Running) TaskDetail::Spawned().push_back({state, owner});
  state->OnCompleted([raw = state.get()] {
    std::erase_if(TaskDetail::Spawned(), [raw](const TaskDetail::SpawnedTask& spawned) {
      return spawned.state.get() == raw;
    });
    if (raw->Status() == TaskStatus::Faulted) ReportException("spawned task", raw->Error());
  });
}

void Spawn(const AnyTask& task, const Lifetime& owner) { Spawn(task, owner.GetToken()); }

Task<> CompletedTask() {
  auto state = std::make_shared<TaskDetail::State<void>>();
  state->TrySetResult();
  return Task<>(std::move(state));
}

Task<> Delay(int milliseconds) { return Delay(milliseconds, CancellationToken()); }

Task<> Delay(int milliseconds, CancellationToken token) {
  if (milliseconds < -1) throw std::invalid_argument("a delay is -1 or more milliseconds");
  auto state = std::make_shared<TaskDetail::DelayState>();
  // Cancellation is tested before the zero case, so a delay of 0 with a cancelled token ends as
  // Canceled, not Succeeded.
  if (token.IsCancellationRequested()) {
    state->TryComplete(TaskStatus::Canceled, std::make_exception_ptr(OperationCanceled()));
    return Task<>(std::move(state));
  }
  if (milliseconds == 0) {
    state->TrySetResult();
    return Task<>(std::move(state));
  }
  std::weak_ptr<TaskDetail::DelayState> weak = state;
  // A delay of -1 gets no timer, which leaves the token as its only way to end.
  if (milliseconds > 0) {
    state->timer = MainThread::After(milliseconds * Clock::TicksPerMillisecond, [weak] {
      if (auto delay = weak.lock()) {
        // Cleared first, so the destructor does not cancel a timer that has already fired.
        delay->timer = 0;
        delay->registration.Dispose();
        delay->TrySetResult();
      }
    });
  }
  state->registration = token.Register([weak] {
    if (auto delay = weak.lock()) {
      if (delay->timer) MainThread::CancelTimer(std::exchange(delay->timer, 0));
      delay->TryComplete(TaskStatus::Canceled, std::make_exception_ptr(OperationCanceled()));
    }
  });
  return Task<>(std::move(state));
}

Task<std::size_t> WhenAny(std::vector<AnyTask> tasks) {
  if (tasks.empty()) throw std::invalid_argument("WhenAny needs at least one task");
  for (const AnyTask& task : tasks) {
    if (!TaskDetail::Access::Of(task))
      throw std::invalid_argument("WhenAny cannot wait for an empty task");
  }
  auto state = std::make_shared<TaskDetail::WhenAnyState>();
  state->inputs = tasks;
  for (std::size_t i = 0; i < tasks.size(); ++i) {
    // Scanning in order makes the lowest index win among tasks that have already ended, before any
    // callback is registered.
    if (tasks[i].IsCompleted()) {
      state->Decide(i);
      return Task<std::size_t>(std::move(state));
    }
  }
  std::weak_ptr<TaskDetail::WhenAnyState> weak = state;
  for (std::size_t i = 0; i < tasks.size(); ++i) {
    // The loop reads its own `tasks`, because a task that ends meanwhile calls Decide at once, and
    // that empties the state's inputs.
    TaskDetail::Access::Of(tasks[i])->OnCompleted([weak, i] {
      if (auto whenAny = weak.lock()) whenAny->Decide(i);
    });
  }
  return Task<std::size_t>(std::move(state));
}

}  // namespace Base
