#pragma once

#include <concepts>
#include <functional>
#include <list>
#include <memory>

#include "base/Routine.h"
#include "framework/engine/IEngineBehaviourHostService.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/Semaphore.h"
#include "framework/worker/SimplifyQueue.h"
#include "framework/worker/Task.h"

namespace Tarvello::Worker {

/// Runs queued work items strictly one after another on the main thread, each taking as many
/// frames as it needs, on a routine of the engine host. A lock count holds back the start of
/// further items (a started one still finishes). Before each item starts the queue is
/// simplified: two adjacent items where the second undoes the first are both dropped, and an
/// item followed by another and then by an equivalent of itself gives way to that equivalent.
template <std::derived_from<Task> T>
class Worker {
 public:
  using Item = std::shared_ptr<T>;

  /// Runs its routine on `host`; by default the host in `Core`.
  explicit Worker(Engine::IEngineBehaviourHostService* host = Core::EngineBehaviourHost())
      : host(host) {}
  ~Worker() {
    if (processing && host) host->StopRoutine(processing);
  }
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  const std::list<Item>& Tasks() const { return tasks; }
  const Item& CurrentTask() const { return currentTask; }
  bool IsLocked() const { return semaphore.IsLocked(); }
  int LockDepth() const { return semaphore.Value(); }

  void Lock() { semaphore.Raise(); }
  void Unlock() {
    const bool wasLocked = semaphore.IsLocked();
    semaphore.Release();
    if (wasLocked && !semaphore.IsLocked()) TryRun();
  }

  /// False when the running item already does what `task` would (nothing queued behind it), or
  /// when this very item is queued already.
  bool RegisterTask(Item task) {
    if (!task) return false;
    if (currentTask && tasks.empty() && currentTask->IsTheSameAs(*task)) return false;
    for (const Item& queued : tasks) {
      if (queued == task) {
        Log::Error("Task already registered!");
        return false;
      }
    }
    tasks.push_back(std::move(task));
    TryRun();
    return true;
  }

  void RemoveTask(const std::function<bool(const T&)>& matches) {
    tasks.remove_if([&](const Item& item) { return matches(*item); });
  }
  void ClearTasks() { tasks.clear(); }

 private:
  void TryRun() {
    if (IsLocked() || processing || !host) return;
    Base::Routine routine = Process();
    processing = routine.Handle();
    // An empty handle: the host object is gone and nothing will run.
    if (!host->StartRoutine(std::move(routine))) processing = {};
  }

  Base::Routine Process() {
    while (!tasks.empty()) {
      while (IsLocked()) co_await Base::NextFrame{};
      Item next = ResolveNext();
      if (!next) break;
      if (next->IsValidTask()) {
        next->Execute();
        while (!next->IsFinished()) co_await Base::NextFrame{};
      } else {
        next->Abort();
      }
      currentTask.reset();
    }
    processing = {};
  }

  Item ResolveNext() {
    currentTask.reset();
    if (tasks.empty()) return nullptr;
    SimplifyQueue(tasks, [](const Item&) {});
    if (tasks.empty()) return nullptr;
    currentTask = tasks.front();
    tasks.pop_front();
    return currentTask;
  }

  Engine::IEngineBehaviourHostService* host;
  Semaphore semaphore;
  std::list<Item> tasks;
  Base::RoutineHandle processing;
  Item currentTask;
};

}  // namespace Tarvello::Worker
