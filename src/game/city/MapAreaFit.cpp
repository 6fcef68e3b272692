#include "game/city/MapAreaFit.h"

#include <algorithm>

#include "engine/input/Collider2D.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"

namespace Simmerak::City {

void MapAreaFit::Awake() {
  auto* area = Object().GetComponent<Engine::BoxCollider2D>();
  if (!area || !camera) return;
  const float viewWidth = 2 * camera->orthographicSize * camera->Aspect();
  area->size.x = std::clamp(viewWidth, area->size.x, std::max(area->size.x, maximumWidth));
}

}  // namespace Simmerak::City
