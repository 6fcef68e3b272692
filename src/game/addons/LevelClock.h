#pragma once

namespace Simmerak::Addons {

/// The running level's elapsed game-loop time, by which timed lists, value modifiers and
/// game-time flags expire. The level's game binds its elapsed-time counter while it exists and
/// unbinds it when it goes; without a bound game the clock reads 0.
class LevelClock {
 public:
  /// Binds the counter of the level now running; `owner` names the binding for `Unbind`.
  static void Bind(const float* independentModeTimePassed, const void* owner);
  /// Drops the binding when `owner` made it; a later game's binding stays.
  static void Unbind(const void* owner);
  static float Now();
  /// The engine's scene time, by which the modifiers refresh at most once a frame.
  static double SceneTime();

 private:
  static inline const float* counter = nullptr;
  static inline const void* bound = nullptr;
};

}  // namespace Simmerak::Addons
