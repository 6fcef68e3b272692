/*
 * Simulates and draws the particles of one emitter. A step first ages and moves the living
 * particles, then spends the same time on the run: start delay first, then emission by rate and
 * bursts, cut at the end of each run. Particles emitted by a step therefore begin at age 0 and
 * first move in the next one. Drawing turns each particle into a rotated quad, mapped to the
 * window by a matrix that depends on the simulation space.
 */
#include "engine/animation/ParticleSystem.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/trigonometric.hpp>
#include <numbers>

#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"

namespace Engine {
namespace {

// A run shorter than this would make one update step through many runs.
constexpr float minimumDuration = 0.05f;
// Memory is taken for at most this many particles, whatever the settings say.
constexpr int particleCeiling = 100000;

constexpr float twoPi = 2 * std::numbers::pi_v<float>;

Color Mix(const Color& a, const Color& b, float share) {
  return {a.r + (b.r - a.r) * share, a.g + (b.g - a.g) * share, a.b + (b.b - a.b) * share,
          a.a + (b.a - a.a) * share};
}

int Capacity(const ParticleSettings& settings) {
  return std::clamp(settings.maxParticles, 0, particleCeiling);
}

}  // namespace

ParticleSystem::ParticleSystem(int seed) : random(seed) {}

void ParticleSystem::Reserve() { particles.reserve(static_cast<std::size_t>(Capacity(settings))); }

void ParticleSystem::Play() {
  // Playing twice does not restart the run; only a stopped system goes back to time 0 and waits
  // its delay again.
  if (playing) return;
  if (stopped) {
    time = 0;
    delayLeft = std::max(0.0f, settings.startDelay);
    rateCarry = 0;
    stopped = false;
  }
  playing = true;
  Reserve();
}

void ParticleSystem::Stop(bool clear) {
  playing = false;
  stopped = true;
  if (clear) Clear();
}

void ParticleSystem::Clear() { particles.clear(); }

void ParticleSystem::Emit(int count, const glm::mat4& emitterToWorld) {
  // Needed here too, since particles can be emitted before the system has ever played.
  Reserve();
  for (int i = 0; i < count; ++i) EmitOne(emitterToWorld);
}

void ParticleSystem::EmitOne(const glm::mat4& emitterToWorld) {
  // The check comes before any random draw, so a dropped particle does not advance the random
  // sequence.
  if (static_cast<int>(particles.size()) >= Capacity(settings)) return;
  glm::vec2 position{0, 0};
  glm::vec2 direction{0, 1};
  switch (settings.shape) {
    case EmitterShape::Point: {
      const float turn = random.Range(0.0f, twoPi);
      direction = {std::cos(turn), std::sin(turn)};
      break;
    }
    case EmitterShape::Circle: {
      const float turn = random.Range(0.0f, twoPi);
      direction = {std::cos(turn), std::sin(turn)};
      // The square root spreads particles evenly over the area: an even draw of 0.25 gives half
      // the radius, the circle that holds a quarter of the area.
      position = direction * (settings.radius * std::sqrt(random.Value()));
      break;
    }
    case EmitterShape::Cone: {
      position.x = random.Range(-settings.radius, settings.radius);
      const float spread = glm::radians(random.Range(-settings.angle, settings.angle));
      // The angle is measured from the y axis: 0 heads straight up, a positive one leans towards
      // negative x.
      direction = {-std::sin(spread), std::cos(spread)};
      break;
    }
    case EmitterShape::Box:
      position = {random.Range(-settings.boxSize.x / 2, settings.boxSize.x / 2),
                  random.Range(-settings.boxSize.y / 2, settings.boxSize.y / 2)};
      break;
  }
  Particle particle;
  particle.velocity = direction * settings.startSpeed.Draw(random);
  particle.position = position;
  if (settings.space == SimulationSpace::World) {
    const glm::vec4 placed = emitterToWorld * glm::vec4(position, 0, 1);
    // With w at 0 the heading is rotated and scaled by the emitter but not shifted by its
    // position, unlike the point above.
    const glm::vec4 heading = emitterToWorld * glm::vec4(particle.velocity, 0, 0);
    particle.position = {placed.x, placed.y};
    particle.velocity = {heading.x, heading.y};
  }
  particle.lifetime = settings.startLifetime.Draw(random);
  particle.size = settings.startSize.Draw(random);
  particle.rotation = settings.startRotation.Draw(random);
  particle.color = Mix(settings.startColorMin, settings.startColorMax, random.Value());
  // Refusing lifetimes of zero, below zero or NaN keeps the division by lifetime in Draw valid.
  if (!(particle.lifetime > 0)) return;
  particles.push_back(particle);
}

void ParticleSystem::EmitDue(float from, float to, const glm::mat4& emitterToWorld) {
  // The fraction of a particle left over is carried to the next step: a rate of 10 over 0.25 s
  // gives 2.5, so two are emitted and 0.5 stays. Without it, short steps would emit nothing.
  rateCarry += std::max(0.0f, settings.rateOverTime) * (to - from);
  const int count = static_cast<int>(rateCarry);
  rateCarry -= static_cast<float>(count);
  for (int i = 0; i < count; ++i) EmitOne(emitterToWorld);
  for (const ParticleBurst& burst : settings.bursts) {
    for (int cycle = 0; cycle < burst.cycles; ++cycle) {
      const float at = burst.time + static_cast<float>(cycle) * burst.interval;
      // The start of the step counts and its end does not, so a burst on the border of two steps
      // fires once.
      if (at < from || at >= to) continue;
      for (int i = 0; i < burst.count; ++i) EmitOne(emitterToWorld);
    }
  }
}

void ParticleSystem::Simulate(float deltaSeconds, const glm::mat4& emitterToWorld) {
  if (!(deltaSeconds > 0)) return;
  for (std::size_t i = 0; i < particles.size();) {
    Particle& particle = particles[i];
    particle.age += deltaSeconds;
    if (particle.age >= particle.lifetime) {
      // The last particle fills the gap, so removal is cheap but the order changes. The index
      // stays put because the moved particle has not been stepped yet.
      particle = particles.back();
      particles.pop_back();
      continue;
    }
    particle.velocity += settings.gravity * deltaSeconds;
    particle.position += particle.velocity * deltaSeconds;
    ++i;
  }
  if (!playing) return;
  float remaining = deltaSeconds;
  // A step may end the delay midway: 0.25 s of delay in a 1 s step leaves 0.75 s for emission.
  if (delayLeft > 0) {
    const float waited = std::min(delayLeft, remaining);
    delayLeft -= waited;
    remaining -= waited;
  }
  const float duration = std::max(minimumDuration, settings.duration);
  while (remaining > 0 && playing) {
    // Steps are cut at the end of the run. With a duration of 5 and a time of 4.75, a step of 0.5
    // emits for 0.25 s, then for 0.25 s of the next run if looping.
    const float step = std::min(remaining, duration - time);
    EmitDue(time, time + step, emitterToWorld);
    time += step;
    remaining -= step;
    if (time < duration) continue;
    if (settings.looping) {
      time = 0;
    } else {
      playing = false;
      stopped = true;
    }
  }
}

void ParticleSystem::Draw(DrawList& list, const Sprite& sprite, Color tint,
                          const glm::mat4& emitterToWorld, const glm::mat4& worldToWindow) const {
  // World particles already hold world positions, so the emitter's matrix must not be applied to
  // them again.
  const glm::mat4 toWindow =
      settings.space == SimulationSpace::Local ? worldToWindow * emitterToWorld : worldToWindow;
  // A particle's size is its width; the height follows the sprite's proportions, or equals the
  // width without a sprite.
  const float aspect = sprite ? sprite.size.y / sprite.size.x : 1;
  const Rect uv = sprite ? sprite.uv : Rect{0, 0, 1, 1};
  for (const Particle& particle : particles) {
    const float age = particle.age / particle.lifetime;
    float size = particle.size;
    if (settings.sizeOverLifetimeEnabled) size *= settings.sizeOverLifetime.Evaluate(age);
    Color color = particle.color * tint;
    if (settings.colorOverLifetimeEnabled) color = color * settings.colorOverLifetime.Evaluate(age);
    const glm::vec2 half{size / 2, size * aspect / 2};
    const float turn = glm::radians(particle.rotation);
    const glm::vec2 across{std::cos(turn), std::sin(turn)};
    const glm::vec2 up{-across.y, across.x};
    // The corners run top left, top right, bottom right, bottom left, with y up.
    const glm::vec2 corners[4] = {
        particle.position - across * half.x + up * half.y,
        particle.position + across * half.x + up * half.y,
        particle.position + across * half.x - up * half.y,
        particle.position - across * half.x - up * half.y,
    };
    std::array<glm::vec2, 4> window;
    for (std::size_t c = 0; c < 4; ++c) {
      const glm::vec4 pixel = toWindow * glm::vec4(corners[c], 0, 1);
      window[c] = {pixel.x, pixel.y};
    }
    list.AddQuad(sprite.texture, window, uv, color);
  }
}

}  // namespace Engine
