#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/OrderedMap.h"

namespace Base {
template <typename T>
class TypeBuilder;
}

namespace Simmerak::Save {

/// Which stages of which levels of each restaurant have been won ("Save.Restaurants").
class RestaurantsContainer {
 public:
  /// The won stages of one level, in the order they were first won, each once.
  class LevelGroupSaveData {
   public:
    static void Describe(Base::TypeBuilder<LevelGroupSaveData> type);
    std::vector<std::int32_t> completedStages;
  };
  /// The levels of one restaurant with any won stage, by level index.
  class RestaurantSaveData {
   public:
    static void Describe(Base::TypeBuilder<RestaurantSaveData> type);
    Base::OrderedMap<std::int32_t, std::shared_ptr<LevelGroupSaveData>> levelGroupsData;
  };

  static void Describe(Base::TypeBuilder<RestaurantsContainer> type);
  Base::OrderedMap<std::string, std::shared_ptr<RestaurantSaveData>> restaurantsData;
};

/// Every unlocked content id, in unlock order, each once ("Save.UnlockedContent").
class UnlockedContentContainer {
 public:
  static void Describe(Base::TypeBuilder<UnlockedContentContainer> type);
  std::vector<std::string> unlockedIds;
};

/// The last played city ("Save.Cities").
class CitiesContainer {
 public:
  static constexpr const char* DefaultCityId = "sf";
  static void Describe(Base::TypeBuilder<CitiesContainer> type);
  std::string lastPlayedCityId = DefaultCityId;
};

}  // namespace Simmerak::Save
