#pragma once

#include <memory>
#include <string>

#include "game/flow/IGameplayModule.h"

namespace Simmerak::Flow {

class LevelServicesInstaller;

/// The game flow: owns the running city map or restaurant level and moves the player between
/// them. A transition builds and announces the new object first, then has the state service
/// switch (or reload), and only in the switch's completion releases the old object and runs the
/// arrival steps. A transition asked for while a switch runs is refused before anything
/// changes.
class GameplayModule : public IGameplayModule {
 public:
  GameplayModule();
  ~GameplayModule() override;

  bool IsInitialized() const override { return isInitialized; }
  void Initialize(Callback callback) override;
  void Deinitialize() override { isInitialized = false; }

  City::City* CurrentCity() const override { return currentCity.get(); }
  Gameplay::Restaurants::Restaurant* CurrentRestaurant() const override {
    return currentRestaurant.get();
  }
  std::string CurrentCityId() const override;
  bool IsLastUnlockedCurrent() const override;
  LastGameExitType LastGameExited() const override { return lastGameExited; }
  void SetLastGameExited(LastGameExitType value) override { lastGameExited = value; }
  const std::string& LastFoodFestivalId() const override { return lastFoodFestivalId; }
  void SetLastFoodFestivalId(std::string value) override { lastFoodFestivalId = std::move(value); }
  bool ForceOpenFoodFestivalBlockCity() const override { return forceOpenFoodFestivalBlockCity; }
  void SetForceOpenFoodFestivalBlockCity(bool value) override {
    forceOpenFoodFestivalBlockCity = value;
  }
  TransitionType CurrentRestaurantTransitionType() const override { return transitionType; }
  bool FastUpgradeCameraDebug() const override;
  void SetFastUpgradeCameraDebug(bool value) override { fastUpgradeCameraDebug = value; }
  bool DisplayUpgradesNamesDebug() const override;
  void SetDisplayUpgradesNamesDebug(bool value) override { displayUpgradesNamesDebug = value; }
  bool FoodFestivalLevelsUnlockedDebug() const override { return foodFestivalLevelsUnlockedDebug; }
  void SetFoodFestivalLevelsUnlockedDebug(bool value) override {
    foodFestivalLevelsUnlockedDebug = value;
  }
  void TransitionToRestaurant(
      std::shared_ptr<Data::RestaurantData> targetRestaurantData,
      std::shared_ptr<Gameplay::Restaurants::RestaurantSettings> targetSettings,
      TransitionType transitionType) override;
  void HandleLevelEnd(LevelEndType levelEndType) override { LevelEnd.Raise(levelEndType); }
  void TransitionToCity(std::shared_ptr<Data::CityData> targetCityData) override;
  void TransitionToCity(const std::string& cityId) override;
  bool IsCityLoaded(const std::string& cityId) const override;
  IUIFacade* UIFacade() const override { return uiFacade.get(); }

  /// The city to enter for a saved id: the id when it names a playable city, else "sf".
  static std::string PlayableCityId(const std::string& cityId);

 private:
  bool IsDevDebug() const;
  bool AnyHelperBoosterUnlocked() const;
  /// Whether the current restaurant's level opens on the boosters window.
  bool OffersBoostersAtStart() const;
  /// False, after a log line, while the state service is switching.
  bool CanTransition(const std::string& target) const;
  void ReleaseCity();
  void ReleaseRestaurant();
  void RunRestaurantStart();
  void RunCityArrival();

  std::shared_ptr<City::City> currentCity;
  std::shared_ptr<Gameplay::Restaurants::Restaurant> currentRestaurant;
  std::shared_ptr<Data::RestaurantData> currentRestaurantData;
  TransitionType transitionType = TransitionType::LevelSelect;
  LastGameExitType lastGameExited = LastGameExitType::None;
  std::string lastFoodFestivalId;
  bool forceOpenFoodFestivalBlockCity = false;
  bool fastUpgradeCameraDebug = true;
  bool displayUpgradesNamesDebug = false;
  bool foodFestivalLevelsUnlockedDebug = false;
  std::unique_ptr<IUIFacade> uiFacade;
  std::unique_ptr<LevelServicesInstaller> levelServices;
  bool isInitialized = false;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace Simmerak::Flow
