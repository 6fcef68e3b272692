#pragma once

#include <string>
#include <vector>

namespace Simmerak::Data {

enum class RestaurantGameRestriction { None = 0, CustomersCount = 1, Time = 2 };
enum class RestaurantGameGoal {
  None = 0,
  ServeCustomers = 1,
  ServeDishes = 2,
  CollectMoney = 3,
  CollectLikes = 4
};

/// Flags: a level's fail conditions are a combination.
enum class RestaurantGameFailCondition {
  None = 0,
  FoodBurned = 1,
  FoodTrashed = 2,
  CustomerNotServed = 4
};

inline RestaurantGameFailCondition operator|(RestaurantGameFailCondition a,
                                             RestaurantGameFailCondition b) {
  return RestaurantGameFailCondition(int(a) | int(b));
}
inline bool HasFlag(RestaurantGameFailCondition set, RestaurantGameFailCondition flag) {
  return (int(set) & int(flag)) != 0;
}

/// One stage of a restaurant level.
struct LevelData {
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

/// The result of a level.
struct LevelSummaryData {
  LevelData InitLevelData;
  int SoftCurrency = 0;
  int SoftCurrencyFromCombo = 0;
  int HardCurrency = 0;
  int CurrentProgress = 0;
  int ProgressToWin = 0;
  std::string FoodFestivalId;
  bool IsFoodFestival = false;
  bool IsCompletedFoodFestival = false;
  bool IsCompleted = false;
  std::string SceneName;
  RestaurantGameGoal GameGoal = RestaurantGameGoal::None;
  RestaurantGameRestriction GameRestriction = RestaurantGameRestriction::None;
  RestaurantGameFailCondition GameFailConditions = RestaurantGameFailCondition::None;
  RestaurantGameFailCondition FulfilledGameFailConditions = RestaurantGameFailCondition::None;
};

/// One row of the combo table.
struct ComboData {
  float TimeLimit = 0;
  int CumulatedSoftCurrencyBonus = 0;
};

struct LeveledItemData {
  std::string itemId;
  int itemLevel = 0;
  /// The id with "+level" when the level is 1 or more, else the bare id.
  std::string FullId() const {
    return itemLevel >= 1 ? itemId + "+" + std::to_string(itemLevel) : itemId;
  }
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

/// Skill strengths: each array holds one entry per strength (three).
struct SpecialCustomersSettings {
  std::vector<float> slowWaitingTimeMultiplier;
  float slowWaitingTimeDuration = 10;
  std::vector<float> additionalWaitingTimeValues;
  float additionalWaitingTimeDuration = 0;
  std::vector<int> doubleLikesCustomerCount;
  float stopTimeDuration = 10;
  std::vector<int> extraCustomersAmount;
  float doubleMoneyDuration = 10;
  std::vector<float> doubleComboBonusDuration;
  std::vector<int> extraMoneyAfterLevel;
  std::vector<int> extraGemsAfterLevel;
  std::vector<int> extraMoneyForCustomerAmount;
  float extraMoneyForCustomerDuration = 15;
  std::vector<int> extraMoneyForDrinkAmount;
  float extraMoneyForDrinkDuration = 15;
  int extraMoneyForDishAmount = 3;
  std::vector<float> extraMoneyForDishDuration;
  float slowComboTimeMultiplier = 0.8f;
  std::vector<float> slowComboDuration;
  float fasterCookingTimeMultiplier = 1.2f;
  std::vector<float> fasterCookingDuration;
  std::vector<int> helpingHandAmount;
  std::vector<float> comboNoResetDuration;
  std::vector<float> automaticDuration;
  float fasterDrinksTimeMultiplier = 1.2f;
  std::vector<float> fasterDrinksDuration;
};

}  // namespace Simmerak::Data
