#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

#include "base/Signal.h"
#include "game/config/FoodFestivals.h"
#include "game/config/LevelData.h"
#include "game/config/SpecialCustomersConfig.h"
#include "game/flow/FlowTypes.h"
#include "game/flow/IUIFacade.h"
#include "game/gameplay/LevelRecords.h"

namespace Engine {
struct Time;
}
namespace Tarvello::Engine {
class IEngineBehaviourHostService;
}

namespace Simmerak::Gameplay::Restaurants {

class Restaurant;
class RestaurantSettings;
class Customer;
class IDishProcessor;
class Dish;

/// The configuration the level reads: records and tuning of the game configuration.
class ILevelConfig {
 public:
  virtual ~ILevelConfig() = default;
  /// None when no record has this full device id.
  virtual std::shared_ptr<const Data::IDishProcessorData> GetDishProcessorData(
      const std::string& id) const = 0;
  virtual std::vector<Records::DishData> GetRecipesForRestaurant(const std::string& id) const = 0;
  virtual std::vector<Records::DishData> GetTrashForRestaurant(const std::string& id) const = 0;
  virtual int GetPriceForIngredient(const std::string& ingredientId, int level) const = 0;
  virtual float CustomerStartGameOffset() const = 0;
  virtual float CustomerInitializationDelay() const = 0;
  virtual float CustomerPatienceThreshold() const = 0;
  virtual float CompletedDishTimePercentageBonus() const = 0;
  /// Burning seconds of a cooker of that item level.
  virtual float GetDishBurningTime(int processorLevel) const = 0;
  /// The combo table, one row a combo level; no null rows.
  virtual std::vector<std::shared_ptr<const Data::ComboData>> ComboDatas() const = 0;
  virtual int AdditionalTimeAmount() const = 0;
  virtual int AdditionalCustomersAmount() const = 0;
  /// None (after the configuration's own warning) for an unknown id.
  virtual std::shared_ptr<const Data::SpecialCustomerData> GetSpecialCustomerData(
      const std::string& id) const = 0;
  virtual Records::SpecialCustomersSettings SpecialCustomersSettings() const = 0;
  virtual std::vector<Records::LandmarkData> GetLandmarksDataForCity(
      const std::string& cityId) const = 0;
  virtual std::vector<Records::LeveledItemData> GetProcessorsAndIngredientsForLevel(
      const std::string& restaurantId, int levelIndex, int stageIndex) const = 0;
  virtual Records::RestaurantData* GetRestaurantData(const std::string& id) const = 0;
  virtual std::string GetFoodFestivalIdFromRestaurantId(const std::string& restaurantId) const = 0;
  virtual std::vector<Data::FoodFestivalRewardsAmount> GetRewardsForFestivalLevel(
      const std::string& foodFestivalId, int levelId) const = 0;
};

/// The save records the level reads and writes.
class ILevelSave {
 public:
  virtual ~ILevelSave() = default;
  virtual int HighestUnlockedLevel(const std::string& itemId) const = 0;
  virtual bool IsUnlocked(const std::string& id) const = 0;
  virtual void AddSoftCurrency(int amount, const std::string& source) = 0;
  virtual void AddHardCurrency(int amount, const std::string& source) = 0;
  virtual void AddConsumableItems(const std::string& itemId, int amount,
                                  const std::string& source) = 0;
  virtual int Lives() const = 0;
  virtual void SetLives(int lives) = 0;
  virtual bool HasLives() const = 0;
  virtual bool IsInifinityLifeEnabled() const = 0;
  virtual void SetLevelDoneResult(bool won) = 0;
  virtual bool IsLevelCompleted(const std::string& restaurantId, int levelIndex,
                                bool isFoodFestival) const = 0;
  virtual void SetLevelCompleted(const Data::LevelData& level) = 0;
  /// None when the save has no stage of that restaurant.
  virtual std::shared_ptr<Data::LevelData> GetLastUnlockedLevelInRestaurant(
      const std::string& restaurantId) const = 0;
  virtual void FoodFestivalRewardClaimed() = 0;
  virtual int FoodFestivalFailCoinsGoal() const = 0;
  virtual void SetFoodFestivalFailCoinsGoal(int value) = 0;
  virtual std::string LastPlayedCityId() const = 0;
  virtual bool IsExtraJob(const std::string& restaurantId, int levelIndex) const = 0;
};

/// The tutorial module's hooks; each does nothing while no tutorial runs.
class ILevelTutorial {
 public:
  enum class Type { None = 0, FirstTutorial = 1, SecondChanceTutorial = 9, Other = 100 };
  virtual ~ILevelTutorial() = default;
  virtual Type GetCurrentTutorialType() const = 0;
  virtual void OnRestaurantInitialized() = 0;
  virtual void OnLooseTimeUp() = 0;
  virtual void OnOrderFailed(Customer& customer) = 0;
  virtual void OnDishTransition(const Dish& dish) = 0;
  virtual void OnDishBurned(IDishProcessor& processor, int spotIndex) = 0;
  virtual void OnDishTrashed() = 0;
};

/// Goal fly-ins of the level UI.
class ILevelAnimations {
 public:
  virtual ~ILevelAnimations() = default;
  virtual void PlayRestaurantDishServedAnimation(glm::vec2 screenPosition) = 0;
  virtual void PlayRestaurantGoalCoinsAnimation(glm::vec2 screenPosition) = 0;
  virtual void PlayRestaurantGoalCustomerAnimation(int slot) = 0;
  virtual void PlayRestaurantGoalLikeAnimation(int slot) = 0;
};

using Flow::IUIFacade;
using Flow::LastGameExitType;
using Flow::LevelEndType;
using Flow::TransitionType;

/// The game flow, store and audio as the level sees them.
class ILevelFlow {
 public:
  virtual ~ILevelFlow() = default;
  virtual std::string CurrentCityId() const = 0;
  virtual void TransitionToRestaurant(const std::string& restaurantId,
                                      std::shared_ptr<RestaurantSettings> settings,
                                      TransitionType transitionType) = 0;
  virtual void TransitionToCity(const std::string& cityId) = 0;
  virtual void HandleLevelEnd(LevelEndType type) = 0;
  virtual void SetLastGameExited(LastGameExitType type) = 0;
  virtual void SetLastFoodFestivalId(const std::string& id) = 0;
  virtual bool IsItemOwned(const std::string& id) const = 0;
  virtual bool TryConsumeItem(const std::string& id, int amount) = 0;
  virtual void PlayAudio(const std::string& key) = 0;
  /// Whether the active state is the restaurant state.
  virtual bool IsRestaurantStateActive() const = 0;
  /// Raised before the active state changes, with whether the new one is the restaurant state.
  virtual Base::Signal<bool>& ActiveStateWillChange() = 0;
  /// Shows the bonus pop-up of a special customer's skill over its view.
  /// The localized text of a key with the values in its placeholders.
  virtual std::string GetStringFormat(const std::string& key,
                                      const std::vector<std::string>& values) const = 0;
  virtual void ShowSkillBonus(const Customer& customer, const std::string& skillName,
                              const std::string& value) = 0;
};

/// Everything a level reaches outside itself, and the restaurant being played. The game flow
/// installs one for the process; every object of a level reads it through `Services()`.
struct LevelServices {
  Tarvello::Engine::IEngineBehaviourHostService* host = nullptr;
  ::Engine::Time* time = nullptr;
  ILevelConfig* config = nullptr;
  ILevelSave* save = nullptr;
  ILevelTutorial* tutorial = nullptr;
  IUIFacade* ui = nullptr;
  ILevelAnimations* animations = nullptr;
  ILevelFlow* flow = nullptr;
  /// Set by the game flow before `Restaurant::Initialize`, cleared after `Deinitialize`.
  Restaurant* currentRestaurant = nullptr;
};

/// The installed services; throws when none is installed.
LevelServices& Services();
/// The installed services, or none (for teardown paths that must not throw).
LevelServices* TryServices();
void InstallServices(LevelServices* services);
/// The current restaurant; throws when no level is being played.
Restaurant& CurrentRestaurant();

}  // namespace Simmerak::Gameplay::Restaurants
