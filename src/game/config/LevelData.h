#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/reflection/Reflection.h"
#include "game/config/DataOperator.h"
#include "game/config/RestaurantGameEnums.h"

namespace Simmerak::Data {

/// The definition of one stage: the unit that is played, with its goal and limits.
struct LevelDataExternal {
  static void Describe(Base::TypeBuilder<LevelDataExternal> type);
  static LevelDataExternal GenerateDefault(const std::string& restaurantId, std::int32_t levelIndex,
                                           std::int32_t stageIndex);

  std::string restaurantId;
  std::int32_t levelIndex = 0;
  std::int32_t stageIndex = 0;
  bool useTimeLimit = false;
  std::int32_t playTime = 60;
  std::int32_t customersCount = 8;
  std::string goalType = "Dish";
  float goalRatio = 0.9f;
  std::int32_t ordersPlaced = 20;
  float ingredientRatio = 0.6f;
  std::int32_t cashToWin = 100;
  std::int32_t likesToWin = 6;
  std::int32_t customersToWin = 6;
  std::int32_t dishesToWin = 15;
  bool dontBurn = false;
  bool noCanceledOrders = false;
  bool dontBin = false;
  std::int32_t customerWaitingTime = 60;
  std::int32_t hardReward = 1;
  std::vector<std::string> throughputIds;
  std::vector<float> throughputShares;
};

/// One stage of a level, with its goal, restriction and failing conditions derived once.
/// Building one from a record whose goal type is not exactly "Customer", "Dish", "Cash" or
/// "Likes" fails: use `TryCreate`.
class LevelData : public DataOperator<LevelDataExternal> {
 public:
  /// The stage, or null with `error` set when its goal type is invalid.
  static std::shared_ptr<LevelData> TryCreate(std::shared_ptr<const LevelDataExternal> record,
                                              std::string& error);
  /// Throws `std::invalid_argument` for an invalid goal type.
  explicit LevelData(std::shared_ptr<const LevelDataExternal> record);

  const std::string& RestaurantId() const { return data->restaurantId; }
  std::int32_t LevelIndex() const { return data->levelIndex; }
  std::int32_t StageIndex() const { return data->stageIndex; }
  bool UseTimeLimit() const { return data->useTimeLimit; }
  std::int32_t PlayTime() const { return data->playTime; }
  std::int32_t CustomersCount() const { return data->customersCount; }
  std::int32_t OrdersPlaced() const { return data->ordersPlaced; }
  float IngredientRatio() const { return data->ingredientRatio; }
  float GoalRatio() const { return data->goalRatio; }
  std::int32_t CashToWin() const { return data->cashToWin; }
  std::int32_t LikesToWin() const { return data->likesToWin; }
  std::int32_t CustomersToWin() const { return data->customersToWin; }
  std::int32_t DishesToWin() const { return data->dishesToWin; }
  bool DontBurn() const { return data->dontBurn; }
  bool NoCanceledOrders() const { return data->noCanceledOrders; }
  bool DontBin() const { return data->dontBin; }
  std::int32_t CustomerWaitingTime() const { return data->customerWaitingTime; }
  std::int32_t HardReward() const { return data->hardReward; }
  const std::vector<std::string>& ThroughputIds() const { return data->throughputIds; }
  const std::vector<float>& ThroughputShares() const { return data->throughputShares; }

  RestaurantGameRestriction GameRestriction() const { return gameRestriction; }
  void SetGameRestriction(RestaurantGameRestriction value) { gameRestriction = value; }
  RestaurantGameGoal GoalType() const { return goalType; }
  void SetGoalType(RestaurantGameGoal value) { goalType = value; }
  RestaurantGameFailCondition FailCondition() const { return failCondition; }
  void SetFailCondition(RestaurantGameFailCondition value) { failCondition = value; }

  /// Seconds between customer arrivals, worked out from the global tuning at first use. A stage
  /// without customers, or without time left for them, gives 0 after an error.
  float CustomerSpawnTime() const;

  /// The goal for a goal-type text; false for anything but the four exact names.
  static bool TryParseGoalType(const std::string& text, RestaurantGameGoal& goal);

 private:
  RestaurantGameRestriction gameRestriction = RestaurantGameRestriction::None;
  RestaurantGameGoal goalType = RestaurantGameGoal::None;
  RestaurantGameFailCondition failCondition = RestaurantGameFailCondition::None;
  mutable float customerSpawnTime = 0;
};

/// One level of a restaurant: its stages, normally three, sorted by stage index once verified.
class LevelGroupData {
 public:
  const std::vector<std::shared_ptr<LevelData>>& Levels() const { return levels; }
  /// The level index of the first stage; 0 without stages.
  std::int32_t LevelIndex() const;
  void AddLevelData(std::shared_ptr<LevelData> stage);
  /// The first stage the save does not mark won; the last stage when all are won.
  std::shared_ptr<LevelData> GetLastIncompleteLevelData() const;
  /// The same, null when all are won.
  std::shared_ptr<LevelData> GetLastIncompleteLevelDataOrNull() const;
  /// Won stages counted from the first, up to the first one not won.
  std::int32_t CompletedLevelsCount() const;
  /// Sorts the stages, fills a level of fewer than three with default stages, and reports
  /// misnumbered stages.
  void Verify();

 private:
  std::vector<std::shared_ptr<LevelData>> levels;
};

/// The tuning of one combo level.
struct ComboDataExternal {
  static void Describe(Base::TypeBuilder<ComboDataExternal> type);

  float timeLimit = 0;
  std::int32_t immediateSoftCurrencyBonus = 0;
  std::int32_t cumulatedSoftCurrencyBonus = 0;
};

class ComboData : public DataOperator<ComboDataExternal> {
 public:
  using DataOperator::DataOperator;
  float TimeLimit() const { return data->timeLimit; }
  std::int32_t ImmediateSoftCurrencyBonus() const { return data->immediateSoftCurrencyBonus; }
  std::int32_t CumulatedSoftCurrencyBonus() const { return data->cumulatedSoftCurrencyBonus; }
};

}  // namespace Simmerak::Data
