#include "game/gameplay/RestaurantMultipliers.h"

namespace Simmerak::Gameplay::Restaurants {

float FloatMultiplier::CurrentMultiplier() const {
  float product = 1;
  for (const auto& entry : entries)
    if (entry.end > Now()) product *= entry.value;
  return product;
}

int IntMultiplier::CurrentMultiplier() const {
  int product = 1;
  for (const auto& entry : entries)
    if (entry.end > Now()) product *= entry.value;
  return product;
}

float FloatAdder::CurrentValue() const {
  float sum = 0;
  for (const auto& entry : entries)
    if (entry.end > Now()) sum += entry.value;
  return sum;
}

std::vector<int> TemporaryIntList::Items() const {
  std::vector<int> items;
  for (const auto& entry : entries)
    if (entry.end > Now()) items.push_back(entry.value);
  return items;
}

int TemporaryIntList::Sum() const {
  int sum = 0;
  for (int item : Items()) sum += item;
  return sum;
}

RestaurantMultipliers::RestaurantMultipliers(const float* clock)
    : CustomerWaitTimeMultiplier(clock),
      LogicTimeMultiplier(clock),
      LikesMultiplier(clock),
      DishMoneyMultiplier(clock),
      ComboBonusMultiplier(clock),
      CustomerBonusMoney(clock),
      DrinkBonusMoney(clock),
      DishBonusMoney(clock),
      CustomerWaitTimeAdder(clock),
      SlowComboTimeMultiplier(clock),
      FastCookingTimeMultiplier(clock),
      ComboNoResetFlag(clock),
      AutomaticProductionFlag(clock),
      FastDrinksTimeMultiplier(clock) {}

}  // namespace Simmerak::Gameplay::Restaurants
