/*
 * Loads the tutorials and the analytics parameter names from their config nodes and answers
 * lookups on them. Each `Initialize` reads its node, clears the old maps, refills them, raises the
 * flag and then calls back, all before it returns. Tutorials stay inside the node and are shared
 * through pointers that keep it alive, while the tracking names are copied into maps. One name
 * table serves both the reflection of `TutorialType` and the error text, so it has to stay in step
 * with the enum.
 */
#include "game/config/TutorialsConfig.h"

#include <array>

#include "base/reflection/TypeBuilder.h"
#include "framework/kernel/Log.h"
#include "game/config/ConfigNodeBases.h"

namespace Simmerak::Data {

namespace {
// Indexed by the numeric value of `TutorialType`, so the order must match the enum: index 3 is
// "ComboTutorial", as is `ComboTutorial` itself. Extra names do not compile, but with too few the
// tail is silently filled with empty views.
constexpr std::array<std::string_view, 46> TutorialTypeNames{
    "None",
    "FirstTutorial",
    "BurnedFoodTutorial",
    "ComboTutorial",
    "LifeLosingTutorial",
    "UpgradeTutorial",
    "TimerTutorial",
    "MapTutorial",
    "PauseTutorial",
    "SecondChanceTutorial",
    "UnlockingRestaurantMapTutorial",
    "LandmarkTutorial",
    "SpecialCustomerAlbumTutorial",
    "SecondRestaurantMapTutorial",
    "SpecialCustomerTutorial",
    "SpecialCustomerTutorialSecondPhase",
    "DontBurnTutorial",
    "DontTrashTutorial",
    "NoLosingCustomersTutorial",
    "SecondRestaurantTutorial",
    "LosingDishGoalTutorial",
    "BurgerAdditionTutorial",
    "LikeMechanicTutorial",
    "DailyMissionsTutorial",
    "BoosterTutorial",
    "FoodFestivalButtonTutorial",
    "FoodFestivalWindowTutorial",
    "FoodFestivalGameTutorial",
    "DishAdditionTutorial",
    "WorldMapTutorial",
    "LandmarkSecondTutorial",
    "SpecialCustomer1Tutorial",
    "SpecialCustomer2Tutorial",
    "SpecialCustomer2TutorialSecondPhase",
    "SpecialCustomer3Tutorial",
    "SpecialCustomer3TutorialSecondPhase",
    "SpecialCustomer4Tutorial",
    "NaplesTutorial",
    "FoodFestivalGrillPartyTutorial",
    "FoodFestivalUnlockTutorial",
    "NaplesAlbumTutorial",
    "FoodFestivalTropicalTutorial",
    "FoodFestivalCandyTutorial",
    "GrindTutorial",
    "ComboFFTutorial",
    "Hk02DimsumTutorial",
};
}  // namespace

std::string_view TutorialTypeName(TutorialType type) {
  // The cast to an unsigned type turns a negative value into a huge index, so one comparison
  // catches both ends. Values 0 to 45 have a name; 46 or -1 gives an empty view.
  const auto index = static_cast<std::size_t>(type);
  return index < TutorialTypeNames.size() ? TutorialTypeNames[index] : std::string_view();
}

void RegisterTutorialType(Base::Registry& registry) {
  registry.Add<TutorialType>([](Base::TypeBuilder<TutorialType> type) {
    type.Named("Simmerak.Data.TutorialType");
    // Registers the names from the table used for log texts, so a value has the same spelling in
    // both places.
    for (std::size_t i = 0; i < TutorialTypeNames.size(); ++i)
      type.Value(TutorialTypeNames[i], static_cast<TutorialType>(i));
  });
}

void TutorialStepAdditionalData::Describe(Base::TypeBuilder<TutorialStepAdditionalData> type) {
  type.Named("Simmerak.Data.TutorialStepAdditionalData")
      .Struct()
      .Field("Key", &TutorialStepAdditionalData::Key)
      .Field("Value", &TutorialStepAdditionalData::Value);
}

void TutorialStepData::Describe(Base::TypeBuilder<TutorialStepData> type) {
  type.Named("Simmerak.Data.TutorialStepData")
      .Struct()
      .Field("speakLocaleKey", &TutorialStepData::speakLocaleKey)
      .Field("speakPosition", &TutorialStepData::speakPosition)
      .Field("pauseTime", &TutorialStepData::pauseTime)
      .Field("additionalDatas", &TutorialStepData::additionalDatas);
}

// Builds a new map at each call, sorted by key and no longer in list order. When a key occurs
// twice the first value stays, because `emplace` does not overwrite.
std::map<std::string, std::string> TutorialStepData::AdditionalDatas() const {
  std::map<std::string, std::string> map;
  for (const auto& entry : additionalDatas) map.emplace(entry.Key, entry.Value);
  return map;
}

void TutorialData::Describe(Base::TypeBuilder<TutorialData> type) {
  type.Named("Simmerak.Data.TutorialData")
      .Struct()
      .Field("id", &TutorialData::id)
      .Field("stepsData", &TutorialData::stepsData);
}

void TutorialsCoreConfig::Initialize(std::function<void(bool)> callback) {
  auto node = ConfigNodes::ReadNode<ConfigNodes::TutorialsConfigNode>(
      ConfigNodes::TutorialsConfigNode::ConfigKey);
  // Clearing first lets a second `Initialize` replace the old content; otherwise `emplace` would
  // keep the earlier entries.
  tutorialsData.clear();
  // The pointer addresses one element of the node's vector but shares ownership of the whole node,
  // so a tutorial stays valid as long as somebody holds it. This relies on the vector not being
  // resized after loading. For a repeated id the first tutorial stays.
  for (const TutorialData& data : node->tutorialsData)
    tutorialsData.emplace(data.id, std::shared_ptr<const TutorialData>(node, &data));
  // The flag goes up before the callback, so the callback can already query the config. It may be
  // empty, hence the check.
  isInitialized = true;
  if (callback) callback(true);
}

std::shared_ptr<const TutorialData> TutorialsCoreConfig::GetTutorialData(
    TutorialType tutorialType) const {
  auto found = tutorialsData.find(tutorialType);
  if (found != tutorialsData.end()) return found->second;
  // For a value outside the name table the name in this message is empty.
  Tarvello::Log::Error("No data found for tutorial with ID " +
                       std::string(TutorialTypeName(tutorialType)) + ".");
  return nullptr;
}

void DataTrackingCoreConfig::Initialize(std::function<void(bool)> callback) {
  auto node = ConfigNodes::ReadNode<ConfigNodes::DataTrackingConfigNode>(
      ConfigNodes::DataTrackingConfigNode::ConfigKey);
  citySoftCurrencyParameterNames.clear();
  restaurantParameterNames.clear();
  // Turns the list of pairs into a map: the first text is the city id, the second its parameter
  // name. The first pair for an id wins.
  for (const auto& pair : node->cityCurrencyParameterName)
    citySoftCurrencyParameterNames.emplace(pair.first, pair.second);
  for (const auto& pair : node->restaurantParameterName)
    restaurantParameterNames.emplace(pair.first, pair.second);
  isInitialized = true;
  if (callback) callback(true);
}

// Points into the map, so the result is valid until the next `Initialize` clears it. An unknown
// city gives null without a log entry, unlike an unknown tutorial.
const std::string* DataTrackingCoreConfig::GetCityCurrencyParameterName(
    const std::string& cityId) const {
  auto found = citySoftCurrencyParameterNames.find(cityId);
  return found == citySoftCurrencyParameterNames.end() ? nullptr : &found->second;
}

// Follows the same lifetime and null rules as the city lookup, with the restaurant name as key.
const std::string* DataTrackingCoreConfig::GetRestaurantParameterName(
    const std::string& restaurantName) const {
  auto found = restaurantParameterNames.find(restaurantName);
  return found == restaurantParameterNames.end() ? nullptr : &found->second;
}

}  // namespace Simmerak::Data

namespace Simmerak::Data::ConfigNodes {

void TutorialsConfigNode::Describe(Base::TypeBuilder<TutorialsConfigNode> type) {
  type.Named("Simmerak.Data.ConfigNodes.TutorialsConfigNode")
      .Inherits<Tarvello::ConfigNode>()
      .Field("tutorialsData", &TutorialsConfigNode::tutorialsData);
}

void DataTrackingConfigNode::Describe(Base::TypeBuilder<DataTrackingConfigNode> type) {
  type.Named("Simmerak.Data.ConfigNodes.DataTrackingConfigNode")
      .Inherits<Tarvello::ConfigNode>()
      .Field("cityCurrencyParameterName", &DataTrackingConfigNode::cityCurrencyParameterName)
      .Field("restaurantParameterName", &DataTrackingConfigNode::restaurantParameterName);
}

}  // namespace Simmerak::Data::ConfigNodes
