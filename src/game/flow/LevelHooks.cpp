/*
 * Passes the level rules' tutorial and animation calls on to the modules that handle them, and
 * puts together the service set those rules work with. The hooks keep no state: they look their
 * module up on every call, so one that starts or stops later is noticed without a new
 * installation. `LevelServicesInstaller::Install` connects it all by storing pointers to its own
 * members in the set and then publishing that set.
 */
#include "game/flow/LevelHooks.h"

#include "engine/scene/SceneManager.h"
#include "framework/engine/EngineContext.h"
#include "framework/kernel/Core.h"
#include "game/config/TutorialsConfig.h"
#include "game/modules/Modules.h"
#include "game/tutorial/ITutorialModule.h"
#include "game/ui/IUIModule.h"
#include "game/ui/common/UIAnimationsManager.h"

namespace Simmerak::Flow {

namespace Rules = Gameplay::Restaurants;

namespace {

Tutorial::ITutorialModule* Tutorials() { return Modules::Modules::Tutorial(); }

// Either step can come back empty: the UI module may be absent, or present without a manager. Both
// end as null, which callers test for.
UI::UIAnimationsManager* Animations() {
  UI::IUIModule* ui = Modules::Modules::UI();
  return ui ? ui->AnimationsManager() : nullptr;
}

}  // namespace

// The rules tell just two tutorials apart, so the remaining ones collapse into `Other`. A value
// newly added to `Data::TutorialType` also lands there until it gets its own case.
Rules::ILevelTutorial::Type LevelTutorialHooks::GetCurrentTutorialType() const {
  Tutorial::ITutorialModule* tutorials = Tutorials();
  if (!tutorials) return Type::None;
  switch (tutorials->GetCurrentTutorialType()) {
    case Data::TutorialType::None:
      return Type::None;
    case Data::TutorialType::FirstTutorial:
      return Type::FirstTutorial;
    case Data::TutorialType::SecondChanceTutorial:
      return Type::SecondChanceTutorial;
    default:
      return Type::Other;
  }
}

void LevelTutorialHooks::OnRestaurantInitialized() {
  if (auto* tutorials = Tutorials()) tutorials->OnRestaurantInitialized();
}

void LevelTutorialHooks::OnLooseTimeUp() {
  if (auto* tutorials = Tutorials()) tutorials->OnLooseTimeUp();
}

void LevelTutorialHooks::OnOrderFailed(Rules::Customer& customer) {
  if (auto* tutorials = Tutorials()) tutorials->OnOrderFailed(customer);
}

void LevelTutorialHooks::OnDishTransition(const Rules::Dish& dish) {
  if (auto* tutorials = Tutorials()) tutorials->OnDishTransition(dish);
}

void LevelTutorialHooks::OnDishBurned(Rules::IDishProcessor& processor, int spotIndex) {
  if (auto* tutorials = Tutorials()) tutorials->OnDishBurned(processor, spotIndex);
}

void LevelTutorialHooks::OnDishTrashed() {
  if (auto* tutorials = Tutorials()) tutorials->OnDishTrashed();
}

void LevelAnimationHooks::PlayRestaurantDishServedAnimation(glm::vec2 screenPosition) {
  if (auto* animations = Animations())
    animations->PlayRestaurantDishServedAnimation(screenPosition.x, screenPosition.y);
}

void LevelAnimationHooks::PlayRestaurantGoalCoinsAnimation(glm::vec2 screenPosition) {
  if (auto* animations = Animations())
    animations->PlayRestaurantGoalCoinsAnimation(screenPosition.x, screenPosition.y);
}

void LevelAnimationHooks::PlayRestaurantGoalCustomerAnimation(int slot) {
  if (auto* animations = Animations()) animations->PlayRestaurantGoalCustomerAnimation(slot);
}

void LevelAnimationHooks::PlayRestaurantGoalLikeAnimation(int slot) {
  if (auto* animations = Animations()) animations->PlayRestaurantGoalLikeAnimation(slot);
}

// A repeated call keeps the flow adapter, and with it the connections made to its signal, but
// replaces the popup facade. The set points into this installer, so the installer must not move or
// be destroyed while the set is in use.
void LevelServicesInstaller::Install(IUIFacade* ui) {
  // Made here, once the state service runs, whose state changes the flow adapter follows.
  if (!flow) flow = std::make_unique<LevelFlowAdapter>();
  services.config = &config;
  services.save = &save;
  services.flow = flow.get();
  services.host = Tarvello::Core::EngineBehaviourHost();
  // Without a scene manager the time entry keeps the value it had before.
  if (::Engine::SceneManager* scenes = Tarvello::Engine::EngineContext::Scenes())
    services.time = &scenes->Time();
  services.tutorial = &tutorial;
  services.animations = &animations;
  services.ui = ui;
  // Comes last so that, on the first call, the entries above are written before the rules can
  // reach the set.
  Rules::InstallServices(&services);
}

}  // namespace Simmerak::Flow
