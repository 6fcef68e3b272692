#include "game/gameplay/views/ChildrenInitializer.h"

#include "engine/scene/GameObject.h"
#include "game/gameplay/views/IClickableProcessorPresentation.h"

namespace Simmerak::Gameplay::Views {

void ChildrenInitializer::Visit(Engine::GameObject& object, int depth, bool initialize) {
  if (depth > searchDepth) return;
  for (Engine::Component* component : object.Components()) {
    auto* initializable = dynamic_cast<IInitializableComponent*>(component);
    if (!initializable) continue;
    if (initialize)
      initializable->Initialize();
    else
      initializable->Deinitialize();
  }
  for (Engine::GameObject* child : object.Children()) Visit(*child, depth + 1, initialize);
}

void ChildrenInitializer::Start() {
  initialized = true;
  for (Engine::GameObject* child : Object().Children()) Visit(*child, 1, true);
}

void ChildrenInitializer::OnDestroy() {
  if (!initialized) return;
  initialized = false;
  for (Engine::GameObject* child : Object().Children()) Visit(*child, 1, false);
}

}  // namespace Simmerak::Gameplay::Views
