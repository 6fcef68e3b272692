/*
 * Runs show and hide requests one at a time. Register queues a task, and Pump starts the front one
 * and stops while it is unfinished or a lock is held. A task ends when its success or fail
 * callbacks run, and a later Pump call then starts the next.
 */
#include "framework/ui/windows/CommandWorker.h"

#include <algorithm>

#include "framework/kernel/Log.h"
#include "framework/ui/windows/UIElement.h"
#include "framework/worker/SimplifyQueue.h"

namespace Tarvello::UI {

UITask::UITask(Kind kind, UIElement& target, std::shared_ptr<ShowHideCallArgs> args)
    : kind(kind), targetElement(&target), args(std::move(args)) {}

bool UITask::WouldCancel(const UITask& other) const {
  return other.kind != kind && other.targetElement.Get() == targetElement.Get();
}

bool UITask::IsTheSameAs(const UITask& other) const {
  return other.kind == kind && other.targetElement.Get() == targetElement.Get();
}

void CommandWorker::Register(std::shared_ptr<UITask> task) {
  if (std::find(queue.begin(), queue.end(), task) != queue.end()) {
    Log::Error("Task already registered!");
    return;
  }
  // Only an empty queue allows this shortcut: with a hide of the same element waiting, a second
  // show still matters.
  if (queue.empty() && running && !running->finished && running->IsTheSameAs(*task)) {
    Drop(std::move(task));
    return;
  }
  queue.push_back(std::move(task));
}

void CommandWorker::Unlock() {
  if (locks > 0) --locks;
}

void CommandWorker::Collapse() {
  ::Tarvello::Worker::SimplifyQueue(queue,
                                    [this](const std::shared_ptr<UITask>& task) { Drop(task); });
}

// The dropped task's callbacks are not run; its element only refreshes its flags.
void CommandWorker::Drop(std::shared_ptr<UITask> task) {
  if (UIElement* element = task->targetElement.Get()) element->RefreshQueueFlags();
}

void CommandWorker::Pump() {
  // A request may call back into Pump while it starts; the outer loop then carries on with the
  // queue.
  if (pumping) return;
  pumping = true;
  while (!locks) {
    if (running && !running->finished) {
      if (running->targetElement) break;
      // Its window went away while the request waited on another one (a show waiting for the
      // window below to hide): nothing will end it now, and it would hold the queue for good.
      running->args->Terminate();
      // Set directly as well, since Terminate does nothing on arguments that were already
      // terminated.
      running->finished = true;
    }
    running.reset();
    Collapse();
    if (queue.empty()) break;
    std::shared_ptr<UITask> task = queue.front();
    queue.pop_front();
    running = task;
    task->running = true;
    UIElement* element = task->targetElement.Get();
    if (!element) {
      task->finished = true;
      task->args->Terminate();
      continue;
    }
    // The task owns the arguments that hold this callback, so a shared pointer here would keep the
    // task alive in a cycle.
    std::weak_ptr<UITask> weak = task;
    auto finish = [weak] {
      if (auto done = weak.lock()) done->finished = true;
    };
    task->args->SuccessCallback.Add(finish);
    task->args->FailCallback.Add(finish);
    if (task->kind == UITask::Kind::Show)
      element->InvokeShow(std::static_pointer_cast<ShowCallArgs>(task->args));
    else
      element->InvokeHide(std::static_pointer_cast<HideCallArgs>(task->args));
  }
  pumping = false;
}

bool CommandWorker::HasQueued(const UIElement* element) const {
  return std::any_of(queue.begin(), queue.end(), [element](const std::shared_ptr<UITask>& task) {
    return task->targetElement.Get() == element;
  });
}

bool CommandWorker::HasQueued(const UIElement* element, UITask::Kind kind) const {
  return std::any_of(queue.begin(), queue.end(), [&](const std::shared_ptr<UITask>& task) {
    return task->kind == kind && task->targetElement.Get() == element;
  });
}

void CommandWorker::RemoveQueued(const UIElement* element, UITask::Kind kind) {
  std::vector<std::shared_ptr<UITask>> removed;
  std::erase_if(queue, [&](const std::shared_ptr<UITask>& task) {
    if (task->kind != kind || task->targetElement.Get() != element) return false;
    removed.push_back(task);
    return true;
  });
  // Runs after the erase, so an element refreshing its flags finds the queue without these tasks.
  for (auto& task : removed) Drop(task);
}

void CommandWorker::RemoveAll(const UIElement* element) {
  // Also sweeps out tasks whose element is gone. No callbacks run here, and a matching running
  // task is only marked finished so that Pump can move on.
  std::erase_if(queue, [&](const std::shared_ptr<UITask>& task) {
    return task->targetElement.Get() == element || !task->targetElement;
  });
  if (running && running->targetElement.Get() == element) running->finished = true;
}

}  // namespace Tarvello::UI
