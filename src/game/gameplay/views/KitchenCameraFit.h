#pragma once

#include "engine/scene/Component.h"

namespace Simmerak::Gameplay::Views {

/// Keeps the whole kitchen in view on any screen from 4:3 to 21:9: the camera on the same object
/// shows at least `referenceSize` world units above and below its centre and at least
/// `minimumHalfWidth` to each side, so a narrow screen sees the kitchen smaller, never cut.
class KitchenCameraFit : public Engine::Component {
 public:
  float referenceSize = 1;
  float minimumHalfWidth = 16.0f / 9.0f;

  void Start() override { Fit(); }
  void LateUpdate() override { Fit(); }

 private:
  void Fit();
};

}  // namespace Simmerak::Gameplay::Views
