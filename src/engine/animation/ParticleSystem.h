#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <vector>

#include "base/Random.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/animation/Gradient.h"
#include "engine/render/Color.h"

namespace Engine {

class DrawList;
struct Sprite;

/// A value drawn evenly between two ends (both included); equal ends give that value.
struct FloatRange {
  float min = 0;
  float max = 0;
  float Draw(Base::Random& random) const { return min == max ? min : random.Range(min, max); }
};

/// Where new particles appear and which way they set off, in the emitter's own space (x right,
/// y up). Point: from the centre in any direction. Circle: anywhere inside `radius`, outwards.
/// Cone: from a base `radius` wide across x, up along y, spread up to `angle` degrees either
/// side. Box: anywhere inside `boxSize` around the centre, up along y.
enum class EmitterShape { Point, Circle, Cone, Box };

/// Local particles move with the emitter; world particles stay where they were emitted.
enum class SimulationSpace { Local, World };

/// A number of particles emitted at a time in each run of the system, `cycles` times,
/// `interval` seconds apart.
struct ParticleBurst {
  float time = 0;
  int count = 1;
  int cycles = 1;
  float interval = 0.1f;
};

/// How an emitter behaves: plain data, set in scenes or loaded from baked files. Sizes are world
/// units, speeds units a second, angles degrees; `gravity` is an acceleration in the simulation
/// space. `sizeOverLifetime` (a factor) and `colorOverLifetime` (multiplied in) are read over the
/// age of a particle from 0 to 1, when enabled.
struct ParticleSettings {
  float duration = 5;
  bool looping = true;
  float startDelay = 0;
  FloatRange startLifetime{5, 5};
  FloatRange startSpeed{5, 5};
  FloatRange startSize{1, 1};
  FloatRange startRotation{0, 0};
  Color startColorMin = Color::White();
  Color startColorMax = Color::White();
  glm::vec2 gravity{0, 0};
  float rateOverTime = 10;
  std::vector<ParticleBurst> bursts;
  int maxParticles = 1000;
  bool sizeOverLifetimeEnabled = false;
  AnimationCurve sizeOverLifetime;
  bool colorOverLifetimeEnabled = false;
  Gradient colorOverLifetime;
  EmitterShape shape = EmitterShape::Cone;
  float radius = 1;
  float angle = 25;
  glm::vec2 boxSize{1, 1};
  SimulationSpace space = SimulationSpace::Local;
};

/// One particle as simulated: position and velocity in the simulation space.
struct Particle {
  glm::vec2 position{0, 0};
  glm::vec2 velocity{0, 0};
  float age = 0;
  float lifetime = 1;
  float size = 1;
  float rotation = 0;
  Color color;
};

/// The simulation of one emitter, apart from any scene: it emits by rate and bursts while
/// playing, moves and ages its particles, and draws them as sprite quads. Runs repeat exactly
/// for the same seed and the same steps. Memory for `maxParticles` is taken when playing starts;
/// after that simulating and drawing allocate nothing. Emission beyond `maxParticles` is dropped.
///
/// `Stop` ends emission and lets the particles live out their lives; `Clear` removes them. A
/// system that is not looping stops by itself after `duration`.
class ParticleSystem {
 public:
  explicit ParticleSystem(int seed);

  ParticleSettings settings;

  /// Starts (or resumes) emitting; a stopped system starts a new run from time 0.
  void Play();
  void Stop(bool clear = false);
  void Clear();
  /// Emits `count` particles now, playing or not.
  void Emit(int count, const glm::mat4& emitterToWorld);
  bool IsPlaying() const { return playing; }
  /// Playing, or with particles still alive.
  bool IsAlive() const { return playing || !particles.empty(); }
  int ParticleCount() const { return static_cast<int>(particles.size()); }
  const std::vector<Particle>& Particles() const { return particles; }
  /// Seconds into the current run.
  float Time() const { return time; }
  void Reseed(int seed) { random.Seed(seed); }

  /// Advances by `deltaSeconds` with the emitter placed at `emitterToWorld`.
  void Simulate(float deltaSeconds, const glm::mat4& emitterToWorld);
  /// Draws every particle as `sprite`, tinted, from world units to window pixels.
  void Draw(DrawList& list, const Sprite& sprite, Color tint, const glm::mat4& emitterToWorld,
            const glm::mat4& worldToWindow) const;

 private:
  void EmitOne(const glm::mat4& emitterToWorld);
  void Reserve();
  void EmitDue(float from, float to, const glm::mat4& emitterToWorld);

  Base::Random random;
  std::vector<Particle> particles;
  bool playing = false;
  bool stopped = true;
  float time = 0;
  float delayLeft = 0;
  float rateCarry = 0;
};

}  // namespace Engine
