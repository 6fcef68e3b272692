/*
 * Moves scroll views, either smoothly toward an entry or straight to configured positions.
 * ScrollToObject turns the entry's place among its siblings into normalised targets, and Update
 * damps toward them until both axes are close enough or the view has a velocity of its own. The
 * parameter setter sends its lifecycle events through ApplyFor, which lets through the one that
 * matches the chosen activation event.
 */
#include "game/ui/common/ScrollWidgets.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/ui/windows/Window.h"

namespace Simmerak::UI {

namespace {

/// A critically damped step of `current` toward `target` (no speed limit).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float delta) {
  // Keeps the division below finite when the smoothing time is zero or negative.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * delta;
  // A polynomial approximation of exp(-x), which stays between 0 and 1 for non-negative x, so long
  // frames remain stable.
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * delta;
  velocity = (velocity - omega * temp) * decay;
  float result = target + (change + temp) * decay;
  // Never past the target.
  if ((target - current > 0) == (result > target)) {
    result = target;
    velocity = delta > 0 ? (result - target) / delta : 0;
  }
  return result;
}

float Share(float value, float low, float high) {
  // Entries that all share one coordinate leave no range to divide by, so that axis goes to 0.
  if (low == high) return 0;
  return std::clamp((value - low) / (high - low), 0.0f, 1.0f);
}

}  // namespace

void UIScrollRectFocusOnObject::ScrollToObject(::Engine::GameObject* target) {
  if (!target || !targetScrollRect || !targetScrollRect->content) return;
  ComputeTargets(*target);
  isScrollActive = true;
}

// Takes the range from the positions of the active children, not from their edges. With children
// at y 0, -100 and -200, an entry at -100 gets 0.5 and the top one gets 1.
void UIScrollRectFocusOnObject::ComputeTargets(::Engine::GameObject& target) {
  constexpr float kMax = std::numeric_limits<float>::max();
  float minX = kMax, maxX = -kMax, minY = kMax, maxY = -kMax;
  ::Engine::GameObject& content = targetScrollRect->content->Object();
  for (::Engine::GameObject* child : content.Children()) {
    if (!child->ActiveSelf()) continue;
    const glm::vec3 p = child->Transform().LocalPosition();
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  // Compared directly with the children's local positions, so the target has to be a direct child
  // of the content for the share to mean anything.
  const glm::vec3 at = target.Transform().LocalPosition();
  targetHorizontal = Share(at.x, minX, maxX);
  targetVertical = Share(at.y, minY, maxY);
}

void UIScrollRectFocusOnObject::Update() {
  if (!isScrollActive || !targetScrollRect) return;
  const glm::vec2 position = targetScrollRect->NormalizedPosition();
  const glm::vec2 velocity = targetScrollRect->Velocity();
  // The player's own scrolling wins.
  if (!Base::Approximately(velocity.x, 0) || !Base::Approximately(velocity.y, 0) ||
      (std::abs(position.x - targetHorizontal) < PositionAccuracy &&
       std::abs(position.y - targetVertical) < PositionAccuracy)) {
    // Arrival ends the scroll without a final snap, so the view may rest up to PositionAccuracy
    // away from the target on either axis.
    isScrollActive = false;
    return;
  }
  const float delta = Manager().Time().deltaTime;
  glm::vec2 next{
      SmoothDamp(position.x, targetHorizontal, horizontalVelocity, scrollSmoothTime, delta),
      SmoothDamp(position.y, targetVertical, verticalVelocity, scrollSmoothTime, delta)};
  // Keeps a damped step inside the normalised range before it is written back.
  next = glm::clamp(next, glm::vec2(0), glm::vec2(1));
  targetScrollRect->SetNormalizedPosition(next);
}

void UISetScrollRectParameters::ApplyFor(ActivationEventType event) {
  if (!targetScrollRect || event != activationEvent) return;
  RefreshScroll();
}

void UISetScrollRectParameters::RefreshScroll() {
  if (!targetScrollRect) return;
  if (setNormalizedHorizontalPosition)
    targetScrollRect->SetHorizontalNormalizedPosition(normalizedHorizontalPositionToSet);
  if (setNormalizedVerticalPosition)
    targetScrollRect->SetVerticalNormalizedPosition(normalizedVerticalPositionToSet);
}

void UISetScrollRectParameters::Awake() {
  // Must come before ApplyFor, which does nothing without a scroll rect. One assigned beforehand
  // is kept.
  if (!targetScrollRect) targetScrollRect = Object().GetComponent<::Engine::ScrollRect>();
  ApplyFor(ActivationEventType::Awake);
  // Drops an earlier connection first, so the handler is not connected twice.
  windowLife.Restart();
  if (activationEvent == ActivationEventType::OnVisible && onVisibleParentWindow)
    onVisibleParentWindow->Shown.Connect(this, &UISetScrollRectParameters::OnVisible, windowLife);
}

void UISetScrollRectParameters::OnEnable() {
  ApplyFor(ActivationEventType::OnEnable);
  // In OnVisible mode enabling applies the positions too, so it still works when no parent window
  // is set. ApplyFor lets at most one of these two calls through.
  ApplyFor(ActivationEventType::OnVisible);
}

}  // namespace Simmerak::UI
