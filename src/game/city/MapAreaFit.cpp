#include "game/city/MapAreaFit.h"

#include <algorithm>

#include "engine/input/Collider2D.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "game/city/CameraMovementController.h"

namespace Simmerak::City {

void MapAreaFit::Awake() {
  auto* area = Object().GetComponent<Engine::BoxCollider2D>();
  if (!area || !camera) return;
  sceneArea = area->size;
  sceneSize = camera->orthographicSize;
  Fit();
}

void MapAreaFit::LateUpdate() {
  if (!camera || fittedAspect <= 0 || camera->Aspect() == fittedAspect) return;
  auto* controller = camera->Object().GetComponent<CameraMovementController>();
  // A zoom move owns the view's size until it ends; the new shape is fitted after it.
  if (controller && camera->orthographicSize != controller->DefaultCameraSize()) return;
  Fit();
  if (controller) controller->FitView();
}

void MapAreaFit::Fit() {
  auto* area = Object().GetComponent<Engine::BoxCollider2D>();
  if (!area || !camera) return;
  const float aspect = camera->Aspect();
  area->size = sceneArea;
  camera->orthographicSize = sceneSize;
  if (aspect > 0 && minimumWidth > 0) {
    // The half height that shows `minimumWidth` across, no taller than the backdrop.
    const float reach = std::max(area->size.y, maximumHeight) / 2;
    const float size = std::min(minimumWidth / (2 * aspect), reach);
    if (size > camera->orthographicSize) {
      camera->orthographicSize = size;
      area->size.y = std::max(area->size.y, 2 * size);
    }
  }
  const float viewWidth = 2 * camera->orthographicSize * aspect;
  area->size.x = std::clamp(viewWidth, area->size.x, std::max(area->size.x, maximumWidth));
  fittedAspect = aspect;
}

}  // namespace Simmerak::City
