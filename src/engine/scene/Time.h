#pragma once

namespace Engine {

/// The frame's clocks, as the game reads them, in seconds. `Frame` advances them once a frame
/// from the real clock: the unscaled delta is the real time since the last frame, capped at
/// `maximumDelta` so a stall does not fling timers forward; the scaled delta is that times the
/// time scale. Values are constant within a frame.
struct Time {
  static constexpr float maxTimeScale = 4;

  float deltaTime = 0;          // scaled, for gameplay timers
  float unscaledDeltaTime = 0;  // for things that run while the game is paused
  double time = 0;              // scaled time since start
  double unscaledTime = 0;      // capped unscaled deltas summed
  double realtimeSinceStartup = 0;
  double sceneTime = 0;  // scaled time since the last single scene load
  long long frameCount = 0;
  float maximumDelta = 1.0f / 3.0f;

  float TimeScale() const { return timeScale; }
  /// Clamped to 0..4; 0 pauses scaled time.
  void SetTimeScale(float value) {
    timeScale = value < 0 ? 0 : value > maxTimeScale ? maxTimeScale : value;
  }
  /// Frames a second the loop aims at; below 1 counts as 60.
  int TargetFrameRate() const { return targetFrameRate < 1 ? 60 : targetFrameRate; }
  void SetTargetFrameRate(int value) { targetFrameRate = value; }

 private:
  float timeScale = 1;
  int targetFrameRate = 60;
};

}  // namespace Engine
