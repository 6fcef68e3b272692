#pragma once

#include "base/Handle.h"
#include "engine/scene/Component.h"

namespace Simmerak::City {

class CameraMovementController;
class DragData;

/// Pans the map camera with the followed finger: active drag reports that are not over a UI
/// panel move the camera by the finger's movement times the sensitivity, inverted by default
/// so that the map moves with the finger.
class CameraInputController : public Engine::Component {
 public:
  float inputSensitivity = 0.1f;
  bool invertHorizontalDrag = true;
  bool invertVerticalDrag = true;
  Base::Handle<CameraMovementController> cameraMovementController;

  void OnDragChanged(const DragData& drag);

 protected:
  void Start() override;
  void OnDestroy() override;
};

}  // namespace Simmerak::City
