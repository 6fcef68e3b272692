#pragma once

#include "engine/ui/Graphic.h"

namespace Engine {

/// A slanted band of light that sweeps across its rectangle, drawn over the other graphics of
/// its object and clipped to its rectangle. One sweep takes `duration` seconds, then it rests
/// `interval` seconds before the next; without `loop` it sweeps once. The band's colour is the
/// graphic's colour, its brightness scaled by the effect factor (0 shows nothing, 1 all). It runs
/// on unscaled time when `unscaled` is set (windows shown while the game is paused) and starts
/// by itself each time it is enabled when `playOnEnable` is set.
class ShineEffect : public Graphic {
 public:
  ShineEffect();

  float duration = 0.8f;
  float interval = 1.6f;
  /// The band's width, as a share of the rectangle's width.
  float width = 0.3f;
  /// Degrees the band leans from upright.
  float slant = 20;
  bool loop = true;
  bool playOnEnable = true;
  bool unscaled = true;

  /// Starts sweeping; `reset` starts from the first edge at full strength (effect factor 1),
  /// else it goes on from where it is.
  void Play(bool reset = true);
  /// Ends sweeping; `reset` also takes the band off, else it stays where it stopped.
  void Stop(bool reset = true);
  bool IsPlaying() const { return playing; }
  float EffectFactor() const { return effectFactor; }
  void SetEffectFactor(float value);
  /// Where the band's middle is, from 0 (just before the left edge) to 1 (just past the
  /// right); below 0 while resting or taken off.
  float Location() const;

  bool HitTest(glm::vec2) const override { return false; }
  void Draw(const UiPainter& painter) const override;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  bool playing = false;
  float effectFactor = 1;
  /// Seconds into the current sweep and its rest; negative when the band is off.
  float time = -1;
};

}  // namespace Engine
