/*
 * Sizes the camera from the current screen shape at start and again in each late update, so a
 * resized window is followed.
 */
#include "game/gameplay/views/KitchenCameraFit.h"

#include <algorithm>

#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace Simmerak::Gameplay::Views {

void KitchenCameraFit::Fit() {
  auto* camera = Object().GetComponent<Engine::Camera>();
  if (!camera) return;
  const auto screen = Manager().Screen();
  if (screen.width <= 0 || screen.height <= 0) return;
  const float aspect = static_cast<float>(screen.width) / static_cast<float>(screen.height);
  // With the defaults, 4:3 gives max(1, 1.778 / 1.333) = 1.333, while 21:9 gives max(1, 0.762) =
  // 1.
  camera->orthographicSize = std::max(referenceSize, minimumHalfWidth / aspect);
}

}  // namespace Simmerak::Gameplay::Views
