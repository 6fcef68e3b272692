/*
 * Moves and zooms the map camera. Pans, origin changes and zoom steps all place the camera through
 * MoveTo, which clamps it to the bounds by the current view size, so a change of size has to come
 * before the move that belongs to it. Start records the default size and origin, from which the
 * zoom moves derive their targets. A zoom runs as a routine over several frames and calls its
 * callback at the end, which is how the upgrade queue chains its steps.
 */
#include "game/city/CameraMovementController.h"

#include <algorithm>

#include "base/Routine.h"
#include "engine/input/Collider2D.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "framework/engine/EngineContext.h"
#include "game/city/BuildingPresentation.h"
#include "game/config/TutorialsConfig.h"
#include "game/flow/IGameplayModule.h"
#include "game/modules/Modules.h"
#include "game/tutorial/ITutorialModule.h"
#include "game/tutorial/SpecificTutorialBase.h"

namespace Simmerak::City {

namespace {

constexpr float kZoomSeconds = 1.0f;
constexpr float kFastZoomSeconds = 0.1f;
constexpr float kZoomInFactor = 0.5f;

/// The building that a running landmark or album tutorial points at.
BuildingPresentation* MapTutorialBuilding() {
  using Data::TutorialType;
  Tutorial::ITutorialModule* tutorials = Modules::Modules::Tutorial();
  if (!tutorials) return nullptr;
  const TutorialType type = tutorials->GetCurrentTutorialType();
  // Other tutorial types give null here, which leaves the camera's return aimed at the default
  // position.
  if (type != TutorialType::LandmarkTutorial && type != TutorialType::LandmarkSecondTutorial &&
      type != TutorialType::NaplesAlbumTutorial)
    return nullptr;
  Tutorial::SpecificTutorialBase* tutorial = tutorials->GetCurrentTutorial();
  return tutorial ? tutorial->BuildingPresentation() : nullptr;
}

}  // namespace

float CameraMovementController::ZoomDuration() {
  Flow::IGameplayModule* gameplay = Modules::Modules::Gameplay();
  return gameplay && gameplay->FastUpgradeCameraDebug() ? kFastZoomSeconds : kZoomSeconds;
}

CameraMovementController* CameraMovementController::ActiveController() {
  if (CameraMovementController* stored = activeController.Get()) return stored;
  ::Engine::SceneManager* scenes = Tarvello::Engine::EngineContext::Scenes();
  if (!scenes) return nullptr;
  CameraMovementController* found = scenes->FindComponent<CameraMovementController>();
  // Stored for later calls, so the scene search runs only while no live controller is known.
  activeController = found;
  return found;
}

// Scales the view down by the larger of its two overshoots, which keeps the aspect. With extents
// 10 by 5, size 6 and aspect 1.5, the ratios are 18 / 20 = 0.9 and 12 / 10 = 1.2, so the size
// becomes 5. A view that already fits is not enlarged.
void CameraMovementController::ShrinkToBounds() {
  if (!movingCamera || !movingBounds) return;
  glm::vec2 center, extents;
  movingBounds->Bounds(center, extents);
  const float widthRatio = (2 * HalfWidth()) / (2 * extents.x);
  const float heightRatio = (2 * HalfHeight()) / (2 * extents.y);
  if (widthRatio > 1 || heightRatio > 1)
    movingCamera->orthographicSize /= std::max(widthRatio, heightRatio);
}

void CameraMovementController::Start() {
  activeController = this;
  ShrinkToBounds();
  // Read after the shrink, so that the default view is one that fits the bounds.
  if (movingCamera) defaultCameraSize = movingCamera->orthographicSize;
  // An origin given through SetOrigin before Start is kept; otherwise the position the camera has
  // now becomes the default.
  if (!originDefined && movingCamera) {
    originDefined = true;
    defaultCameraPosition = movingCamera->GetTransform().Position();
  }
}

void CameraMovementController::FitView() {
  if (!movingCamera) return;
  ShrinkToBounds();
  defaultCameraSize = movingCamera->orthographicSize;
  MoveTo(movingCamera->GetTransform().Position());
}

void CameraMovementController::OnDestroy() {
  // Another controller may have stored itself in the meantime, and its entry must stay.
  if (activeController.Get() == this) activeController = nullptr;
}

float CameraMovementController::HalfHeight() const {
  return movingCamera ? movingCamera->orthographicSize : 0;
}

float CameraMovementController::HalfWidth() const {
  return movingCamera ? movingCamera->orthographicSize * movingCamera->Aspect() : 0;
}

void CameraMovementController::SetOrigin(glm::vec2 xyPosition) {
  const float z = movingCamera ? movingCamera->GetTransform().Position().z : 0;
  defaultCameraPosition = {xyPosition.x, xyPosition.y, z};
  originDefined = true;
  MoveTo(defaultCameraPosition);
}

void CameraMovementController::MoveBy(glm::vec3 offset) {
  // The flag stops pans only; zoom moves and SetOrigin call MoveTo directly and still work.
  if (DisableDrag || !movingCamera) return;
  MoveTo(movingCamera->GetTransform().Position() + offset);
}

void CameraMovementController::MoveTo(glm::vec3 target) {
  if (!movingCamera) return;
  ::Engine::Transform& transform = movingCamera->GetTransform();
  glm::vec3 placed{target.x, target.y, transform.Position().z};
  if (movingBounds) {
    glm::vec2 center, extents;
    movingBounds->Bounds(center, extents);
    // The clamp keeps the view's edges inside, not just its center. With minX -10, half width 4
    // and target x -8, the left edge would lie at -12, so x is shifted by 2 to -6.
    const float halfWidth = HalfWidth();
    const float halfHeight = HalfHeight();
    const float minX = center.x - extents.x, maxX = center.x + extents.x;
    const float minY = center.y - extents.y, maxY = center.y + extents.y;
    // Both tests use the unshifted target, so a view wider than the area gets both shifts.
    if (target.x - halfWidth < minX) placed.x += minX - (target.x - halfWidth);
    if (target.x + halfWidth > maxX) placed.x += maxX - (target.x + halfWidth);
    if (target.y - halfHeight < minY) placed.y += minY - (target.y - halfHeight);
    if (target.y + halfHeight > maxY) placed.y += maxY - (target.y + halfHeight);
  }
  transform.SetPosition(placed);
}

void CameraMovementController::AnimateZoomToPosition(glm::vec3 target, Callback callback) {
  StartRoutine(Zoom(target, defaultCameraSize * kZoomInFactor, std::move(callback)));
}

void CameraMovementController::AnimateResetView(Callback callback) {
  glm::vec3 target = defaultCameraPosition;
  if (BuildingPresentation* building = MapTutorialBuilding())
    target = building->GetTransform().Position();
  StartRoutine(Zoom(target, defaultCameraSize, std::move(callback)));
}

Base::Routine CameraMovementController::Zoom(glm::vec3 targetPosition, float targetSize,
                                             Callback callback) {
  // The callback runs even without a camera, because a caller that waits for it, such as the
  // upgrade queue, would otherwise never go on.
  if (!movingCamera) {
    if (callback) callback();
    co_return;
  }
  const float duration = ZoomDuration();
  float elapsed = 0;
  const float startSize = movingCamera->orthographicSize;
  const glm::vec3 startPosition = movingCamera->GetTransform().Position();
  targetPosition.z = startPosition.z;
  while (elapsed < duration) {
    elapsed += Manager().Time().deltaTime;
    const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
    // Eases in and out, with no speed at either end: t = 0.25 gives 0.1875 - 0.03125 = 0.15625,
    // and t = 0.5 gives 0.5.
    const float s = 3 * t * t - 2 * t * t * t;
    // The size goes first, since MoveTo clamps by it; the other order would clamp with the size of
    // the previous step.
    movingCamera->orthographicSize = startSize + (targetSize - startSize) * s;
    MoveTo(startPosition + (targetPosition - startPosition) * s);
    // Ends in the frame that reaches the duration instead of waiting one more.
    if (elapsed >= duration) break;
    co_await Base::NextFrame{};
  }
  // Sets the exact end values, which also covers a duration of zero, where the loop does not run.
  movingCamera->orthographicSize = targetSize;
  MoveTo(targetPosition);
  Callback done = std::move(callback);
  if (done) done();
}

}  // namespace Simmerak::City
