/*
 * Walks the objects below its own and runs one of three passes over their initializable
 * components: binding at Start, letting go of the level's devices when the restaurant
 * deinitializes, and unbinding on destruction. The `initialized` flag keeps the last two from
 * running before the first, and the restaurant's signal is handled once, since its handler drops
 * the subscription.
 */
#include "game/gameplay/views/ChildrenInitializer.h"

#include "engine/scene/GameObject.h"
#include "game/gameplay/LevelServices.h"
#include "game/gameplay/Restaurant.h"
#include "game/gameplay/views/DishProcessorPresentation.h"
#include "game/gameplay/views/IClickableProcessorPresentation.h"

namespace Simmerak::Gameplay::Views {

// Direct children count as depth 1, so a `searchDepth` of 3 reaches down to great-grandchildren.
// An object's own components are handled before those of its children.
void ChildrenInitializer::Visit(Engine::GameObject& object, int depth, Pass pass) {
  if (depth > searchDepth) return;
  for (Engine::Component* component : object.Components()) {
    auto* initializable = dynamic_cast<IInitializableComponent*>(component);
    if (!initializable) continue;
    switch (pass) {
      case Pass::Initialize:
        initializable->Initialize();
        break;
      case Pass::ReleaseLevel:
        if (auto* view = dynamic_cast<ProcessorPresentationBase*>(component)) view->ReleaseLevel();
        break;
      case Pass::Deinitialize:
        initializable->Deinitialize();
        break;
    }
  }
  for (Engine::GameObject* child : object.Children()) Visit(*child, depth + 1, pass);
}

void ChildrenInitializer::Start() {
  initialized = true;
  restaurantSubscription.Restart();
  Restaurants::LevelServices* services = Restaurants::TryServices();
  if (services && services->currentRestaurant)
    services->currentRestaurant->Deinitializing.Connect(
        this, &ChildrenInitializer::OnRestaurantDeinitializing, restaurantSubscription);
  for (Engine::GameObject* child : Object().Children()) Visit(*child, 1, Pass::Initialize);
}

void ChildrenInitializer::OnRestaurantDeinitializing() {
  restaurantSubscription.Restart();
  // `initialized` stays true after this pass, so OnDestroy still unbinds the views.
  if (!initialized) return;
  for (Engine::GameObject* child : Object().Children()) Visit(*child, 1, Pass::ReleaseLevel);
}

void ChildrenInitializer::OnDestroy() {
  restaurantSubscription.Restart();
  if (!initialized) return;
  initialized = false;
  for (Engine::GameObject* child : Object().Children()) Visit(*child, 1, Pass::Deinitialize);
}

}  // namespace Simmerak::Gameplay::Views
