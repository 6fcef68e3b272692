/*
 * Lets the level rules read the configuration, change the save and drive the game flow through
 * three abstract interfaces, each implemented here by one adapter. `LevelServicesInstaller` owns
 * one of each and puts their addresses into the `LevelServices` set, through which rules such as
 * `Combo` reach them: it takes its table from the configuration adapter and plays its sounds
 * through the flow adapter. The save adapter has no fields of its own. The configuration adapter
 * keeps the restaurant records it hands out by pointer, and the flow adapter owns a signal, so
 * both must outlive the level that uses them.
 */
#pragma once

#include <map>
#include <memory>
#include <string>

#include "base/Lifetime.h"
#include "game/gameplay/LevelServices.h"

namespace Simmerak::Flow {

/// The level's view of the game configuration: each query goes to the configuration reader of
/// the running game and converts its records to the rules' own.
class LevelConfigAdapter : public Gameplay::Restaurants::ILevelConfig {
 public:
  // The caller shares ownership of the record but can't write through it, so it may hold the
  // result past the call.
  std::shared_ptr<const Data::IDishProcessorData> GetDishProcessorData(
      const std::string& id) const override;
  std::vector<Gameplay::Restaurants::Records::DishData> GetRecipesForRestaurant(
      const std::string& id) const override;
  std::vector<Gameplay::Restaurants::Records::DishData> GetTrashForRestaurant(
      const std::string& id) const override;
  int GetPriceForIngredient(const std::string& ingredientId, int level) const override;
  float CustomerStartGameOffset() const override;
  float CustomerInitializationDelay() const override;
  float CustomerPatienceThreshold() const override;
  float CompletedDishTimePercentageBonus() const override;
  float GetDishBurningTime(int processorLevel) const override;
  // `Combo` copies this list once, in `Initialize`, and then indexes it by level without a null
  // check. Each entry must therefore be set, and the order matters: the first entry serves level
  // 1, the second level 2. An empty list turns combos off.
  std::vector<std::shared_ptr<const Data::ComboData>> ComboDatas() const override;
  int AdditionalTimeAmount() const override;
  int AdditionalCustomersAmount() const override;
  std::shared_ptr<const Data::SpecialCustomerData> GetSpecialCustomerData(
      const std::string& id) const override;
  Gameplay::Restaurants::Records::SpecialCustomersSettings SpecialCustomersSettings()
      const override;
  std::vector<Gameplay::Restaurants::Records::LandmarkData> GetLandmarksDataForCity(
      const std::string& cityId) const override;
  std::vector<Gameplay::Restaurants::Records::LeveledItemData> GetProcessorsAndIngredientsForLevel(
      const std::string& restaurantId, int levelIndex, int stageIndex) const override;
  // The result is a plain pointer that the caller must not delete; the records live in
  // `restaurants`. A `std::map` doesn't move its elements when others are added, so pointers given
  // out earlier stay valid, while erasing or clearing entries during a level would leave them
  // dangling. The map is mutable because this query is const.
  Gameplay::Restaurants::Records::RestaurantData* GetRestaurantData(
      const std::string& id) const override;
  std::string GetFoodFestivalIdFromRestaurantId(const std::string& restaurantId) const override;
  std::vector<Data::FoodFestivalRewardsAmount> GetRewardsForFestivalLevel(
      const std::string& foodFestivalId, int levelId) const override;

 private:
  // The rules keep pointers to these for as long as the level runs.
  mutable std::map<std::string, Gameplay::Restaurants::Records::RestaurantData> restaurants;
};

/// The level's view of the save data.
class LevelSaveAdapter : public Gameplay::Restaurants::ILevelSave {
 public:
  int HighestUnlockedLevel(const std::string& itemId) const override;
  bool IsUnlocked(const std::string& id) const override;
  void AddSoftCurrency(int amount, const std::string& source) override;
  void AddHardCurrency(int amount, const std::string& source) override;
  void AddConsumableItems(const std::string& itemId, int amount,
                          const std::string& source) override;
  int Lives() const override;
  void SetLives(int lives) override;
  bool HasLives() const override;
  bool IsInifinityLifeEnabled() const override;
  void SetLevelDoneResult(bool won) override;
  bool IsLevelCompleted(const std::string& restaurantId, int levelIndex,
                        bool isFoodFestival) const override;
  void SetLevelCompleted(const Data::LevelData& level) override;
  // Unlike the configuration's shared records, this one isn't const: a write through the result is
  // seen by whoever else shares the object.
  std::shared_ptr<Data::LevelData> GetLastUnlockedLevelInRestaurant(
      const std::string& restaurantId) const override;
  void FoodFestivalRewardClaimed() override;
  int FoodFestivalFailCoinsGoal() const override;
  void SetFoodFestivalFailCoinsGoal(int value) override;
  std::string LastPlayedCityId() const override;
  bool IsExtraJob(const std::string& restaurantId, int levelIndex) const override;
};

/// The game flow, store, audio and texts as the level sees them.
class LevelFlowAdapter : public Gameplay::Restaurants::ILevelFlow {
 public:
  // Needs the state service to be running already, which is why `LevelServicesInstaller` creates
  // this adapter in `Install` and doesn't hold it by value as it does the other two.
  LevelFlowAdapter();
  std::string CurrentCityId() const override;
  void TransitionToRestaurant(const std::string& restaurantId,
                              std::shared_ptr<Gameplay::Restaurants::RestaurantSettings> settings,
                              TransitionType transitionType) override;
  void TransitionToCity(const std::string& cityId) override;
  void HandleLevelEnd(LevelEndType type) override;
  void SetLastGameExited(LastGameExitType type) override;
  void SetLastFoodFestivalId(const std::string& id) override;
  bool IsItemOwned(const std::string& id) const override;
  bool TryConsumeItem(const std::string& id, int amount) override;
  void PlayAudio(const std::string& key) override;
  bool IsRestaurantStateActive() const override;
  // Returned by reference so that listeners connect to the adapter's own signal.
  Base::Signal<bool>& ActiveStateWillChange() override { return activeStateWillChange; }
  std::string GetStringFormat(const std::string& key,
                              const std::vector<std::string>& values) const override;
  void ShowSkillBonus(const Gameplay::Restaurants::Customer& customer, const std::string& skillName,
                      const std::string& value) override;

 private:
  // Must stay declared before `lifetime`. Members are destroyed in reverse order, so connections
  // tied to the lifetime end while the signal still exists.
  Base::Signal<bool> activeStateWillChange;
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Simmerak::Flow
