/*
 * Carries the result of a finished stage as plain public data: earnings, progress, festival state,
 * and the goal and fail conditions that applied. The constructors set only currencies and
 * completion flags; the other members keep their defaults until they are assigned directly.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/config/RestaurantGameEnums.h"

namespace Simmerak::Data {

// A forward declaration is enough because the summary only holds a shared_ptr to it; code that
// uses the stage's members must include its full definition.
class LevelData;

/// The outcome of one stage, as the running game describes it at the end.
class LevelSummaryData {
 public:
  LevelSummaryData() = default;
  // Leaves both festival flags false.
  LevelSummaryData(std::int32_t softCurrency, std::int32_t softCurrencyFromCombo,
                   std::int32_t hardCurrency, bool isCompleted)
      : SoftCurrency(softCurrency),
        SoftCurrencyFromCombo(softCurrencyFromCombo),
        HardCurrency(hardCurrency),
        IsCompleted(isCompleted) {}
  LevelSummaryData(std::int32_t softCurrency, std::int32_t softCurrencyFromCombo,
                   std::int32_t hardCurrency, bool isCompleted, bool isFoodFestival,
                   bool isCompletedFoodFestival)
      : SoftCurrency(softCurrency),
        SoftCurrencyFromCombo(softCurrencyFromCombo),
        HardCurrency(hardCurrency),
        IsFoodFestival(isFoodFestival),
        IsCompletedFoodFestival(isCompletedFoodFestival),
        IsCompleted(isCompleted) {}

  std::shared_ptr<LevelData> InitLevelData;
  std::int32_t SoftCurrency = 0;
  std::int32_t SoftCurrencyFromCombo = 0;
  std::int32_t HardCurrency = 0;
  std::int32_t CurrentProgress = 0;
  std::int32_t ProgressToWin = 0;
  std::string FoodFestivalId;
  bool IsFoodFestival = false;
  bool IsCompletedFoodFestival = false;
  bool IsCompleted = false;
  std::string SceneName;
  RestaurantGameGoal GameGoal = RestaurantGameGoal::None;
  RestaurantGameRestriction GameRestriction = RestaurantGameRestriction::None;
  RestaurantGameFailCondition GameFailConditions = RestaurantGameFailCondition::None;
  // A combination of flags, so several conditions can be recorded at once: FoodBurned (1) with
  // CustomerNotServed (4) is stored as 5. Test it with HasFlag, not with equality.
  RestaurantGameFailCondition FulfilledGameFailConditions = RestaurantGameFailCondition::None;
};

}  // namespace Simmerak::Data
