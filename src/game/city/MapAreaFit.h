#pragma once

#include <glm/vec2.hpp>

#include "base/Handle.h"
#include "engine/scene/Component.h"

namespace Engine {
class Camera;
}

namespace Simmerak::City {

/// Fits a city map's area, the box collider on its own object, and its camera to the screen, so
/// that every screen from 4:3 to 21:9 sees the whole city. A map is laid out in an area that a
/// 16:9 screen sees whole, on a backdrop that reaches past it on every side.
/// - A screen wider than the area widens the area, as far as the backdrop reaches across
///   (`maximumWidth`, in map units): without this its view would close in on the area's middle,
///   drawing the buildings larger and under the HUD, where it can as well show more of the
///   backdrop at the sides.
/// - A screen narrower than `minimumWidth` draws the camera back until its view is that wide, and
///   heightens the area to match, as far as the backdrop reaches up and down (`maximumHeight`):
///   without this the view would keep the area's height and cut the city at its sides, hiding
///   buildings until the map is dragged; it shows more sky above and more ground below instead,
///   where the HUD's bars lie.
/// Screens of the area's own shape are left as they are. It acts as its object wakes, before the
/// map's camera fits its view to the area, and again from the scene's own area and camera size
/// whenever the window takes another shape (once a zoom move has given the view back), when it
/// has the map's camera controller fit the view anew.
class MapAreaFit : public Engine::Component {
 public:
  Base::Handle<Engine::Camera> camera;
  float maximumWidth = 0;
  float minimumWidth = 0;
  float maximumHeight = 0;

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  void Fit();

  glm::vec2 sceneArea{0, 0};
  float sceneSize = 0;
  float fittedAspect = 0;
};

}  // namespace Simmerak::City
