#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/modules/IAsyncInit.h"

namespace Simmerak::Modules {
class AsyncInitQueue;
}

namespace Simmerak::Data {

class IDishProcessorsConfig;
class IDishesConfig;
class IBuildingsConfig;
class ICitiesConfig;
class IBoostersConfig;
class IRestaurantsConfig;
class ILandmarksConfig;
class IShopConfig;
class IPlayerConfig;
class IAssetsConfig;
class IGlobalConfig;
class ISpecialCustomersConfig;
class IFoodFestivalsConfig;
class IAchievementsConfig;
class ICumulativeQuestsConfig;
class ITimedBundlesConfig;
class IExtraJobsConfig;
class IItemTypesConfig;
class IDailyLoginConfig;
class IDailyQuestsConfig;
class IDataTrackingConfig;
class IUpgradesConfig;
class ITutorialsConfig;
class IAnimationsConfig;
class WelcomeBackCoreConfig;

/// The game's read-only content model: 25 readers that turn the configuration document's game
/// nodes into records. The data module makes a fresh holder at each start-up and runs it; the
/// readers initialize one at a time in a fixed order. A failure is reported once as the
/// localized "errConfiguration" and ends the run with false; it never leaves the start-up
/// waiting.
class Configuration : public Modules::IAsyncInit {
 public:
  /// The holder of the running game (the data module's); null outside a start-up.
  static Configuration* Current();
  static void SetCurrent(Configuration* configuration);
  /// Receives the localized "errConfiguration" text when a start-up fails; the module layer
  /// keeps the first error it is given.
  using ErrorReporter = std::function<void(const std::string&)>;
  static void SetErrorReporter(ErrorReporter reporter);

  Configuration();
  ~Configuration() override;

  bool IsInitialized() const override { return isInitialized; }
  void Initialize(std::function<void(bool)> callback) override;
  void Deinitialize() override;

  IDishProcessorsConfig* DishProcessors() const { return dishProcessors.get(); }
  IDishesConfig* Dishes() const { return dishes.get(); }
  IBuildingsConfig* Buildings() const { return buildings.get(); }
  ICitiesConfig* Cities() const { return cities.get(); }
  IBoostersConfig* Boosters() const { return boosters.get(); }
  IRestaurantsConfig* Restaurants() const { return restaurants.get(); }
  ILandmarksConfig* Landmarks() const { return landmarks.get(); }
  IShopConfig* Shop() const { return shop.get(); }
  IPlayerConfig* Player() const { return player.get(); }
  IAssetsConfig* Assets() const { return assets.get(); }
  IGlobalConfig* Global() const { return global.get(); }
  ISpecialCustomersConfig* SpecialCustomers() const { return specialCustomers.get(); }
  IFoodFestivalsConfig* FoodFestivals() const { return foodFestivals.get(); }
  IAchievementsConfig* Achievements() const { return achievements.get(); }
  ICumulativeQuestsConfig* CumulativeQuests() const { return cumulativeQuests.get(); }
  ITimedBundlesConfig* TimedBundlesConfig() const { return timedBundlesConfig.get(); }
  IExtraJobsConfig* ExtraJobsConfig() const { return extraJobsConfig.get(); }
  IItemTypesConfig* ItemTypes() const { return itemTypes.get(); }
  IDailyLoginConfig* DailyLogin() const { return dailyLogin.get(); }
  IDailyQuestsConfig* DailyQuests() const { return dailyQuests.get(); }
  IDataTrackingConfig* DataTracking() const { return dataTracking.get(); }
  IUpgradesConfig* Upgrades() const { return upgrades.get(); }
  ITutorialsConfig* Tutorial() const { return tutorial.get(); }
  IAnimationsConfig* Animations() const { return animations.get(); }
  WelcomeBackCoreConfig* WelcomeBack() const { return welcomeBack.get(); }

  /// The queued readers in queue order.
  std::vector<Modules::IAsyncInit*> QueuedReaders() const;

 private:
  void CreateReaders();
  std::vector<std::shared_ptr<Modules::IAsyncInit>> QueuedReaderObjects() const;
  void OnQueueFinished(bool result);

  std::unique_ptr<Modules::AsyncInitQueue> initQueue;
  std::shared_ptr<IDishProcessorsConfig> dishProcessors;
  std::shared_ptr<IDishesConfig> dishes;
  std::shared_ptr<IBuildingsConfig> buildings;
  std::shared_ptr<ICitiesConfig> cities;
  std::shared_ptr<IBoostersConfig> boosters;
  std::shared_ptr<IRestaurantsConfig> restaurants;
  std::shared_ptr<ILandmarksConfig> landmarks;
  std::shared_ptr<IShopConfig> shop;
  std::shared_ptr<IPlayerConfig> player;
  std::shared_ptr<IAssetsConfig> assets;
  std::shared_ptr<IGlobalConfig> global;
  std::shared_ptr<ISpecialCustomersConfig> specialCustomers;
  std::shared_ptr<IFoodFestivalsConfig> foodFestivals;
  std::shared_ptr<IAchievementsConfig> achievements;
  std::shared_ptr<ICumulativeQuestsConfig> cumulativeQuests;
  std::shared_ptr<ITimedBundlesConfig> timedBundlesConfig;
  std::shared_ptr<IExtraJobsConfig> extraJobsConfig;
  std::shared_ptr<IItemTypesConfig> itemTypes;
  std::shared_ptr<IDailyLoginConfig> dailyLogin;
  std::shared_ptr<IDailyQuestsConfig> dailyQuests;
  std::shared_ptr<IDataTrackingConfig> dataTracking;
  std::shared_ptr<IUpgradesConfig> upgrades;
  std::shared_ptr<ITutorialsConfig> tutorial;
  std::shared_ptr<IAnimationsConfig> animations;
  std::shared_ptr<WelcomeBackCoreConfig> welcomeBack;
  std::function<void(bool)> callback;
  bool isInitialized = false;
};

}  // namespace Simmerak::Data
