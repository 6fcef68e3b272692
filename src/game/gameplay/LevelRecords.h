#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/config/DishData.h"
#include "game/config/DishProcessorData.h"
#include "game/config/IdUtility.h"
#include "game/config/LevelSummaryData.h"
#include "game/config/RestaurantGameEnums.h"
#include "game/config/SpecialCustomersConfig.h"

/// The configuration's dish, transition and tuning types under the names the rules use, and the
/// two records the rules still read as a view of their own: a restaurant and a landmark, whose
/// configuration records work out their level from the save. Devices, stages, combo rows,
/// special customers and festival rewards are read as the configuration holds them.
namespace Simmerak::Gameplay::Restaurants::Records {

using Data::DishAssemblyData;
using Data::DishComponentData;
using Data::DishData;
using Data::DishLayerData;
using Data::DishTransitionType;
using Data::LeveledItemData;
using Data::LevelSummaryData;
using Data::RestaurantGameFailCondition;
using Data::RestaurantGameGoal;
using Data::RestaurantGameRestriction;
using Data::SpecialCustomersSettings;
using Data::TransitionData;
using Data::Enums::HasFlag;

/// What the level reads of a restaurant record.
struct RestaurantData {
  std::string Id;
  std::string SceneName;
  std::vector<std::string> DishProcessorIds;
  int LevelGroupCount = 0;
  bool IsFoodFestival = false;
};

/// What the level reads of a landmark record.
struct LandmarkData {
  std::string Id;
  std::string SpecialCustomerID;
  int CurrentLevel = 0;
};

}  // namespace Simmerak::Gameplay::Restaurants::Records
