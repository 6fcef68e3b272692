#pragma once

#include <string>

#include <glm/mat4x4.hpp>

#include "engine/animation/ParticleSystem.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace Engine {

class DrawList;

/// A particle effect on a scene object: a `ParticleSystem` placed by the object's transform and
/// stepped each frame on scaled time, or on unscaled time when `unscaled` is set (effects in
/// windows shown while the game is paused). With `playOnAwake` it plays each time it is enabled.
/// Each emitter draws its seed from the engine's random source when made, so a seeded run
/// repeats; a clone copies the settings, not the particles, and draws a seed of its own.
class ParticleEmitter : public Component {
 public:
  ParticleEmitter();
  ParticleEmitter(const ParticleEmitter& other);

  ParticleSettings& Settings() { return system.settings; }
  const ParticleSettings& Settings() const { return system.settings; }
  void SetSettings(const ParticleSettings& value) { system.settings = value; }
  const ParticleSystem& System() const { return system; }

  void Play() { system.Play(); }
  void Stop(bool clear = false) { system.Stop(clear); }
  void Clear() { system.Clear(); }
  void Emit(int count);
  bool IsPlaying() const { return system.IsPlaying(); }
  bool IsAlive() const { return system.IsAlive(); }
  int ParticleCount() const { return system.ParticleCount(); }
  void Reseed(int seed) { system.Reseed(seed); }

  /// Draws the particles unless the renderer is off; `worldToWindow` maps world units to pixels.
  void Draw(DrawList& list, const glm::mat4& worldToWindow) const;

  Sprite sprite;
  Color tint = Color::White();
  /// Where the world pass puts it among other drawn things: by sorting layer, then order.
  int sortingOrder = 0;
  std::string sortingLayerName;  // empty: the default layer
  bool playOnAwake = true;
  bool unscaled = false;
  bool rendererEnabled = true;
  /// The shared material it draws with, by name; while that material is hidden it draws nothing.
  std::string material;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  ParticleSystem system;
};

}  // namespace Engine
