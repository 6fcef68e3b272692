/*
 * Ties a particle system to a scene object: each frame's update steps it with the object's current
 * transform and the chosen delta time, and drawing hands it the sprite, tint and matrices.
 */
#include "engine/animation/ParticleEmitter.h"

#include "base/Random.h"
#include "engine/render/Material.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace Engine {
namespace {

int DrawSeed() { return Base::Random::Default().Range(0, 0x7fffffff); }

}  // namespace

ParticleEmitter::ParticleEmitter() : system(DrawSeed()) {}

ParticleEmitter::ParticleEmitter(const ParticleEmitter& other)
    : Component(other),
      sprite(other.sprite),
      tint(other.tint),
      sortingOrder(other.sortingOrder),
      sortingLayerName(other.sortingLayerName),
      playOnAwake(other.playOnAwake),
      unscaled(other.unscaled),
      rendererEnabled(other.rendererEnabled),
      material(other.material),
      system(DrawSeed()) {
  // Only the settings are taken over, so the copy starts stopped and without particles.
  system.settings = other.system.settings;
}

void ParticleEmitter::Emit(int count) {
  // An emitter without an object emits around the origin, unrotated and unscaled.
  system.Emit(count, HasObject() ? GetTransform().LocalToWorld() : glm::mat4(1));
}

void ParticleEmitter::OnEnable() {
  if (playOnAwake) system.Play();
}

void ParticleEmitter::Update() {
  const Time& time = Manager().Time();
  system.Simulate(unscaled ? time.unscaledDeltaTime : time.deltaTime,
                  GetTransform().LocalToWorld());
}

void ParticleEmitter::Draw(DrawList& list, const glm::mat4& worldToWindow) const {
  if (!rendererEnabled || !HasObject()) return;
  // A material name that finds nothing does not stop drawing; only a found and hidden one does.
  if (const Material* shared = MaterialLibrary::Shared().Find(material); shared && shared->Hidden())
    return;
  system.Draw(list, sprite, tint, GetTransform().LocalToWorld(), worldToWindow);
}

}  // namespace Engine
