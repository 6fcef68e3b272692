/*
 * Builds one drag report, deriving the movement and the canvas once so that listeners need not
 * search for them.
 */
#include "game/city/DragData.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace Simmerak::City {

DragData::DragData(DragPhase phase, glm::vec3 previousPosition, glm::vec3 currentPosition,
                   Engine::GameObject* hoveredSceneObject)
    : phase(phase),
      previousPosition(previousPosition),
      currentPosition(currentPosition),
      positionDelta(currentPosition - previousPosition),
      hoveredSceneObject(hoveredSceneObject) {
  // Without a hovered object the canvas stays null, as it does when the search through the parents
  // finds none.
  if (hoveredSceneObject)
    hoveredSceneObjectCanvas = hoveredSceneObject->GetComponentInParent<Engine::Canvas>(true);
}

}  // namespace Simmerak::City
