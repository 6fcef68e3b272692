#pragma once

#include <memory>

#include "game/flow/LevelAdapters.h"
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

/// The level services the game flow owns: the engine host and clock, the configuration, save
/// and flow adapters, the tutorial and animation hooks and the popup facade. `Install` fills
/// them into the process's set and installs it.
class LevelServicesInstaller {
 public:
  void Install(IUIFacade* ui);
  Gameplay::Restaurants::LevelServices& Services() { return services; }

 private:
  Gameplay::Restaurants::LevelServices services;
  LevelConfigAdapter config;
  LevelSaveAdapter save;
  std::unique_ptr<LevelFlowAdapter> flow;
  LevelTutorialHooks tutorial;
  LevelAnimationHooks animations;
};

}  // namespace Simmerak::Flow
