#pragma once

#include "base/Handle.h"
#include "engine/scene/Component.h"

namespace Engine {
class Camera;
}

namespace Simmerak::City {

/// Widens a city map's area, the box collider on its own object, to a screen wider than the
/// area, as far as the map's backdrop reaches (`maximumWidth`, in map units). A map is laid out
/// in an area that a 16:9 screen sees whole; without this a wider screen's view would close in
/// on the area's middle, drawing the buildings larger and under the HUD, where it can as well
/// show more of the backdrop at the sides. Screens up to the area's own width are left as they
/// are. It acts once, as its object wakes, before the map's camera fits its view to the area.
class MapAreaFit : public Engine::Component {
 public:
  Base::Handle<Engine::Camera> camera;
  float maximumWidth = 0;

 protected:
  void Awake() override;
};

}  // namespace Simmerak::City
