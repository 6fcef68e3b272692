#pragma once

#include "base/Lifetime.h"
#include "engine/scene/Component.h"

namespace Simmerak::Gameplay::Views {

/// Sits above the kitchen's device views: when the kitchen scene starts (the restaurant and its
/// devices exist by then) it binds every initializable component among its children, down to
/// `searchDepth` levels, and unbinds them when it goes away at the end of the level. The device
/// views let go of their devices earlier, when the restaurant is deinitialized: a retry or a
/// return to the city frees the devices while the old kitchen scene is still on screen.
class ChildrenInitializer : public Engine::Component {
 public:
  int searchDepth = 3;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  enum class Pass { Initialize, ReleaseLevel, Deinitialize };
  void Visit(Engine::GameObject& object, int depth, Pass pass);
  void OnRestaurantDeinitializing();
  bool initialized = false;
  Base::Lifetime restaurantSubscription;
};

}  // namespace Simmerak::Gameplay::Views
