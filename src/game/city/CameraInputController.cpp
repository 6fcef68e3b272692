/*
 * Turns the drag reports of the input submodule into camera moves, connected from Start until
 * OnDestroy. A report has to pass two filters; then its movement is scaled, flipped per axis and
 * given to the camera controller, which keeps the view inside the map.
 */
#include "game/city/CameraInputController.h"

#include "game/addons/IAddonsModule.h"
#include "game/city/CameraMovementController.h"
#include "game/city/DragData.h"
#include "game/modules/Modules.h"

namespace Simmerak::City {

namespace {

Addons::IInputSubmodule* DragInput() {
  Addons::IAddonsModule* addons = Modules::Modules::Addons();
  return addons ? addons->InputSubmodule() : nullptr;
}

}  // namespace

void CameraInputController::Start() {
  if (Addons::IInputSubmodule* input = DragInput())
    input->DragChanged.Connect(this, &CameraInputController::OnDragChanged, Life());
}

void CameraInputController::OnDestroy() {
  if (Addons::IInputSubmodule* input = DragInput())
    input->DragChanged.Disconnect(this, &CameraInputController::OnDragChanged);
}

void CameraInputController::OnDragChanged(const DragData& drag) {
  if (drag.IsOverSceneObject() && drag.HoveredSceneObjectCanvas()) return;
  if (drag.Phase() != DragPhase::Active) return;
  // With the default values a finger moving 20 pixels right gives 20 * 0.1 = 2, flipped to -2: the
  // camera goes left, so the map appears to go right.
  glm::vec3 offset = drag.PositionDelta() * inputSensitivity;
  if (invertHorizontalDrag) offset.x = -offset.x;
  if (invertVerticalDrag) offset.y = -offset.y;
  if (CameraMovementController* camera = cameraMovementController.Get()) camera->MoveBy(offset);
}

}  // namespace Simmerak::City
