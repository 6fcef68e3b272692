/*
 * Turns the landmark and building-level config nodes into lookup tables and answers questions from
 * them. The landmark reader wraps every container it finds in a LandmarkData and groups the ids by
 * city, while the buildings reader keeps progress point requirements per building and level. The
 * two work together through Configuration::Current(): a LandmarkData asks the buildings reader for
 * its requirements, and the buildings reader searches restaurants and landmarks to resolve an id.
 * The tables are filled by Initialize, so lookups made before it find nothing. The Describe
 * functions give reflection the names and fields of the records and nodes.
 */
#include "base/reflection/TypeBuilder.h"
#include "framework/kernel/Log.h"
#include "game/config/Buildings.h"
#include "game/config/Cities.h"
#include "game/config/Configuration.h"
#include "game/config/ContentState.h"
#include "game/config/DishProcessorData.h"
#include "game/config/IdCache.h"
#include "game/config/IdUtility.h"
#include "game/config/Landmarks.h"
#include "game/config/Restaurants.h"

namespace Simmerak::Data {

using Tarvello::Log;

void LandmarkDataContainer::Describe(Base::TypeBuilder<LandmarkDataContainer> type) {
  type.Named("Simmerak.Data.LandmarkDataContainer")
      .Struct()
      .Field("id", &LandmarkDataContainer::id, IdFieldAttribute{IdAttributeType::Building})
      .Field("name", &LandmarkDataContainer::name)
      .Field("specialCustomerId", &LandmarkDataContainer::specialCustomerId);
}

std::string LandmarkData::Name() const { return LocalizedText(data->name); }

// Asked of the content state at every call and not stored, so the result follows unlocks made
// after the landmark was built.
std::int32_t LandmarkData::CurrentLevel() const {
  return ContentState::Current().HighestUnlockedLevel(data->id);
}

// A missing configuration or buildings reader gives 0, the same value as a level that needs no
// points, so callers cannot tell the two apart.
std::int32_t LandmarkData::ProgressPointsRequiredForLevel(std::int32_t level) const {
  Configuration* configuration = Configuration::Current();
  if (!configuration || !configuration->Buildings()) return 0;
  return configuration->Buildings()->ProgressPointsRequiredForLevel(data->id, level);
}

// The city is derived from the landmark's own id, so the record stores no city field. The result
// is null when the configuration or its cities reader is absent.
std::shared_ptr<CityData> LandmarkData::GetCityData() const {
  Configuration* configuration = Configuration::Current();
  if (!configuration || !configuration->Cities()) return nullptr;
  return configuration->Cities()->GetCityData(IdUtility::GetCityId(data->id));
}

// Runs synchronously: the tables are complete and isInitialized is set before the callback fires,
// and the callback receives true. Clearing first lets a repeated call rebuild the tables without
// doubling ids.
void LandmarksCoreConfig::Initialize(std::function<void(bool)> callback) {
  landmarksData.clear();
  landmarkIdsByCity.clear();
  allLandmarkIds.clear();
  for (const auto& node : ConfigNodes::LandmarksConfigNode::FindAllConfigs()) {
    for (const LandmarkDataContainer& container : node->landmarksData) {
      allLandmarkIds.push_back(container.id);
      // The aliasing shared_ptr points at the container inside the node's vector but shares
      // ownership of the whole node. The node therefore lives as long as its landmarks do, and its
      // vector must not be resized while they exist, or the pointers would dangle.
      landmarksData[container.id] = std::make_shared<LandmarkData>(
          std::shared_ptr<const LandmarkDataContainer>(node, &container));
    }
  }
  // Grouping uses the city derived from each id, not the node's cityId field, and keeps the order
  // in which the ids were read.
  for (const std::string& id : allLandmarkIds)
    landmarkIdsByCity[IdUtility::GetCityId(id)].push_back(id);
  isInitialized = true;
  // Calling an empty std::function throws, so a caller that passes no callback needs this check.
  if (callback) callback(true);
}

void LandmarksCoreConfig::Deinitialize() {
  landmarksData.clear();
  allLandmarkIds.clear();
  isInitialized = false;
}

std::shared_ptr<LandmarkData> LandmarksCoreConfig::GetLandmarkData(const std::string& id) const {
  auto found = landmarksData.find(id);
  return found == landmarksData.end() ? nullptr : found->second;
}

// An unknown city gives an empty list and logs nothing.
std::vector<std::shared_ptr<LandmarkData>> LandmarksCoreConfig::GetLandmarksDataForCity(
    const std::string& cityId) const {
  std::vector<std::shared_ptr<LandmarkData>> list;
  auto city = landmarkIdsByCity.find(cityId);
  if (city == landmarkIdsByCity.end()) return list;
  for (const std::string& id : city->second)
    if (auto landmark = GetLandmarkData(id)) list.push_back(landmark);
  return list;
}

// On a miss data is overwritten with null; it does not keep the caller's earlier value.
bool LandmarksCoreConfig::TryGetLandmarkData(const std::string& id,
                                             std::shared_ptr<LandmarkData>& data) const {
  data = GetLandmarkData(id);
  return data != nullptr;
}

void BuildingLevelDataExternal::Describe(Base::TypeBuilder<BuildingLevelDataExternal> type) {
  type.Named("Simmerak.Data.BuildingLevelDataExternal")
      .Struct()
      .Field("id", &BuildingLevelDataExternal::id)
      .Field("progressPointsRequired", &BuildingLevelDataExternal::progressPointsRequired);
}

// Rebuilds the table of building, then level, then points. For example, entries for one building
// with level 1 at 0 points, level 2 at 50 and level 1 again at 30 leave {1: 0, 2: 50}, since the
// repeated level 1 is skipped.
void CoreBuildingsConfig::Initialize(std::function<void(bool)> callback) {
  auto node = ConfigNodes::ReadNode<ConfigNodes::BuildingLevelsExternalConfigNode>(
      ConfigNodes::BuildingLevelsExternalConfigNode::ConfigKey);
  progressPointsRequirements.clear();
  for (const BuildingLevelDataExternal& entry : node->buildings) {
    const std::string building = IdUtility::StripItemLevel(entry.id);
    std::int32_t level = 0;
    IdUtility::TryGetItemLevel(entry.id, level);
    auto& levels = progressPointsRequirements[building];
    // The first entry for a level wins. This test must come before the assignment below, which
    // would otherwise overwrite the earlier points.
    if (levels.contains(level)) {
      Log::Warning("Duplicate building star requirement for ID " + entry.id + ". Skipping.");
      continue;
    }
    levels[level] = entry.progressPointsRequired;
  }
  isInitialized = true;
  if (callback) callback(true);
}

void CoreBuildingsConfig::Deinitialize() {
  progressPointsRequirements.clear();
  isInitialized = false;
}

// Both lookups use find, since operator[] would insert empty entries and cannot be used in a const
// method. An unknown building and an unknown level log different errors, and both return 0.
std::int32_t CoreBuildingsConfig::ProgressPointsRequiredForLevel(const std::string& buildingId,
                                                                 std::int32_t level) const {
  auto building = progressPointsRequirements.find(buildingId);
  if (building == progressPointsRequirements.end()) {
    Log::Error("No building star requirements defined for ID " + buildingId + ". Defaulting to 0.");
    return 0;
  }
  auto found = building->second.find(level);
  if (found == building->second.end()) {
    Log::Error("No building star requirements defined for level " + std::to_string(level) +
               " of building with ID " + buildingId + ". Defaulting to 0.");
    return 0;
  }
  return found->second;
}

// Restaurants are searched before landmarks, so a restaurant wins if both hold the id. The TryGet
// forms fit here because a landmark's id is expected to miss among the restaurants; the error is
// logged only after both searches fail.
std::shared_ptr<IBuildingData> CoreBuildingsConfig::GetBuildingData(
    const std::string& buildingId) const {
  Configuration* configuration = Configuration::Current();
  if (configuration) {
    std::shared_ptr<RestaurantData> restaurant;
    if (configuration->Restaurants() &&
        configuration->Restaurants()->TryGetRestaurantData(buildingId, restaurant))
      return restaurant;
    std::shared_ptr<LandmarkData> landmark;
    if (configuration->Landmarks() &&
        configuration->Landmarks()->TryGetLandmarkData(buildingId, landmark))
      return landmark;
  }
  Log::Error("No building with ID " + buildingId + " found.");
  return nullptr;
}

// Unlocks each building level whose requirement is exactly 0. It walks only the entries that were
// read, so a level without an entry is not unlocked here, even though
// ProgressPointsRequiredForLevel reports 0 for it. Initialize has to run first, or there is
// nothing to walk.
void CoreBuildingsConfig::UnlockDefaultContent() {
  IContentState& state = ContentState::Current();
  for (const auto& [building, levels] : progressPointsRequirements)
    for (const auto& [level, points] : levels)
      if (points == 0) state.TryUnlock(IdUtility::AppendItemLevel(building, level));
}

}  // namespace Simmerak::Data

namespace Simmerak::Data::ConfigNodes {

void LandmarksConfigNode::Describe(Base::TypeBuilder<LandmarksConfigNode> type) {
  type.Named("Simmerak.Data.ConfigNodes.LandmarksConfigNode")
      .Inherits<Tarvello::ConfigNode>()
      .Field("cityId", &LandmarksConfigNode::cityId, IdSelectorAttribute{IdAttributeType::City})
      .Field("landmarksData", &LandmarksConfigNode::landmarksData);
}

void BuildingLevelsExternalConfigNode::Describe(
    Base::TypeBuilder<BuildingLevelsExternalConfigNode> type) {
  type.Named("Simmerak.Data.ConfigNodes.BuildingLevelsExternalConfigNode")
      .Inherits<ExternalConfigNode>()
      .Field("buildings", &BuildingLevelsExternalConfigNode::buildings);
}

}  // namespace Simmerak::Data::ConfigNodes
