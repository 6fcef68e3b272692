#pragma once

#include <deque>
#include <memory>

#include "base/Handle.h"
#include "framework/ui/windows/CallArgs.h"

namespace Tarvello::UI {

class UIElement;

/// One queued show or hide request of an element.
class UITask {
 public:
  enum class Kind { Show, Hide };

  UITask(Kind kind, UIElement& target, std::shared_ptr<ShowHideCallArgs> args);

  Kind kind;
  Base::Handle<UIElement> targetElement;
  std::shared_ptr<ShowHideCallArgs> args;
  bool running = false;
  bool finished = false;

  /// A show cancels a hide of the same element queued just before it, and the reverse.
  bool WouldCancel(const UITask& other) const;
  bool IsTheSameAs(const UITask& other) const;
};

/// Runs queued show and hide requests one at a time, each to its end, and starts nothing while
/// locked; a running request whose element is destroyed has failed. Before it takes the next
/// request it simplifies the queue as every worker does (`Worker::SimplifyQueue`): first the pairs
/// that cancel out (a show and a hide of one element, next to each other), then the repeats (A, B,
/// A keeps the last A). A request removed in any way runs neither of its callbacks; its element is
/// told so that its queue flags are right again.
class CommandWorker {
 public:
  /// Queues a task; refused with an error when that very task is queued already.
  void Register(std::shared_ptr<UITask> task);
  void Lock() { ++locks; }
  void Unlock();
  bool IsLocked() const { return locks > 0; }
  int Locks() const { return locks; }
  bool IsBusy() const { return running != nullptr; }
  /// The request taken last; it may have finished already (the next pump drops it).
  const UITask* Running() const { return running.get(); }
  const std::deque<std::shared_ptr<UITask>>& Queued() const { return queue; }
  /// Starts the next task when nothing runs and the worker is not locked.
  void Pump();

  bool HasQueued(const UIElement* element) const;
  bool HasQueued(const UIElement* element, UITask::Kind kind) const;
  void RemoveQueued(const UIElement* element, UITask::Kind kind);
  /// Removes every queued task of the element and forgets a running one.
  void RemoveAll(const UIElement* element);
  std::size_t QueuedCount() const { return queue.size(); }

 private:
  void Collapse();
  void Drop(std::shared_ptr<UITask> task);

  std::deque<std::shared_ptr<UITask>> queue;
  std::shared_ptr<UITask> running;
  int locks = 0;
  bool pumping = false;
};

}  // namespace Tarvello::UI
