#pragma once

#include <glm/vec3.hpp>

namespace Engine {
struct PointerEvent;
}

namespace Simmerak::Gameplay::Views {

/// What spots, tutorials, bubbles and other views ask of a device view. Spot -1 is the body.
class IClickableProcessorPresentation {
 public:
  virtual ~IClickableProcessorPresentation() = default;
  virtual void Clicked(int index, Engine::PointerEvent& eventData) = 0;
  /// World position at which a dish on that spot is drawn.
  virtual glm::vec3 GetSpotPosition(int spotIndex) const = 0;
  /// World position of the centre of that spot's tap area.
  virtual glm::vec3 GetSpotPositionWithColliderOffset(int spotIndex) const = 0;
  /// Local scale a dish view takes on that spot.
  virtual glm::vec3 GetSpotScale(int spotIndex) const = 0;
};

/// A scene component that the kitchen's children initializer binds when the level starts and
/// unbinds when it ends.
class IInitializableComponent {
 public:
  virtual ~IInitializableComponent() = default;
  virtual void Initialize() = 0;
  virtual void Deinitialize() = 0;
};

}  // namespace Simmerak::Gameplay::Views
