/*
 * Animates scale, alpha and rotation frame by frame, and swaps an image between two sprites. The
 * sine pulse and the curve loop compute their values from an accumulated time, while the rotation
 * adds to the object's present angle. Scaling runs between StartScaling and StopScaling; the curve
 * loop runs while it has a target image.
 */
#include "game/ui/common/MotionWidgets.h"

#include <cmath>
#include <numbers>

#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"

namespace Simmerak::UI {

namespace {

/// An angle brought into 0 to 360 degrees.
float Wrapped(float degrees) {
  // std::fmod keeps the sign of its input, so -390 gives -30 and needs a full turn added to become
  // 330.
  const float wrapped = std::fmod(degrees, 360.0f);
  return wrapped < 0 ? wrapped + 360 : wrapped;
}

}  // namespace

void UISinScaler::Awake() {
  if (startOnAwake) StartScaling(GetTransform().LocalScale());
}

void UISinScaler::StartScaling(glm::vec3 scale) {
  defaultScale = scale;
  inProgress = true;
}

void UISinScaler::StopScaling(glm::vec3 scale) {
  inProgress = false;
  GetTransform().SetLocalScale(scale);
}

void UISinScaler::Update() {
  if (!inProgress) return;
  timer += Manager().Time().deltaTime;
  // A zero duration would divide by zero, so it holds the scale at the centre. With a duration of
  // 1, the crest comes at 0.5 seconds and the trough at 1.5.
  const float s =
      cycleDuration != 0 ? std::sin(timer * std::numbers::pi_v<float> / cycleDuration) : 0;
  // Added to the stored centre, not to the present scale, so the offsets do not pile up.
  GetTransform().SetLocalScale(defaultScale + glm::vec3(s * percentage));
}

void UISimpleAnimatedObject::Update() {
  if (!targetImage) return;
  const float progress = animationTime != 0 ? currentAnimationTime / animationTime : 0;
  if (animateAlpha)
    targetImage->color =
        targetImage->color.WithAlpha(alphaOverAnimationTimeProgress.Evaluate(progress));
  ::Engine::Transform& transform = targetImage->GetTransform();
  if (animateScale)
    transform.SetLocalScale(glm::vec3(scaleOverAnimationTimeProgress.Evaluate(progress)));
  if (animateRollRotation) {
    const glm::vec3 euler = transform.LocalEulerAngles();
    transform.SetLocalEulerAngles({Wrapped(euler.x), Wrapped(euler.y),
                                   rollRotationOverAnimationTimeProgress.Evaluate(progress)});
  }
  // Advanced after the curves are applied, so the first frame shows the initial offset itself.
  currentAnimationTime += Manager().Time().unscaledDeltaTime;
  // Carries the overshoot into the next loop: 1.3 seconds in a loop of 1 continues at 0.3.
  if (animationTime > 0) currentAnimationTime = std::fmod(currentAnimationTime, animationTime);
}

void UIRotateObject::Update() {
  ::Engine::Transform& transform = GetTransform();
  const glm::vec3 euler = transform.LocalEulerAngles();
  transform.SetLocalEulerAngles(
      {euler.x, euler.y, euler.z + rotationSpeed * Manager().Time().deltaTime});
}

void UIActiveImageControl::SetPresentationActive(bool active) const {
  if (targetImage) targetImage->sprite = active ? activeSprite : inactiveSprite;
}

}  // namespace Simmerak::UI
