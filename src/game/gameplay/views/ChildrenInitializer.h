#pragma once

#include "engine/scene/Component.h"

namespace Simmerak::Gameplay::Views {

/// Sits above the kitchen's device views: when the kitchen scene starts (the restaurant and its
/// devices exist by then) it binds every initializable component among its children, down to
/// `searchDepth` levels, and unbinds them when it goes away at the end of the level.
class ChildrenInitializer : public Engine::Component {
 public:
  int searchDepth = 3;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Visit(Engine::GameObject& object, int depth, bool initialize);
  bool initialized = false;
};

}  // namespace Simmerak::Gameplay::Views
