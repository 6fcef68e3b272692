#pragma once

#include "game/addons/TemporaryList.h"
#include "game/addons/ValueModifiers.h"

namespace Simmerak::Gameplay::Restaurants {

using Addons::FloatAdder;
using Addons::FloatMultiplier;
using Addons::GameTimeEnableFlag;
using Addons::IntMultiplier;
using Addons::TemporaryList;

/// The level's timed modifiers, pushed by skills, boosters and the end of the level. They count
/// on the level clock, the game's loop time, so they stand still while the level is paused or its
/// loop is stopped; an equal value added while one is active only gets the later expiry.
class RestaurantMultipliers {
 public:
  FloatMultiplier CustomerWaitTimeMultiplier;
  FloatMultiplier LogicTimeMultiplier;
  IntMultiplier LikesMultiplier;
  IntMultiplier DishMoneyMultiplier;
  IntMultiplier ComboBonusMultiplier;
  TemporaryList<int> CustomerBonusMoney;
  TemporaryList<int> DrinkBonusMoney;
  TemporaryList<int> DishBonusMoney;
  int DoubleLikesCustomersLeft = 0;
  FloatAdder CustomerWaitTimeAdder;
  FloatMultiplier SlowComboTimeMultiplier;
  FloatMultiplier FastCookingTimeMultiplier;
  int HelpingHandBonusLeft = 0;
  GameTimeEnableFlag ComboNoResetFlag;
  GameTimeEnableFlag AutomaticProductionFlag;
  FloatMultiplier FastDrinksTimeMultiplier;
};

/// The sum of a timed list's active entries; 0 when none is active.
int SumOfActive(TemporaryList<int>& list);

}  // namespace Simmerak::Gameplay::Restaurants
