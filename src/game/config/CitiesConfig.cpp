/*
 * Builds one CityData for each city that is not a work in progress, and answers how far the player
 * has come through the cities. Initialize takes each city's restaurants and landmarks from the
 * current Configuration, so those two readers must have run before it. It also derives the unlock
 * order, a list that starts with "sf" and grows along the unlockedByCity links. The lookups for
 * the last unlocked city walk that list from the front and stop at the first locked one, asking
 * the save afresh at every call.
 */
#include <algorithm>

#include "base/reflection/TypeBuilder.h"
#include "framework/kernel/Log.h"
#include "game/config/AssetsConfig.h"
#include "game/config/Cities.h"
#include "game/config/ConfigNodeBases.h"
#include "game/config/Configuration.h"
#include "game/config/ContentState.h"
#include "game/config/DishProcessorData.h"
#include "game/config/IdCache.h"
#include "game/config/Landmarks.h"
#include "game/config/Restaurants.h"

namespace Simmerak::Data {

namespace {
constexpr const char* FirstCityId = "sf";
}

void CityDataContainer::Describe(Base::TypeBuilder<CityDataContainer> type) {
  type.Named("Simmerak.Data.CityDataContainer")
      .Struct()
      .Field("id", &CityDataContainer::id)
      .Field("name", &CityDataContainer::name)
      .Field("sceneName", &CityDataContainer::sceneName)
      .Field("requiredStars", &CityDataContainer::requiredStars)
      .Field("collectCoinsGoal", &CityDataContainer::collectCoinsGoal)
      .Field("unlockedByCity", &CityDataContainer::unlockedByCity)
      .Field("workInProgress", &CityDataContainer::workInProgress)
      .Field("backgroundMusic", &CityDataContainer::backgroundMusic)
      .Field("customerIds", &CityDataContainer::customerIds,
             IdSelectorAttribute{IdAttributeType::StandardCustomers});
}

CityData::CityData(std::shared_ptr<const CityDataContainer> definition,
                   std::vector<std::shared_ptr<RestaurantData>> restaurantList,
                   std::vector<std::shared_ptr<LandmarkData>> landmarkList)
    : DataOperator(std::move(definition)),
      restaurants(std::move(restaurantList)),
      landmarks(std::move(landmarkList)) {
  // Loops over the members, because the parameters they were built from have been moved out by
  // now.
  for (const auto& restaurant : restaurants) buildingIds.push_back(restaurant->Id());
  for (const auto& landmark : landmarks) buildingIds.push_back(landmark->Id());
}

std::string CityData::Name() const { return LocalizedText(data->name); }

// The first city is settled before the save is consulted, so its id need not be in the unlocked
// content.
bool CityData::IsUnlocked() const {
  return data->id == FirstCityId || ContentState::Current().IsUnlocked(data->id);
}

// Counts level groups of restaurants only; landmarks add nothing to the total, nor to the
// completed count below.
std::int32_t CityData::GetLevelCount() const {
  std::int32_t count = 0;
  for (const auto& restaurant : restaurants)
    count += static_cast<std::int32_t>(restaurant->LevelGroupsData().size());
  return count;
}

std::int32_t CityData::GetCompletedLevelCount() const {
  std::int32_t count = 0;
  for (const auto& restaurant : restaurants) count += restaurant->GetCompletedLevelCount();
  return count;
}

void CitiesCoreConfig::Initialize(std::function<void(bool)> callback) {
  // ReadNode falls back to a default node instead of null, so the node is used unchecked.
  auto node = ConfigNodes::ReadNode<ConfigNodes::CitiesConfigNode>(
      ConfigNodes::CitiesConfigNode::ConfigKey);
  Configuration* configuration = Configuration::Current();
  citiesData.Clear();
  for (const CityDataContainer& container : node->citiesData) {
    if (container.workInProgress) continue;
    std::vector<std::shared_ptr<RestaurantData>> restaurants;
    std::vector<std::shared_ptr<LandmarkData>> landmarks;
    // Without a current Configuration or without the reader, the city is still created, with an
    // empty list.
    if (configuration && configuration->Restaurants())
      restaurants = configuration->Restaurants()->GetRestaurantsDataForCity(container.id);
    if (configuration && configuration->Landmarks())
      landmarks = configuration->Landmarks()->GetLandmarksDataForCity(container.id);
    // The definition pointer shares ownership of the whole node while pointing at one element of
    // its vector. The node thus lives as long as any CityData does, and its citiesData must not be
    // resized, or these pointers would dangle.
    citiesData.Insert(container.id, std::make_shared<CityData>(
                                        std::shared_ptr<const CityDataContainer>(node, &container),
                                        std::move(restaurants), std::move(landmarks)));
  }
  // Work-in-progress cities never entered the map, so they are absent here too.
  allCitiesIds.clear();
  for (const auto& [id, city] : citiesData) allCitiesIds.push_back(id);

  // One pass in document order places each city directly behind the city that unlocks it. If a and
  // then b both name "sf", the list goes from sf, a to sf, b, a: the later sibling comes first. A
  // city is placed only if its unlocker is already in the list at that moment.
  citiesUnlockOrder = {FirstCityId};
  for (const CityDataContainer& container : node->citiesData) {
    if (container.workInProgress) continue;
    // Skips "sf", which is seeded above, and any id listed twice.
    if (std::find(citiesUnlockOrder.begin(), citiesUnlockOrder.end(), container.id) !=
        citiesUnlockOrder.end())
      continue;
    auto unlocker =
        std::find(citiesUnlockOrder.begin(), citiesUnlockOrder.end(), container.unlockedByCity);
    if (unlocker != citiesUnlockOrder.end()) citiesUnlockOrder.insert(unlocker + 1, container.id);
  }
  // Set before the callback, so that code run from it already sees the reader as initialized.
  isInitialized = true;
  if (callback) callback(true);
}

void CitiesCoreConfig::Deinitialize() {
  citiesData.Clear();
  isInitialized = false;
}

std::shared_ptr<CityData> CitiesCoreConfig::GetCityData(const std::string& cityId) const {
  const auto* found = citiesData.TryGet(cityId);
  return found ? *found : nullptr;
}

// Gives the last city of the unbroken unlocked run. With the order sf, a, b and only a locked, the
// answer is "sf", even though b is unlocked. Empty when the first city has no data.
std::string CitiesCoreConfig::GetLastUnlockedCityId() const {
  std::string last;
  for (const std::string& id : citiesUnlockOrder) {
    auto city = GetCityData(id);
    if (!city || !city->IsUnlocked() || city->WorkInProgress()) break;
    last = id;
  }
  return last;
}

std::shared_ptr<CityData> CitiesCoreConfig::GetLastUnlockedCityData() const {
  std::shared_ptr<CityData> last;
  for (const std::string& id : citiesUnlockOrder) {
    auto city = GetCityData(id);
    if (!city || !city->IsUnlocked()) break;
    last = city;
  }
  return last;
}

// Follows the same rule inside the last unlocked city: a restaurant unlocked behind a locked one
// is ignored. Empty without such a city or when its first restaurant is locked.
std::string CitiesCoreConfig::GetLastUnlockedRestaurantId() const {
  auto city = GetCityData(GetLastUnlockedCityId());
  if (!city) return {};
  std::string last;
  for (const auto& restaurant : city->RestaurantsData()) {
    if (!restaurant->IsUnlocked()) break;
    last = restaurant->Id();
  }
  return last;
}

// With suggested index 2 in the second restaurant of "sf", the parts are "3", "sf" and "02". The
// zero is a fixed prefix, not padding, so a tenth restaurant gives "010". With no restaurant
// unlocked the code is "1sf", and with no city it is just "1".
std::string CitiesCoreConfig::GetUnlockedCityRestaurantLevel() const {
  const std::string cityId = GetLastUnlockedCityId();
  std::string restaurantPart;
  if (auto city = GetCityData(cityId)) {
    std::size_t n = 0;
    for (const auto& restaurant : city->RestaurantsData()) {
      if (!restaurant->IsUnlocked()) break;
      restaurantPart = "0" + std::to_string(++n);
    }
  }
  // Without an unlocked restaurant there is nothing to suggest: the first level stands in.
  const std::string restaurantId = GetLastUnlockedRestaurantId();
  const std::int32_t levelIndex =
      restaurantId.empty()
          ? 0
          : ContentState::Current().GetSuggestedLevelIndexInRestaurant(restaurantId);
  return std::to_string(levelIndex + 1) + cityId + restaurantPart;
}

// Position 0 is "sf"; -1 means the city has no place in the unlock order.
std::int32_t CitiesCoreConfig::IndexOfUnlock(const std::string& cityId) const {
  auto found = std::find(citiesUnlockOrder.begin(), citiesUnlockOrder.end(), cityId);
  return found == citiesUnlockOrder.end()
             ? -1
             : static_cast<std::int32_t>(found - citiesUnlockOrder.begin());
}

}  // namespace Simmerak::Data

namespace Simmerak::Data::ConfigNodes {

void CitiesConfigNode::Describe(Base::TypeBuilder<CitiesConfigNode> type) {
  type.Named("Simmerak.Data.ConfigNodes.CitiesConfigNode")
      .Inherits<Tarvello::ConfigNode>()
      .Field("citiesData", &CitiesConfigNode::citiesData);
}

}  // namespace Simmerak::Data::ConfigNodes
