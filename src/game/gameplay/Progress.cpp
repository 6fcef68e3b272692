/*
 * Turns the signals of the game, the restaurant, its trash bin and the combo into running totals,
 * and moves the progress towards the goal by whichever total the goal is about. Initialize picks
 * the target number and connects the handlers, so the current restaurant must already have its
 * game and trash bin. Money from dishes, combos and completed orders meets in CollectSoftCurrency,
 * and likes go through CollectLikes, which keeps total and progress in step. Deinitialize restarts
 * the lifetime that the connections were made with.
 */
#include "game/gameplay/Progress.h"

#include <algorithm>
#include <stdexcept>

#include "framework/kernel/Log.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/LevelServices.h"
#include "game/gameplay/Restaurant.h"
#include "game/gameplay/devices/Holders.h"

namespace Simmerak::Gameplay::Restaurants {

using Tarvello::Log;
using Goal = Records::RestaurantGameGoal;

// The value is stored before the signal is raised, so a handler that calls the getter sees the new
// total. The signal is raised even when the value has not changed; the other setters follow the
// same pattern.
void Progress::SetCollectedSoftCurrency(int value) {
  collectedSoftCurrency = value;
  CollectedSoftCurrencyChanged.Raise(value);
}
void Progress::SetCollectedLikes(int value) {
  collectedLikes = value;
  CollectedLikesChanged.Raise(value);
}
void Progress::SetCurrentProgress(int value) {
  currentProgress = value;
  ProgressChanged.Raise(value);
}
void Progress::SetServedCustomers(int value) {
  servedCustomers = value;
  ServedCustomersChanged.Raise(value);
}
void Progress::SetServedDishes(int value) {
  servedDishes = value;
  ServedDishesChanged.Raise(value);
}

void Progress::Initialize(std::function<void(bool)> callback) {
  Restaurant& restaurant = CurrentRestaurant();
  Game& game = restaurant.Game();
  gameGoal = game.GameGoal();
  // The range check comes first because the switch below sends each value it does not name to the
  // likes target; a stray number would otherwise pass as a likes goal.
  if (int(gameGoal) > 4 || int(gameGoal) < 0) throw std::out_of_range("gameGoal");
  if (gameGoal == Goal::None) throw std::invalid_argument("Level must have goal specified.");
  const Data::LevelData& level = *game.LevelData;
  switch (gameGoal) {
    case Goal::ServeCustomers:
      ProgressToWin = level.CustomersToWin();
      break;
    case Goal::ServeDishes:
      ProgressToWin = level.DishesToWin();
      break;
    case Goal::CollectMoney:
      ProgressToWin = level.CashToWin();
      break;
    default:
      ProgressToWin = level.LikesToWin();
      break;
  }
  // Zero means no override. With a level target of 20 and an override of 5, the level is won at 5.
  if (overridedValueForMaxProgress != 0) ProgressToWin = overridedValueForMaxProgress;
  // The fields are written directly, not through the setters, so this reset raises no change
  // signals.
  CollectedDishMoney = servedCustomers = servedDishes = collectedSoftCurrency = collectedLikes = 0;
  BonusMoney = BonusGems = 0;
  game.OrderCompleted.Connect(this, &Progress::OnOrderCompleted, subscriptions);
  game.OrderFailed.Connect(this, &Progress::OnOrderFailed, subscriptions);
  game.DishServed.Connect(this, &Progress::OnDishServed, subscriptions);
  // A lambda is needed here because the signal hands over a SpecialCustomer while the handler
  // takes the base Customer.
  game.SpecialCustomerSpawned.Connect(
      [this](SpecialCustomer& customer) { OnSpecialCustomerSpawned(customer); }, subscriptions);
  game.BoosterUsed.Connect(this, &Progress::OnBoosterUsed, subscriptions);
  restaurant.TemporalTransitionApplied.Connect(this, &Progress::OnTemporalTransitionApplied,
                                               subscriptions);
  restaurant.TrashBin().TransferTriggered.Connect(this, &Progress::OnTrashBinTransferTriggered,
                                                  subscriptions);
  // Combo money skips the dish handler: it counts towards a money goal but not into
  // CollectedDishMoney.
  game.combo.ComboMoneyEarned.Connect(this, &Progress::CollectSoftCurrency, subscriptions);
  isInitialized = true;
  // The callback is never given false, since a bad goal leaves by exception before this point.
  if (callback) callback(true);
}

void Progress::Deinitialize() {
  subscriptions.Restart();
  isInitialized = false;
}

// The multiplier applies to the dish value alone and the bonuses are added afterwards: a dish
// worth 10 with multiplier 2 and bonus 3 pays 10 * 2 + 3 = 23. A money goal advances inside
// CollectSoftCurrency, so this method moves the progress itself just for a dish goal.
void Progress::OnDishServed(DishPtrRef dish, int dishValue) {
  SetServedDishes(servedDishes + 1);
  if (gameGoal == Goal::ServeDishes) SetCurrentProgress(currentProgress + 1);
  Restaurant& restaurant = CurrentRestaurant();
  RestaurantMultipliers& modifiers = restaurant.Game().Multipliers;
  int multiplier = modifiers.DishMoneyMultiplier;
  int bonus = SumOfActive(modifiers.DishBonusMoney);
  const auto& drinks = restaurant.PotentialDrinkNames();
  // Drinks are recognised by name, from the list that Restaurant::TryServeDish fills when a drink
  // machine's dish is accepted.
  if (std::find(drinks.begin(), drinks.end(), dish->ToString()) != drinks.end())
    bonus += SumOfActive(modifiers.DrinkBonusMoney);
  // A negative bonus sum is raised to zero, so it cannot eat into the price of the dish.
  int money = dishValue * multiplier + std::max(bonus, 0);
  CollectedDishMoney += money;
  CollectSoftCurrency(money);
}

void Progress::OnOrderCompleted(Customer& customer) {
  SetServedCustomers(servedCustomers + 1);
  if (dynamic_cast<SpecialCustomer*>(&customer)) ++ServedSpecialCustomers;
  int& doubleLikes = CurrentRestaurant().Game().Multipliers.DoubleLikesCustomersLeft;
  // The counter is read before it goes down, so the last customer it covers still gets double: at
  // 1, read is 1, the counter drops to 0 and 2 likes are collected. An impatient customer uses up
  // a count too, yet brings no likes.
  int read = doubleLikes;
  if (doubleLikes > 0) --doubleLikes;
  if (!customer.IsImpatient()) CollectLikes(read >= 1 ? 2 : 1, customer.OccupiedSlot);
  // This bonus does not depend on patience, so an impatient customer's order pays it as well.
  int sum = SumOfActive(CurrentRestaurant().Game().Multipliers.CustomerBonusMoney);
  if (sum > 0) {
    Log::Info("Collecting " + std::to_string(sum) + " bonus money for completing order.");
    CollectSoftCurrency(sum);
  }
  if (gameGoal == Goal::ServeCustomers) {
    SetCurrentProgress(currentProgress + 1);
    Services().animations->PlayRestaurantGoalCustomerAnimation(customer.OccupiedSlot);
  }
}

// The multiplier becomes an int before the product, so amount 2 with multiplier 3 adds 6 to both
// the total and the progress. The slot just places the animation, which plays for a likes goal
// alone.
void Progress::CollectLikes(int amount, int slot) {
  int likes = amount * int(CurrentRestaurant().Game().Multipliers.LikesMultiplier);
  SetCollectedLikes(collectedLikes + likes);
  if (gameGoal != Goal::CollectLikes) return;
  Services().animations->PlayRestaurantGoalLikeAnimation(slot);
  SetCurrentProgress(currentProgress + likes);
}

void Progress::CollectSoftCurrency(int amount) {
  SetCollectedSoftCurrency(collectedSoftCurrency + amount);
  if (gameGoal == Goal::CollectMoney) SetCurrentProgress(currentProgress + amount);
}

void Progress::OnOrderFailed(const Order&) { ++UnservedCustomers; }
void Progress::OnSpecialCustomerSpawned(Customer&) { ++SpecialCustomersSpawned; }
void Progress::OnBoosterUsed() { ++BoosterUsed; }
void Progress::OnTrashBinTransferTriggered(const DishTransferData&) { ++FoodTrashed; }
// Other temporal transitions, such as ordinary cooking, arrive here too and must not count as
// burnt food.
void Progress::OnTemporalTransitionApplied(const Transition& transition) {
  if (transition.TransitionType == Records::DishTransitionType::Burning) ++FoodBurned;
}

}  // namespace Simmerak::Gameplay::Restaurants
