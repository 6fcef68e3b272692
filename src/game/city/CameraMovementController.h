#pragma once

#include <functional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "base/Handle.h"
#include "engine/scene/Component.h"

namespace Base {
class Routine;
}
namespace Engine {
class Camera;
class BoxCollider2D;
}  // namespace Engine

namespace Simmerak::City {

/// The city map's camera: keeps the view inside the map area, remembers a default view (origin
/// and size) and plays the eased zoom moves of the building upgrades. The player pans it through
/// `CameraInputController`; nothing but the zoom moves changes its size.
class CameraMovementController : public Engine::Component {
 public:
  using Callback = std::function<void()>;

  Base::Handle<Engine::Camera> movingCamera;
  Base::Handle<Engine::BoxCollider2D> movingBounds;
  bool DisableDrag = false;

  /// The stored controller, or else the first one in the loaded scenes; null when none.
  static CameraMovementController* ActiveController();

  float DefaultCameraSize() const { return defaultCameraSize; }
  glm::vec3 DefaultCameraPosition() const { return defaultCameraPosition; }

  /// Sets the default origin (keeping the camera's z) and moves there.
  void SetOrigin(glm::vec2 xyPosition);
  void MoveBy(glm::vec3 offset);
  /// Places the camera at `target`, shifted so that the view stays inside the bounds.
  void MoveTo(glm::vec3 target);
  /// Fits the view to the bounds again as at start-up, after the window took another shape:
  /// shrinks a view larger than the bounds, takes its size as the default one, and keeps the
  /// camera inside the bounds where it is.
  void FitView();
  /// Zooms to half the default size over `target`.
  void AnimateZoomToPosition(glm::vec3 target, Callback callback);
  /// Zooms back to the default size, at the origin or at a map tutorial's building.
  void AnimateResetView(Callback callback);

  /// Seconds a zoom move lasts.
  static float ZoomDuration();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Base::Routine Zoom(glm::vec3 targetPosition, float targetSize, Callback callback);
  void ShrinkToBounds();
  float HalfHeight() const;
  float HalfWidth() const;

  float defaultCameraSize = 0;
  glm::vec3 defaultCameraPosition{0, 0, 0};
  bool originDefined = false;

  static inline Base::Handle<CameraMovementController> activeController;
};

}  // namespace Simmerak::City
