/*
 * Loads special customers from their configuration nodes, indexes them by id and ties them to
 * their text, asset bundle and landmark. Initialize fills the indexes and the skill settings, and
 * has to run before the lookups can find anything. Each customer record points into the node it
 * came from and fetches its texts when asked. For its bundle and landmark, a record goes back
 * through the current configuration, so those answers depend on what is loaded at that moment.
 * Skill values are kept as lists and read by level, with the level forced into range.
 */
#include "game/config/SpecialCustomersConfig.h"

#include <algorithm>

#include "base/reflection/TypeBuilder.h"
#include "framework/kernel/Log.h"
#include "game/config/Cities.h"
#include "game/config/Configuration.h"
#include "game/config/DishProcessorData.h"
#include "game/config/IdCache.h"
#include "game/config/Landmarks.h"

namespace Simmerak::Data {

using Tarvello::Log;

void SpecialCustomerDataContainer::Describe(Base::TypeBuilder<SpecialCustomerDataContainer> type) {
  type.Named("Simmerak.Data.SpecialCustomerDataContainer")
      .Struct()
      .Field("id", &SpecialCustomerDataContainer::id)
      .Field("nameLocaleKey", &SpecialCustomerDataContainer::nameLocaleKey)
      .Field("skillNameLocaleKey", &SpecialCustomerDataContainer::skillNameLocaleKey)
      .Field("descriptionLocaleKey", &SpecialCustomerDataContainer::descriptionLocaleKey)
      .Field("descriptionShortLocaleKey", &SpecialCustomerDataContainer::descriptionShortLocaleKey)
      .Field("skelarAssetData", &SpecialCustomerDataContainer::skelarAssetData)
      .Field("animationSettings", &SpecialCustomerDataContainer::animationSettings)
      .Field("portraitAssetPath", &SpecialCustomerDataContainer::portraitAssetPath)
      .Field("skillTypeName", &SpecialCustomerDataContainer::skillTypeName)
      .Field("audioClipName", &SpecialCustomerDataContainer::audioClipName)
      .Field("isFemale", &SpecialCustomerDataContainer::isFemale);
}

void SpecialCustomersSettings::Describe(Base::TypeBuilder<SpecialCustomersSettings> type) {
  using S = SpecialCustomersSettings;
  type.Named("Simmerak.Data.SpecialCustomersSettings")
      .Struct()
      .Field("slowWaitingTimeMultiplier", &S::slowWaitingTimeMultiplier)
      .Field("slowWaitingTimeDuration", &S::slowWaitingTimeDuration)
      .Field("additionalWaitingTimeValues", &S::additionalWaitingTimeValues)
      .Field("additionalWaitingTimeDuration", &S::additionalWaitingTimeDuration)
      .Field("doubleLikesCustomerCount", &S::doubleLikesCustomerCount)
      .Field("stopTimeDuration", &S::stopTimeDuration)
      .Field("extraCustomersAmount", &S::extraCustomersAmount)
      .Field("doubleMoneyDuration", &S::doubleMoneyDuration)
      .Field("doubleComboBonusDuration", &S::doubleComboBonusDuration)
      .Field("extraMoneyAfterLevel", &S::extraMoneyAfterLevel)
      .Field("extraGemsAfterLevel", &S::extraGemsAfterLevel)
      .Field("extraMoneyForCustomerAmount", &S::extraMoneyForCustomerAmount)
      .Field("extraMoneyForCustomerDuration", &S::extraMoneyForCustomerDuration)
      .Field("extraMoneyForDrinkAmount", &S::extraMoneyForDrinkAmount)
      .Field("extraMoneyForDrinkDuration", &S::extraMoneyForDrinkDuration)
      .Field("extraMoneyForDishAmount", &S::extraMoneyForDishAmount)
      .Field("extraMoneyForDishDuration", &S::extraMoneyForDishDuration)
      .Field("slowComboTimeMultiplier", &S::slowComboTimeMultiplier)
      .Field("slowComboDuration", &S::slowComboDuration)
      .Field("fasterCookingTimeMultiplier", &S::fasterCookingTimeMultiplier)
      .Field("fasterCookingDuration", &S::fasterCookingDuration)
      .Field("helpingHandAmount", &S::helpingHandAmount)
      .Field("comboNoResetDuration", &S::comboNoResetDuration)
      .Field("automaticDuration", &S::automaticDuration)
      .Field("fasterDrinksTimeMultiplier", &S::fasterDrinksTimeMultiplier)
      .Field("fasterDrinksDuration", &S::fasterDrinksDuration);
}

namespace {
// Shared by both ValueAt overloads, so float and integer lists follow the same rules. An empty
// list logs an error and gives zero.
template <typename T>
T PerLevel(const std::vector<T>& values, std::int32_t skillLevel) {
  if (values.empty()) {
    Log::Error("A special customer skill has no values per level.");
    return T{};
  }
  // The level is limited first to 0 to 2, then to the last index of the list. With two values,
  // level 5 becomes 2 and then 1; level -1 becomes 0. The empty check has to come first, since the
  // last index would otherwise be -1 and the clamp would have its bounds reversed.
  const auto last = static_cast<std::int32_t>(values.size()) - 1;
  return values[static_cast<std::size_t>(std::clamp(std::clamp(skillLevel, 0, 2), 0, last))];
}
}  // namespace

float SpecialCustomersSettings::ValueAt(const std::vector<float>& values, std::int32_t level) {
  return PerLevel(values, level);
}

std::int32_t SpecialCustomersSettings::ValueAt(const std::vector<std::int32_t>& values,
                                               std::int32_t level) {
  return PerLevel(values, level);
}

std::string SpecialCustomerData::Name() const { return LocalizedText(data->nameLocaleKey); }

std::string SpecialCustomerData::SkillName() const {
  return LocalizedText(data->skillNameLocaleKey);
}

// The bundle is held by the customers' configuration, not by the record, so it is looked up by id.
// The result is empty when there is no current configuration, when it has no special customers
// part, or when no bundle is known for the id.
std::string SpecialCustomerData::BundleName() const {
  Configuration* configuration = Configuration::Current();
  if (!configuration || !configuration->SpecialCustomers()) return {};
  return configuration->SpecialCustomers()->GetSpecialCustomerBundleId(data->id);
}

// Searches city by city and stops at the first landmark assigned to this customer, so the order of
// the city ids decides if several match. Cities without data are skipped; null means no landmark
// was found or the configuration is not available.
std::shared_ptr<LandmarkData> SpecialCustomerData::GetLandmarkData() const {
  Configuration* configuration = Configuration::Current();
  if (!configuration || !configuration->Cities()) return nullptr;
  for (const std::string& cityId : configuration->Cities()->AllCitiesIds()) {
    auto city = configuration->Cities()->GetCityData(cityId);
    if (!city) continue;
    if (auto landmark = GetLandmarkDataFromCity(*city)) return landmark;
  }
  return nullptr;
}

// Covers a single city, for callers that already hold its data; the search over all cities uses it
// too.
std::shared_ptr<LandmarkData> SpecialCustomerData::GetLandmarkDataFromCity(
    const CityData& cityData) const {
  for (const auto& landmark : cityData.LandmarksData())
    if (IsCustomerAssignedToLandmark(*landmark)) return landmark;
  return nullptr;
}

bool SpecialCustomerData::IsCustomerAssignedToLandmark(const LandmarkData& landmarkData) const {
  return landmarkData.SpecialCustomerID() == data->id;
}

// Rebuilds all indexes in one synchronous pass; the callback runs before this returns.
void SpecialCustomersCoreConfig::Initialize(std::function<void(bool)> callback) {
  // Cleared first because emplace below does not overwrite: on a second run, old records would
  // otherwise win over new ones. Records handed out earlier stay usable, as their holders share
  // ownership of them.
  specialCustomersData.clear();
  specialCustomersBundles.clear();
  allSpecialCustomersIds.clear();
  // May be null. The customers are then still loaded, but with empty bundle names.
  Configuration* configuration = Configuration::Current();
  for (const auto& node : ConfigNodes::SpecialCustomersConfigNode::FindAllConfigs()) {
    // Declared per node, so a city without bundles gets an empty name and not that of the city
    // before it. All customers of a node share the first bundle listed for its city.
    std::string bundle;
    if (configuration && configuration->Assets()) {
      auto names = configuration->Assets()->GetCityAssetBundleNames(node->cityId);
      if (!names.empty()) bundle = names.front();
    }
    for (const SpecialCustomerDataContainer& container : node->dataContainers) {
      // This shared pointer points at the container but shares ownership of the whole node, so the
      // record keeps the node alive without copying the container. The node's container list must
      // not be resized afterwards, because that would leave the pointer dangling.
      auto record = std::make_shared<SpecialCustomerData>(
          std::shared_ptr<const SpecialCustomerDataContainer>(node, &container));
      // The first record for an id wins, and the id is listed only when it was really inserted, so
      // the list has no duplicates.
      if (specialCustomersData.emplace(container.id, record).second)
        allSpecialCustomersIds.push_back(container.id);
      // Also keeps the first entry, so a repeated id has its bundle and its record from the same
      // node.
      specialCustomersBundles.emplace(container.id, bundle);
    }
  }
  settings = ConfigNodes::ReadNode<ConfigNodes::SpecialCustomersSettingsConfigNode>(
                 ConfigNodes::SpecialCustomersSettingsConfigNode::ConfigKey)
                 ->settings;
  // Set before the callback, so that code run from it already sees the finished state.
  isInitialized = true;
  if (callback) callback(true);
}

// An unknown id logs a warning and gives null, so callers must check the result. The bundle lookup
// below instead answers an unknown id with an empty string and no log entry.
std::shared_ptr<SpecialCustomerData> SpecialCustomersCoreConfig::GetSpecialCustomerData(
    const std::string& specialCustomerId) const {
  auto found = specialCustomersData.find(specialCustomerId);
  if (found != specialCustomersData.end()) return found->second;
  Log::Warning("No data found for special customer with ID " + specialCustomerId + ".");
  return nullptr;
}

std::string SpecialCustomersCoreConfig::GetSpecialCustomerBundleId(
    const std::string& specialCustomerId) const {
  auto found = specialCustomersBundles.find(specialCustomerId);
  return found == specialCustomersBundles.end() ? std::string() : found->second;
}

}  // namespace Simmerak::Data

namespace Simmerak::Data::ConfigNodes {

// The attribute marks the text as a city id. Initialize uses that id to find the asset bundle for
// all customers in the node.
void SpecialCustomersConfigNode::Describe(Base::TypeBuilder<SpecialCustomersConfigNode> type) {
  type.Named("Simmerak.Data.ConfigNodes.SpecialCustomersConfigNode")
      .Inherits<Tarvello::ConfigNode>()
      .Field("cityId", &SpecialCustomersConfigNode::cityId,
             IdSelectorAttribute{IdAttributeType::City})
      .Field("dataContainers", &SpecialCustomersConfigNode::dataContainers);
}

// Unlike the customer nodes, which are all collected, this one is read by its key as a single
// block of settings for every customer.
void SpecialCustomersSettingsConfigNode::Describe(
    Base::TypeBuilder<SpecialCustomersSettingsConfigNode> type) {
  type.Named("Simmerak.Data.ConfigNodes.SpecialCustomersSettingsConfigNode")
      .Inherits<Tarvello::ConfigNode>()
      .Field("settings", &SpecialCustomersSettingsConfigNode::settings);
}

}  // namespace Simmerak::Data::ConfigNodes
