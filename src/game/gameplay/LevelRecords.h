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

namespace Simmerak::Data {
class LevelData;
}

/// What the kitchen rules read of the game configuration besides the device records, which they
/// take as the configuration holds them: the stage, the restaurant, landmarks, special customers
/// and their skill strengths. The game flow fills these from the configuration's records when it
/// enters a level.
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

/// One row of the combo table.
struct ComboData {
  float TimeLimit = 0;
  int CumulatedSoftCurrencyBonus = 0;
};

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

struct FoodFestivalRewardsAmount {
  std::string rewardId;
  int amount = 0;
};

/// What the level reads of a special customer record.
struct SpecialCustomerData {
  std::string Id;
  std::string SkillTypeName;
  std::string AudioClipName;
};

}  // namespace Simmerak::Gameplay::Restaurants::Records
