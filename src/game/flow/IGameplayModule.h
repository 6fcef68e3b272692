#pragma once

#include <memory>
#include <string>

#include "base/Signal.h"
#include "game/flow/FlowTypes.h"
#include "game/modules/IAsyncInit.h"

namespace Simmerak::Data {
class CityData;
class RestaurantData;
}  // namespace Simmerak::Data
namespace Simmerak::City {
class City;
}
namespace Simmerak::Gameplay::Restaurants {
class Restaurant;
class RestaurantSettings;
}  // namespace Simmerak::Gameplay::Restaurants

namespace Simmerak::Flow {

class IUIFacade;

/// The game flow (`Modules::Gameplay()`): the running city map or restaurant level and the
/// transitions between them. A transition builds the new object first, has the state service
/// switch, and releases the old object only when the switch has completed, so for the span of a
/// transition both are current.
class IGameplayModule : public Modules::IAsyncInit {
 public:
  Base::Signal<std::string> RestaurantInitialized;
  Base::Signal<std::string> RestaurantWillDeinitialize;
  Base::Signal<std::string> CityInitialized;
  Base::Signal<std::string> CityWillDeinitialize;
  Base::Signal<LevelEndType> LevelEnd;

  virtual City::City* CurrentCity() const = 0;
  virtual Gameplay::Restaurants::Restaurant* CurrentRestaurant() const = 0;
  virtual std::string CurrentCityId() const = 0;
  virtual bool IsLastUnlockedCurrent() const = 0;
  virtual LastGameExitType LastGameExited() const = 0;
  virtual void SetLastGameExited(LastGameExitType value) = 0;
  virtual const std::string& LastFoodFestivalId() const = 0;
  virtual void SetLastFoodFestivalId(std::string value) = 0;
  virtual bool ForceOpenFoodFestivalBlockCity() const = 0;
  virtual void SetForceOpenFoodFestivalBlockCity(bool value) = 0;
  virtual TransitionType CurrentRestaurantTransitionType() const = 0;
  virtual bool FastUpgradeCameraDebug() const = 0;
  virtual void SetFastUpgradeCameraDebug(bool value) = 0;
  virtual bool DisplayUpgradesNamesDebug() const = 0;
  virtual void SetDisplayUpgradesNamesDebug(bool value) = 0;
  virtual bool FoodFestivalLevelsUnlockedDebug() const = 0;
  virtual void SetFoodFestivalLevelsUnlockedDebug(bool value) = 0;
  virtual void TransitionToRestaurant(
      std::shared_ptr<Data::RestaurantData> targetRestaurantData,
      std::shared_ptr<Gameplay::Restaurants::RestaurantSettings> targetSettings,
      TransitionType transitionType) = 0;
  virtual void HandleLevelEnd(LevelEndType levelEndType) = 0;
  virtual void TransitionToCity(std::shared_ptr<Data::CityData> targetCityData) = 0;
  virtual void TransitionToCity(const std::string& cityId) = 0;
  virtual bool IsCityLoaded(const std::string& cityId) const = 0;
  virtual IUIFacade* UIFacade() const = 0;
};

}  // namespace Simmerak::Flow
