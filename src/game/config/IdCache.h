#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Simmerak::Data::ConfigNodes {
class PredefinedItemsConfigNode;
}

namespace Simmerak::Data {

/// The kinds of id that content fields hold.
enum class IdAttributeType : std::int32_t {
  City = 0,
  Building = 1,
  Restaurant = 2,
  Landmark = 3,
  DishProcessor = 4,
  Ingredient = 5,
  Upgradeable = 6,
  StandardCustomers = 7,
};

/// Marks a field that refers to an id of one kind, so that content tools offer the valid ids.
struct IdSelectorAttribute {
  IdAttributeType SelectorType = IdAttributeType::City;
  bool ShowItemLevel = false;
  /// The valid ids; `std::out_of_range` for a kind outside the enumeration.
  std::vector<std::string> Elements() const;
};

/// Marks the field that defines a record's own id, placed under the ids `PrefixElements` gives.
struct IdFieldAttribute {
  IdAttributeType SelectorType = IdAttributeType::City;
  /// None for cities; `std::out_of_range` for upgradeable, customer and unknown kinds.
  std::optional<std::vector<std::string>> PrefixElements() const;
};

/// The valid pattern names of predefined item sets.
struct PredefinedRewardSelector {
  std::shared_ptr<const ConfigNodes::PredefinedItemsConfigNode> config;
  std::vector<std::string> Elements() const;
};

/// Selectors whose lists the game leaves empty; no field carries them.
struct ListSelectorAttribute {
  /// The list, made empty on first use.
  std::vector<std::string> Elements() const { return List(); }
  std::vector<std::string>& List() const {
    if (!elements) elements.emplace();
    return *elements;
  }

 private:
  mutable std::optional<std::vector<std::string>> elements;
};
struct AudioSelectorAttribute : ListSelectorAttribute {
  std::string soundType;
  bool allTypes = false;
  std::vector<std::string>& AvailableAudioIds() const { return List(); }
};
struct CityIDSelectorAttribute : ListSelectorAttribute {
  std::vector<std::string>& AvailableCitiesIds() const { return List(); }
};
struct DishProcessorIDSelectorAttribute : ListSelectorAttribute {
  std::vector<std::string>& AvailableDishProcessorsIds() const { return List(); }
};
struct LandmarkIDSelectorAttribute : ListSelectorAttribute {
  std::vector<std::string>& AvailableLandmarksIds() const { return List(); }
};
struct RestaurantIDSelectorAttribute : ListSelectorAttribute {
  std::vector<std::string>& AvailableRestaurantsIds() const { return List(); }
};

/// The lists of valid ids per kind, built from the loaded configuration on first request and
/// kept until rebuilt. Restaurant, landmark, building, device and ingredient ids are in path
/// form ("sf/r1_pancakes_cafe"); city and customer ids stay as they are.
class IdCache {
 public:
  static const std::vector<std::string>& CityIds();
  static const std::vector<std::string>& RestaurantIds();
  static const std::vector<std::string>& LandmarkIds();
  static const std::vector<std::string>& BuildingIds();
  static const std::vector<std::string>& DishProcessorIds();
  static const std::vector<std::string>& IngredientIds();
  static const std::vector<std::string>& StandardCustomerIds();
  /// Rebuilds every list but the customers'.
  static void CacheIds();
  /// Forgets every list, the customers' too.
  static void Clear();
};

}  // namespace Simmerak::Data
