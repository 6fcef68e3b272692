#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "base/Handle.h"
#include "engine/render/Color.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"

namespace Engine {
class Image;
class ParticleEmitter;
}  // namespace Engine

namespace Simmerak::Legacy {

/// A particle transition that dissolves one picture into another, one band of rows a frame
/// from the bottom up: each particle takes the colour of the source or the destination picture
/// at its place, washed towards white, and the pending particles are thinned to the share of
/// the band that either picture covers. One effect is always at hand: when it goes away during
/// play, its prototype makes the next.
class UpgradeEffect : public Engine::Component {
 public:
  static inline Base::Handle<UpgradeEffect> Instance;

  Base::Handle<Engine::GameObject> prototype;
  Base::Handle<Engine::ParticleEmitter> particles;
  bool inProgress = false;
  float duration = 0;
  float timer = 0;
  Engine::Texture srcTexture;
  Engine::Texture dstTexture;
  float particleBudget = 0;
  int emitedParticles = 0;
  float particlesPerSecond = 0;
  Engine::Rect areaRect;
  Engine::Color32 greyColor{127, 127, 127, 127};
  /// The pictures' pixels, rows from the bottom.
  std::vector<Engine::Color32> srcData;
  std::vector<Engine::Color32> dstData;
  int width = 0;
  int height = 0;

  void Play(Engine::Image* source, Engine::Image* destination, float effectDuration);
  void Stop();
  void SetPosition(glm::vec3 position);

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  /// One frame of `frameTime` seconds of the dissolve.
  void Advance(float frameTime);
  /// Whether the effect goes because its scene unloads or the game quits.
  bool LeavingWithTheScene() const;

  int srcWidth = 0;
  int srcHeight = 0;
};

}  // namespace Simmerak::Legacy
