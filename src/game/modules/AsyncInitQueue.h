#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "base/Routine.h"
#include "game/modules/IAsyncInit.h"

namespace Simmerak::Modules {

/// Initializes items one at a time, in the order added, as a routine on the framework's engine
/// host. An item counts as done when its `IsInitialized` turns true and as failed when it calls
/// back false; a failure stops the run and deinitializes, last first, what the run initialized.
/// Executed once per start-up.
class AsyncInitQueue {
 public:
  AsyncInitQueue() = default;
  ~AsyncInitQueue();
  AsyncInitQueue(const AsyncInitQueue&) = delete;
  AsyncInitQueue& operator=(const AsyncInitQueue&) = delete;

  void Add(std::shared_ptr<IAsyncInit> item);
  /// Starts the run and returns at once; `callback` gets its result after one frame or more.
  /// Without an engine host the run cannot step: it fails at once, with an error.
  void Execute(std::function<void(bool)> callback);
  /// Deinitializes every item the run initialized, the last first; a second call does nothing.
  void Deinitialize();

  bool IsDone() const { return isDone; }
  bool Succeeded() const { return succeeded; }

 private:
  Base::Routine Run(std::function<void(bool)> callback);

  std::deque<std::shared_ptr<IAsyncInit>> queue;
  std::vector<std::shared_ptr<IAsyncInit>> initializedStack;
  std::shared_ptr<bool> failed;
  Base::RoutineHandle routine;
  bool isDone = false;
  bool succeeded = false;
};

}  // namespace Simmerak::Modules
