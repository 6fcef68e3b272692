#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "base/Lifetime.h"
#include "base/Routine.h"

namespace Simmerak::Modules {

class IAsyncInit;

/// Starts items one at a time, in the order they were added: it waits one frame, then asks each
/// item to initialize and polls it once per frame until it reports `IsInitialized`. The first
/// item that reports failure ends the run; the items finished so far are then deinitialized,
/// the last first, before the callback hears false. A queue is executed once.
class AsyncInitQueue {
 public:
  AsyncInitQueue();
  ~AsyncInitQueue();
  AsyncInitQueue(const AsyncInitQueue&) = delete;
  AsyncInitQueue& operator=(const AsyncInitQueue&) = delete;

  void Add(std::shared_ptr<IAsyncInit> item);
  /// Starts the run on the framework's engine host and returns at once.
  void Execute(std::function<void(bool)> callback);
  /// Deinitializes every finished item, the last first. Items never started are not touched;
  /// a second call does nothing.
  void Deinitialize();

  bool IsDone() const { return done; }
  bool Succeeded() const { return succeeded; }

 private:
  Base::Routine Run(std::function<void(bool)> callback);

  std::deque<std::shared_ptr<IAsyncInit>> queue;
  std::vector<std::shared_ptr<IAsyncInit>> initializedStack;
  Base::RoutineHandle running;
  bool done = false;
  bool succeeded = false;
  Base::Lifetime lifetime;  // last, so the run stops first
};

}  // namespace Simmerak::Modules
