#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "base/Handle.h"

namespace Engine {
class GameObject;
class Canvas;
}  // namespace Engine

namespace Simmerak::City {

enum class DragPhase : std::int32_t { Unknown = 0, Began = 1, Active = 2, Ended = 3, Canceled = 4 };

/// One report of the followed finger: its phase, where it was and is in screen pixels, and the
/// object under it with the canvas that object belongs to.
class DragData {
 public:
  DragData(DragPhase phase, glm::vec3 previousPosition, glm::vec3 currentPosition,
           Engine::GameObject* hoveredSceneObject);

  DragPhase Phase() const { return phase; }
  glm::vec3 PreviousPosition() const { return previousPosition; }
  glm::vec3 CurrentPosition() const { return currentPosition; }
  glm::vec3 PositionDelta() const { return positionDelta; }
  bool IsOverSceneObject() const { return hoveredSceneObject != nullptr; }
  Engine::GameObject* HoveredSceneObject() const { return hoveredSceneObject.Get(); }
  Engine::Canvas* HoveredSceneObjectCanvas() const { return hoveredSceneObjectCanvas.Get(); }

 private:
  DragPhase phase;
  glm::vec3 previousPosition;
  glm::vec3 currentPosition;
  glm::vec3 positionDelta;
  Base::Handle<Engine::GameObject> hoveredSceneObject;
  Base::Handle<Engine::Canvas> hoveredSceneObjectCanvas;
};

}  // namespace Simmerak::City
