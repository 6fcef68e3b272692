#pragma once

#include "engine/scene/Component.h"

namespace Tarvello::Advertisements {

/// Placed on a scene object that holds an interactive advert icon: when it wakes it hands the
/// object to the plug-in layer's interactive icons.
class InteractiveIconInitializer : public ::Engine::Component {
 protected:
  void Awake() override;
};

}  // namespace Tarvello::Advertisements
