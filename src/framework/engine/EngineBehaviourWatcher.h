#pragma once

#include "base/Signal.h"
#include "engine/scene/Component.h"

namespace Tarvello::Engine {

/// Added to a scene object by others who need to learn of that object's life: it reports the
/// engine's enable, disable and destroy callbacks of its object as events.
class EngineBehaviourWatcher : public ::Engine::Component {
 public:
  Base::Signal<> Destroyed;
  Base::Signal<> Enabled;
  Base::Signal<> Disabled;

 protected:
  void OnEnable() override { Enabled.Raise(); }
  void OnDisable() override { Disabled.Raise(); }
  void OnDestroy() override { Destroyed.Raise(); }
};

}  // namespace Tarvello::Engine
