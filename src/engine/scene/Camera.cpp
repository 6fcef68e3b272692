/*
 * Converts points between world, viewport and screen, and picks the camera to use by default. The
 * screen conversions go through the viewport ones, which alone apply the transform and the view
 * size. The screen's size is asked for at each call, so a resize needs no update here.
 */
#include "engine/scene/Camera.h"

#include <algorithm>

#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace Engine {

Camera* Camera::Main(const SceneManager& manager) {
  Camera* first = nullptr;
  for (Camera* camera : manager.FindComponents<Camera>()) {
    // A disabled camera is passed over even when it is marked as main.
    if (!camera->ActiveAndEnabled()) continue;
    if (camera->isMain) return camera;
    if (!first) first = camera;
  }
  return first;
}

float Camera::Aspect() const {
  const Engine::Screen& screen = Manager().Screen();
  return screen.height > 0 ? static_cast<float>(screen.width) / static_cast<float>(screen.height)
                           : 1.0f;
}

glm::vec2 Camera::ViewSize() const {
  return {2 * orthographicSize * Aspect(), 2 * orthographicSize};
}

float Camera::PixelsPerUnit() const {
  // A screen 1080 pixels high with an `orthographicSize` of 5 gives 108.
  return orthographicSize > 0
             ? static_cast<float>(Manager().Screen().height) / (2 * orthographicSize)
             : 0.0f;
}

glm::vec3 Camera::WorldToViewportPoint(glm::vec3 world) const {
  const Transform& transform = GetTransform();
  // The position is taken off before the rotation is undone, the reverse of
  // `ViewportToWorldPoint`.
  const glm::vec3 local = glm::inverse(transform.Rotation()) * (world - transform.Position());
  const glm::vec2 view = ViewSize();
  // In a view 10 units high, a local y of 2.5 gives 0.75. A view without extent gives the centre
  // instead of dividing by zero.
  return {view.x != 0 ? local.x / view.x + 0.5f : 0.5f,
          view.y != 0 ? local.y / view.y + 0.5f : 0.5f, local.z};
}

glm::vec3 Camera::ViewportToWorldPoint(glm::vec3 viewport) const {
  const Transform& transform = GetTransform();
  const glm::vec2 view = ViewSize();
  const glm::vec3 local((viewport.x - 0.5f) * view.x, (viewport.y - 0.5f) * view.y, viewport.z);
  return transform.Position() + transform.Rotation() * local;
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
  const glm::vec3 viewport = WorldToViewportPoint(world);
  const glm::vec2 size = Manager().Screen().Size();
  return {viewport.x * size.x, viewport.y * size.y, viewport.z};
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
  const glm::vec2 size = Manager().Screen().Size();
  return ViewportToWorldPoint(
      {size.x > 0 ? screen.x / size.x : 0, size.y > 0 ? screen.y / size.y : 0, screen.z});
}

}  // namespace Engine
