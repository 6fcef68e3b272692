#pragma once

#include <glm/vec3.hpp>

#include "base/Handle.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace Engine {
class Image;
}

namespace Simmerak::UI {

/// Pulses its object's scale around a centre along a sine wave: `percentage` is added to every
/// axis at the crest, and half a period lasts `cycleDuration` seconds. The wave's time is never
/// reset, so a restart goes on where it stopped.
class UISinScaler : public ::Engine::Component {
 public:
  float percentage = 0;
  float cycleDuration = 1;
  glm::vec3 originalDefaultScale{1, 1, 1};
  glm::vec3 originalActiveScale{1, 1, 1};
  bool startOnAwake = false;

  void StartScaling(glm::vec3 defaultScale);
  void StartScaling() { StartScaling(originalActiveScale); }
  void StopScaling(glm::vec3 scale);
  void StopScaling() { StopScaling(originalDefaultScale); }
  bool InProgress() const { return inProgress; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  float timer = 0;
  glm::vec3 defaultScale{1, 1, 1};
  bool inProgress = false;
};

/// Loops an image's alpha, scale and roll along curves over the loop's progress, in unscaled
/// time, so it also moves while the game is paused.
class UISimpleAnimatedObject : public ::Engine::Component {
 public:
  float animationTime = 1;
  float initialAnimationTimeOffset = 0;
  bool animateAlpha = false;
  bool animateScale = false;
  bool animateRollRotation = false;
  ::Engine::AnimationCurve alphaOverAnimationTimeProgress;
  ::Engine::AnimationCurve scaleOverAnimationTimeProgress;
  ::Engine::AnimationCurve rollRotationOverAnimationTimeProgress;
  Base::Handle<::Engine::Image> targetImage;

  float CurrentAnimationTime() const { return currentAnimationTime; }

 protected:
  void Awake() override { currentAnimationTime = initialAnimationTimeOffset; }
  void Update() override;

 private:
  float currentAnimationTime = 0;
};

/// Spins its object about the screen axis at `rotationSpeed` degrees a second.
class UIRotateObject : public ::Engine::Component {
 public:
  float rotationSpeed = -30;

 protected:
  void Update() override;
};

/// An image that shows one of two sprites.
struct UIActiveImageControl {
  Base::Handle<::Engine::Image> targetImage;
  ::Engine::Sprite activeSprite;
  ::Engine::Sprite inactiveSprite;

  void SetPresentationActive(bool active) const;
};

}  // namespace Simmerak::UI
