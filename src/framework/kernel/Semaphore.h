#pragma once

#include <cstdint>

#include "base/Signal.h"

namespace Tarvello {

/// A single-threaded counting lock: scenes in use, batch edits, temporary mutes. `Locked` marks
/// the step from 0 to 1 and `Unlocked` the step back to 0, once each, however many raises lie
/// between.
class Semaphore {
 public:
  Base::Signal<> Unlocked;
  Base::Signal<> Locked;

  std::int32_t Value() const { return value; }
  bool IsLocked() const { return value != 0; }
  bool IsUnlocked() const { return value == 0; }

  void Raise();
  /// Releasing an unlocked semaphore is reported through the exceptions policy and changes nothing.
  void Release();

 private:
  std::int32_t value = 0;
};

}  // namespace Tarvello
