#include "game/city/MapAreaFit.h"

#include <algorithm>

#include "engine/input/Collider2D.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"

namespace Simmerak::City {

void MapAreaFit::Awake() {
  auto* area = Object().GetComponent<Engine::BoxCollider2D>();
  if (!area || !camera) return;
  const float aspect = camera->Aspect();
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
}

}  // namespace Simmerak::City
