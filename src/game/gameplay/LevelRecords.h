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

/// One stage of a restaurant level, as the rules read it. `record` is the configuration's own
/// stage record when the level came from the configuration.
struct LevelData {
  std::shared_ptr<Data::LevelData> record;
  std::string RestaurantId;
  int LevelIndex = 0;
  int StageIndex = 0;
  int PlayTime = 0;
  bool UseTimeLimit = false;
  int CustomersCount = 8;
  int CustomerWaitingTime = 60;
  int OrdersPlaced = 20;
  float IngredientRatio = 0.6f;
  std::vector<std::string> ThroughputIds;
  std::vector<float> ThroughputShares;
  RestaurantGameRestriction GameRestriction = RestaurantGameRestriction::None;
  RestaurantGameGoal GoalType = RestaurantGameGoal::None;
  RestaurantGameFailCondition FailCondition = RestaurantGameFailCondition::None;
  int CustomersToWin = 0;
  int DishesToWin = 0;
  int CashToWin = 0;
  int LikesToWin = 0;
  bool NoCanceledOrders = false;
  bool DontBin = false;
  bool DontBurn = false;
  int HardReward = 0;
};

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
