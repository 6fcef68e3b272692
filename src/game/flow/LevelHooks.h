#pragma once

#include "game/gameplay/LevelServices.h"

namespace Simmerak::Flow {

/// The level's tutorial hooks over the tutorial module: each goes to the running script, and
/// does nothing while no tutorial runs or the module is not started.
class LevelTutorialHooks : public Gameplay::Restaurants::ILevelTutorial {
 public:
  Type GetCurrentTutorialType() const override;
  void OnRestaurantInitialized() override;
  void OnLooseTimeUp() override;
  void OnOrderFailed(Gameplay::Restaurants::Customer& customer) override;
  void OnDishTransition(const Gameplay::Restaurants::Dish& dish) override;
  void OnDishBurned(Gameplay::Restaurants::IDishProcessor& processor, int spotIndex) override;
  void OnDishTrashed() override;
};

/// The level's goal fly-ins over the UI module's animations manager; nothing flies while the
/// UI module has none.
class LevelAnimationHooks : public Gameplay::Restaurants::ILevelAnimations {
 public:
  void PlayRestaurantDishServedAnimation(glm::vec2 screenPosition) override;
  void PlayRestaurantGoalCoinsAnimation(glm::vec2 screenPosition) override;
  void PlayRestaurantGoalCustomerAnimation(int slot) override;
  void PlayRestaurantGoalLikeAnimation(int slot) override;
};

/// The level services the game flow owns: the engine host and clock, the tutorial and
/// animation hooks and the popup facade. `Install` fills those into the process's set, keeping
/// what the kitchen put there (configuration, save and flow adapters), and installs it.
class LevelServicesInstaller {
 public:
  void Install(IUIFacade* ui);
  Gameplay::Restaurants::LevelServices& Services() { return services; }

 private:
  Gameplay::Restaurants::LevelServices services;
  LevelTutorialHooks tutorial;
  LevelAnimationHooks animations;
};

}  // namespace Simmerak::Flow
