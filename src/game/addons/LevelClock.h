#pragma once

namespace Engine {
struct Time;
}

namespace Simmerak::Addons {

/// The running level's elapsed game-loop time, by which timed lists, value modifiers and
/// game-time flags expire. The level's game binds its elapsed-time counter, with the engine's
/// frame clocks, when it is made and unbinds them when it goes, so the newest level's game is the
/// one they read; without a bound game the clock reads 0.
class LevelClock {
 public:
  /// Binds the counter of the level now made; `owner` names the binding for `Unbind`.
  static void Bind(const float* independentModeTimePassed, const ::Engine::Time* frameTime,
                   const void* owner);
  /// Drops the binding when `owner` made it; a later game's binding stays.
  static void Unbind(const void* owner);
  static float Now();
  /// The engine's scene time, by which the modifiers refresh at most once a frame; 0 without a
  /// bound game.
  static double SceneTime();

 private:
  static inline const float* counter = nullptr;
  static inline const ::Engine::Time* frame = nullptr;
  static inline const void* bound = nullptr;
};

}  // namespace Simmerak::Addons
