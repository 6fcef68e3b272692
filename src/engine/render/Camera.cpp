/*
 * Converts points between world units and three pixel or fractional spaces for an orthographic
 * view. PixelsPerUnit sets the scale for the core pair, WorldToScreen and ScreenToWorld, which
 * work with y up from the viewport's centre. The window versions wrap that pair and flip y against
 * the viewport height, and WorldToViewport divides its result by the viewport's size.
 */
#include "engine/render/Camera.h"

namespace Engine {

float OrthographicCamera::PixelsPerUnit(glm::ivec2 viewport) const {
  // Written as a negation so that a NaN size is caught along with zero and negative ones; a scale
  // of 1 then spares ScreenToWorld a division by zero. A 600 pixel high viewport with size 5 gives
  // 60.
  if (viewport.y <= 0 || !(size > 0)) return 1;
  return static_cast<float>(viewport.y) / (2 * size);
}

glm::vec2 OrthographicCamera::HalfExtent(glm::ivec2 viewport) const {
  const float aspect =
      viewport.y > 0 ? static_cast<float>(viewport.x) / static_cast<float>(viewport.y) : 1;
  return {size * aspect, size};
}

glm::vec2 OrthographicCamera::WorldToScreen(glm::vec3 world, glm::ivec2 viewport) const {
  const float scale = PixelsPerUnit(viewport);
  return {(world.x - position.x) * scale + static_cast<float>(viewport.x) / 2,
          (world.y - position.y) * scale + static_cast<float>(viewport.y) / 2};
}

glm::vec3 OrthographicCamera::ScreenToWorld(glm::vec2 screen, glm::ivec2 viewport) const {
  const float scale = PixelsPerUnit(viewport);
  return {(screen.x - static_cast<float>(viewport.x) / 2) / scale + position.x,
          (screen.y - static_cast<float>(viewport.y) / 2) / scale + position.y, position.z};
}

glm::vec2 OrthographicCamera::WorldToWindow(glm::vec3 world, glm::ivec2 viewport) const {
  const glm::vec2 screen = WorldToScreen(world, viewport);
  return {screen.x, static_cast<float>(viewport.y) - screen.y};
}

glm::vec3 OrthographicCamera::WindowToWorld(glm::vec2 window, glm::ivec2 viewport) const {
  return ScreenToWorld({window.x, static_cast<float>(viewport.y) - window.y}, viewport);
}

glm::vec2 OrthographicCamera::WorldToViewport(glm::vec3 world, glm::ivec2 viewport) const {
  const glm::vec2 screen = WorldToScreen(world, viewport);
  return {viewport.x > 0 ? screen.x / static_cast<float>(viewport.x) : 0,
          viewport.y > 0 ? screen.y / static_cast<float>(viewport.y) : 0};
}

}  // namespace Engine
