#pragma once

namespace Engine {

/// The one seam through which tests fail the storage's file writes. Stores opened with
/// `WriteFaults::LayerName()` as their file layer count every write, sync, truncation and deletion
/// they make; from the step given to `FailFrom` on, each of those fails as a disk error would,
/// until `Heal`. Running a flush with the failure placed at each step in turn shows that no step
/// leaves a torn store behind. Not for use outside tests and tools.
class WriteFaults {
 public:
  /// The name of the file layer, registered on first use.
  static const char* LayerName();
  /// Steps numbered from 0 from now on; step `step` and every later one fail.
  static void FailFrom(int step);
  /// Steps numbered from 0 from now on; at step `step` the process is killed before the step is
  /// made, as a player's game killed at that moment would be. How a whole program is shown to
  /// leave a save it can start again from, whichever write a kill cuts.
  static void KillAt(int step);
  /// Every step succeeds again.
  static void Heal();
  /// Steps counted since the last `FailFrom` or `Heal`.
  static int StepsTaken();
};

}  // namespace Engine
