/*
 * Collects the ids defined in the configuration nodes into one process-wide set of lists and
 * serves them to the attributes that offer ids to content tools. A getter builds its list on first
 * request and then returns the stored one, so a changed configuration shows only after `CacheIds`
 * or `Clear`. The building list is assembled from the restaurant and landmark lists, and those
 * three are replaced together. The getters return references into the shared lists, while the
 * selectors return copies.
 */
#include "game/config/IdCache.h"

#include <stdexcept>

#include "game/config/AssetsConfig.h"
#include "game/config/Cities.h"
#include "game/config/ConfigNodeBases.h"
#include "game/config/DishProcessorNodes.h"
#include "game/config/DishesConfig.h"
#include "game/config/IdUtility.h"
#include "game/config/Landmarks.h"
#include "game/config/Restaurants.h"
#include "game/config/Reward.h"

namespace Simmerak::Data {

namespace {

// An empty optional means "not built yet". A list that was built and came out empty still counts
// as built and is not built again.
struct Lists {
  std::optional<std::vector<std::string>> cities, restaurants, landmarks, buildings, devices,
      ingredients, customers;
};

// The function-local static is constructed on the first call, so code that runs during static
// initialization can use it too.
Lists& Cache() {
  static Lists lists;
  return lists;
}

std::vector<std::string> BuildCities() {
  std::vector<std::string> ids;
  for (const auto& city : ConfigNodes::ReadNode<ConfigNodes::CitiesConfigNode>(
                              ConfigNodes::CitiesConfigNode::ConfigKey)
                              ->citiesData)
    ids.push_back(city.id);
  return ids;
}

std::vector<std::string> BuildRestaurants() {
  std::vector<std::string> ids;
  // The ids of all nodes go into one list in node order, and "sf.r1_pancakes_cafe" is stored as
  // "sf/r1_pancakes_cafe".
  for (const auto& node : ConfigNodes::RestaurantsConfigNode::FindAllConfigs())
    for (const auto& restaurant : node->restaurantsData)
      ids.push_back(IdUtility::IdToPath(restaurant.id));
  return ids;
}

std::vector<std::string> BuildLandmarks() {
  std::vector<std::string> ids;
  for (const auto& node : ConfigNodes::LandmarksConfigNode::FindAllConfigs())
    for (const auto& landmark : node->landmarksData)
      ids.push_back(IdUtility::IdToPath(landmark.id));
  return ids;
}

std::vector<std::string> BuildDevices() {
  std::vector<std::string> ids;
  // The level must come off before the conversion to a path, because `StripItemLevel` looks for
  // "." to tell a level from a "+" inside an earlier token. For example,
  // "sf.r1_pancakes_cafe.coffee_machine+2" ends up as "sf/r1_pancakes_cafe/coffee_machine". Ids
  // that differ only in level each add an entry.
  for (const auto& node : ConfigNodes::ConfigNodeUtility::FindAllDishProcessorConfigNodes())
    for (const auto& container : node->Containers())
      ids.push_back(IdUtility::IdToPath(IdUtility::StripItemLevel(container->Id())));
  return ids;
}

std::vector<std::string> BuildIngredients() {
  // These five words are accepted wherever an ingredient id is, so they come before the configured
  // ids. They also reach the `Upgradeable` selector, which appends this whole list.
  std::vector<std::string> ids{"any", "none", "optional", "keep", "assemble"};
  for (const auto& node : ConfigNodes::IngredientsConfigNode::FindAllConfigs())
    for (const auto& ingredient : node->ingredientsData)
      ids.push_back(IdUtility::IdToPath(ingredient.id));
  return ids;
}

std::vector<std::string> BuildCustomers() {
  std::vector<std::string> ids;
  for (const auto& look : ConfigNodes::ReadNode<ConfigNodes::CustomerAssetsConfigNode>(
                              ConfigNodes::CustomerAssetsConfigNode::ConfigKey)
                              ->customersAssetsData)
    ids.push_back(look.customerId);
  return ids;
}

// Runs `build` only while the list is unset. The returned reference points into the cache, so it
// must not be kept across `Clear`, which destroys the vector.
const std::vector<std::string>& Get(std::optional<std::vector<std::string>>& list,
                                    std::vector<std::string> (*build)()) {
  if (!list) list = build();
  return *list;
}

// Builds restaurants and landmarks afresh even if they are already cached, so that the combined
// list matches both. Two restaurants and one landmark give three buildings, restaurants first.
void RebuildBuildings() {
  Lists& cache = Cache();
  cache.restaurants = BuildRestaurants();
  cache.landmarks = BuildLandmarks();
  // A copy, because the restaurant list has to stay in the cache unchanged while the landmarks are
  // appended.
  std::vector<std::string> buildings = *cache.restaurants;
  buildings.insert(buildings.end(), cache.landmarks->begin(), cache.landmarks->end());
  cache.buildings = std::move(buildings);
}

}  // namespace

const std::vector<std::string>& IdCache::CityIds() { return Get(Cache().cities, BuildCities); }
const std::vector<std::string>& IdCache::RestaurantIds() {
  return Get(Cache().restaurants, BuildRestaurants);
}
const std::vector<std::string>& IdCache::LandmarkIds() {
  return Get(Cache().landmarks, BuildLandmarks);
}
const std::vector<std::string>& IdCache::BuildingIds() {
  // This first request also replaces the restaurant and landmark lists, so iterators taken from
  // them earlier become invalid.
  if (!Cache().buildings) RebuildBuildings();
  return *Cache().buildings;
}
const std::vector<std::string>& IdCache::DishProcessorIds() {
  return Get(Cache().devices, BuildDevices);
}
const std::vector<std::string>& IdCache::IngredientIds() {
  return Get(Cache().ingredients, BuildIngredients);
}
const std::vector<std::string>& IdCache::StandardCustomerIds() {
  return Get(Cache().customers, BuildCustomers);
}

// Unlike the getters, this runs the builders even for lists that already exist.
void IdCache::CacheIds() {
  Lists& cache = Cache();
  cache.cities = BuildCities();
  RebuildBuildings();
  cache.devices = BuildDevices();
  cache.ingredients = BuildIngredients();
}

// Resets each optional to "not built", so the next getter call reads the configuration again.
void IdCache::Clear() { Cache() = {}; }

std::vector<std::string> IdSelectorAttribute::Elements() const {
  switch (SelectorType) {
    case IdAttributeType::City:
      return IdCache::CityIds();
    case IdAttributeType::Building:
      return IdCache::BuildingIds();
    case IdAttributeType::Restaurant:
      return IdCache::RestaurantIds();
    case IdAttributeType::Landmark:
      return IdCache::LandmarkIds();
    case IdAttributeType::DishProcessor:
      return IdCache::DishProcessorIds();
    case IdAttributeType::Ingredient:
      return IdCache::IngredientIds();
    case IdAttributeType::Upgradeable: {
      // Works on a copy, since appending to the cached device list would add ingredients to what
      // `DishProcessorIds` returns.
      std::vector<std::string> all = IdCache::DishProcessorIds();
      const auto& ingredients = IdCache::IngredientIds();
      all.insert(all.end(), ingredients.begin(), ingredients.end());
      return all;
    }
    case IdAttributeType::StandardCustomers:
      return IdCache::StandardCustomerIds();
  }
  throw std::out_of_range("Unknown id kind");
}

// The prefix is the level above the record: a building sits under a city such as "sf", a device or
// ingredient under a restaurant such as "sf/r1_pancakes_cafe".
std::optional<std::vector<std::string>> IdFieldAttribute::PrefixElements() const {
  switch (SelectorType) {
    case IdAttributeType::Building:
    case IdAttributeType::Restaurant:
    case IdAttributeType::Landmark:
      return IdCache::CityIds();
    case IdAttributeType::DishProcessor:
    case IdAttributeType::Ingredient:
      return IdCache::RestaurantIds();
    case IdAttributeType::City:
      // No value says that a city id takes no prefix at all, which differs from an empty list of
      // prefixes.
      return std::nullopt;
    default:
      throw std::out_of_range("Id kind without prefixes");
  }
}

std::vector<std::string> PredefinedRewardSelector::Elements() const {
  std::vector<std::string> names;
  // Without a config the selector offers nothing instead of failing.
  if (!config) return names;
  for (const PredefinedItems& set : config->predefinedItems) names.push_back(set.patternName);
  return names;
}

}  // namespace Simmerak::Data
