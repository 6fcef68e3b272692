#pragma once

#include <cstdint>

namespace Tarvello::Worker {

/// One work item of a `Worker`: it may take many frames, and says whether, queued right after
/// another item, it undoes it or has the same effect, so the worker can simplify its queue.
class Task {
 public:
  enum class State : std::int32_t { Idle = 0, Running = 1, Succeded = 2, Failed = 3, Aborted = 4 };

  virtual ~Task() = default;

  State CurrentState() const { return state; }
  bool IsFinished() const { return state > State::Running; }

  /// Starts the work; an item overrides it and later calls `Success` or `Fail`.
  virtual void Execute() { state = State::Running; }
  virtual void Abort() { state = State::Aborted; }
  virtual bool IsValidTask() const { return true; }
  /// Queued directly after `other`, this item undoes it.
  virtual bool WouldCancel(const Task& other) const = 0;
  virtual bool IsTheSameAs(const Task& other) const = 0;

 protected:
  void Success() { state = State::Succeded; }
  void Fail() { state = State::Failed; }

 private:
  State state = State::Idle;
};

}  // namespace Tarvello::Worker
