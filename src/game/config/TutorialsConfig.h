/*
 * Describes tutorials as lists of steps and gives access to them by type, together with a second
 * config that maps cities and restaurants to analytics names. Both follow one pattern: a config
 * node carries the stored lists, a core config turns them into maps in `Initialize`, and callers
 * see just the interface. Tutorials are handed out as shared pointers, tracking names as plain
 * pointers into the maps, so the two differ in how long a result may be kept.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "base/reflection/Reflection.h"
#include "framework/kernel/config/ConfigNode.h"
#include "game/config/StringIntPair.h"
#include "game/modules/IAsyncInit.h"

namespace Simmerak::Data {

/// Every tutorial of the game; stored as these numbers.
enum class TutorialType : std::int32_t {
  // Values follow from position, starting at 0. Inserting or reordering shifts the later numbers,
  // and with them the meaning of stored data, so new entries belong at the end.
  None,
  FirstTutorial,
  BurnedFoodTutorial,
  ComboTutorial,
  LifeLosingTutorial,
  UpgradeTutorial,
  TimerTutorial,
  MapTutorial,
  PauseTutorial,
  SecondChanceTutorial,
  UnlockingRestaurantMapTutorial,
  LandmarkTutorial,
  SpecialCustomerAlbumTutorial,
  SecondRestaurantMapTutorial,
  SpecialCustomerTutorial,
  SpecialCustomerTutorialSecondPhase,
  DontBurnTutorial,
  DontTrashTutorial,
  NoLosingCustomersTutorial,
  SecondRestaurantTutorial,
  LosingDishGoalTutorial,
  BurgerAdditionTutorial,
  LikeMechanicTutorial,
  DailyMissionsTutorial,
  BoosterTutorial,
  FoodFestivalButtonTutorial,
  FoodFestivalWindowTutorial,
  FoodFestivalGameTutorial,
  DishAdditionTutorial,
  WorldMapTutorial,
  LandmarkSecondTutorial,
  SpecialCustomer1Tutorial,
  SpecialCustomer2Tutorial,
  SpecialCustomer2TutorialSecondPhase,
  SpecialCustomer3Tutorial,
  SpecialCustomer3TutorialSecondPhase,
  SpecialCustomer4Tutorial,
  NaplesTutorial,
  FoodFestivalGrillPartyTutorial,
  FoodFestivalUnlockTutorial,
  NaplesAlbumTutorial,
  FoodFestivalTropicalTutorial,
  FoodFestivalCandyTutorial,
  GrindTutorial,
  ComboFFTutorial,
  // The last value, 45. An entry after it also needs a name, and a larger array size, in the table
  // behind `TutorialTypeName`.
  Hk02DimsumTutorial,
};

// The view refers to constant text with static lifetime, so it can be kept freely. It is empty for
// a number without an entry.
std::string_view TutorialTypeName(TutorialType type);

struct TutorialStepAdditionalData {
  static void Describe(Base::TypeBuilder<TutorialStepAdditionalData> type);

  std::string Key;
  std::string Value;
};

/// One step of a tutorial: its text, where it stands and whether the game pauses.
struct TutorialStepData {
  static void Describe(Base::TypeBuilder<TutorialStepData> type);

  // The extra texts as a map for lookup by key. It is built anew at each call, so fetch it once
  // when several keys are needed.
  std::map<std::string, std::string> AdditionalDatas() const;

  std::string speakLocaleKey;
  glm::vec2 speakPosition{0, 0};
  // A step pauses unless its data says otherwise.
  bool pauseTime = true;
  std::vector<TutorialStepAdditionalData> additionalDatas;
};

struct TutorialData {
  static void Describe(Base::TypeBuilder<TutorialData> type);

  TutorialType id = TutorialType::None;
  std::vector<TutorialStepData> stepsData;
};

}  // namespace Simmerak::Data

namespace Simmerak::Data::ConfigNodes {

class TutorialsConfigNode : public Tarvello::ConfigNode {
 public:
  static void Describe(Base::TypeBuilder<TutorialsConfigNode> type);
  // Static, so `Initialize` can request the node by key before it has one.
  static constexpr const char* ConfigKey = "TutorialsConfig";
  std::string Key() const override { return ConfigKey; }

  std::vector<TutorialData> tutorialsData;
};

class DataTrackingConfigNode : public Tarvello::ConfigNode {
 public:
  static void Describe(Base::TypeBuilder<DataTrackingConfigNode> type);
  static constexpr const char* ConfigKey = "DataTracking";
  std::string Key() const override { return ConfigKey; }

  // In each pair the first text is the id that is looked up and the second the name returned for
  // it.
  std::vector<StringSerializedPair> cityCurrencyParameterName;
  std::vector<StringSerializedPair> restaurantParameterName;
};

}  // namespace Simmerak::Data::ConfigNodes

namespace Simmerak::Data {

class ITutorialsConfig : public Modules::IAsyncInit {
 public:
  /// Null (after an error) for a type without steps.
  virtual std::shared_ptr<const TutorialData> GetTutorialData(TutorialType tutorialType) const = 0;
};

class TutorialsCoreConfig : public ITutorialsConfig {
 public:
  bool IsInitialized() const override { return isInitialized; }
  void Initialize(std::function<void(bool)> callback) override;
  // Lowers the flag but keeps the map, so tutorials loaded earlier can still be fetched.
  void Deinitialize() override { isInitialized = false; }
  std::shared_ptr<const TutorialData> GetTutorialData(TutorialType tutorialType) const override;

 private:
  // These pointers share ownership of the node they were read from: a single one held outside
  // keeps the whole tutorial list in memory.
  std::map<TutorialType, std::shared_ptr<const TutorialData>> tutorialsData;
  bool isInitialized = false;
};

class IDataTrackingConfig : public Modules::IAsyncInit {
 public:
  /// The analytics name of a city's soft currency; none when the city has no name.
  virtual const std::string* GetCityCurrencyParameterName(const std::string& cityId) const = 0;
  // Null for an unknown restaurant, as with cities; callers have to check before dereferencing.
  virtual const std::string* GetRestaurantParameterName(
      const std::string& restaurantName) const = 0;
};

class DataTrackingCoreConfig : public IDataTrackingConfig {
 public:
  bool IsInitialized() const override { return isInitialized; }
  void Initialize(std::function<void(bool)> callback) override;
  void Deinitialize() override { isInitialized = false; }
  const std::string* GetCityCurrencyParameterName(const std::string& cityId) const override;
  const std::string* GetRestaurantParameterName(const std::string& restaurantName) const override;

 private:
  // Lookups return addresses of values in these maps. Adding to a `std::map` leaves such addresses
  // valid, but clearing it, as `Initialize` does, ends them.
  std::map<std::string, std::string> citySoftCurrencyParameterNames;
  std::map<std::string, std::string> restaurantParameterNames;
  bool isInitialized = false;
};

}  // namespace Simmerak::Data
