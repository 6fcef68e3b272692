/*
 * Offers a level's totals in two forms: those behind setters announce each change through a
 * signal, while the plain public counters change silently and have to be read when needed.
 * Progress is a single number whose unit depends on the goal, compared with ProgressToWin.
 */
#pragma once

#include <functional>

#include "base/Lifetime.h"
#include "base/Signal.h"
#include "game/gameplay/LevelRecords.h"

namespace Simmerak::Gameplay::Restaurants {

class Customer;
class Order;
class Transition;
class DishTransferData;
class Dish;
using DishPtrRef = const std::shared_ptr<Dish>&;

/// Counts what happens in a level and measures it against the level's goal.
class Progress {
 public:
  // Each of these signals carries the new total, not the amount added.
  Base::Signal<int> CollectedSoftCurrencyChanged;
  Base::Signal<int> CollectedLikesChanged;
  Base::Signal<int> ServedDishesChanged;
  Base::Signal<int> ServedCustomersChanged;
  Base::Signal<int> ProgressChanged;

  int ProgressToWin = 0;
  // Holds dish income alone, with multipliers and bonuses included, so it can be lower than
  // CollectedSoftCurrency().
  int CollectedDishMoney = 0;
  int ServedSpecialCustomers = 0;
  int UnservedCustomers = 0;
  int SpecialCustomersSpawned = 0;
  int FoodBurned = 0;
  int FoodTrashed = 0;
  int BoosterUsed = 0;
  // Bonus money and gems are kept apart: adding to them changes neither the collected currency nor
  // the progress.
  int BonusMoney = 0;
  int BonusGems = 0;

  bool IsInitialized() const { return isInitialized; }
  /// Throws for a level without a goal.
  void Initialize(std::function<void(bool)> callback = {});
  void Deinitialize();

  int CollectedSoftCurrency() const { return collectedSoftCurrency; }
  int CollectedLikes() const { return collectedLikes; }
  int CurrentProgress() const { return currentProgress; }
  int ServedCustomers() const { return servedCustomers; }
  int ServedDishes() const { return servedDishes; }
  void SetCollectedSoftCurrency(int value);
  void SetCollectedLikes(int value);
  void SetCurrentProgress(int value);
  void SetServedCustomers(int value);
  void SetServedDishes(int value);
  // Progress is not capped, hence the >=: with a target of 100, going from 95 by 23 gives 118 and
  // still counts. Before Initialize both numbers are 0 and this is true.
  bool GoalReached() const { return currentProgress >= ProgressToWin; }

  void CollectSoftCurrency(int amount);
  void CollectLikes(int amount, int slot);
  void AddBonusMoney(int amount) { BonusMoney += amount; }
  void AddBonusGems(int amount) { BonusGems += amount; }
  // Takes effect at the next Initialize, which reads the stored value; a target already in use
  // stays as it is.
  void OverrideProgressToWinValue(int newValue) { overridedValueForMaxProgress = newValue; }
  // Goes through the setter, so ProgressChanged is raised as for earned progress.
  void AutoCompleteGoal() { SetCurrentProgress(ProgressToWin); }

 private:
  void OnOrderCompleted(Customer& customer);
  void OnOrderFailed(const Order& order);
  void OnDishServed(DishPtrRef dish, int dishValue);
  void OnSpecialCustomerSpawned(Customer& customer);
  void OnBoosterUsed();
  void OnTemporalTransitionApplied(const Transition& transition);
  void OnTrashBinTransferTriggered(const DishTransferData& transfer);

  Records::RestaurantGameGoal gameGoal = Records::RestaurantGameGoal::None;
  int collectedSoftCurrency = 0;
  int collectedLikes = 0;
  int currentProgress = 0;
  int servedCustomers = 0;
  int servedDishes = 0;
  int overridedValueForMaxProgress = 0;
  bool isInitialized = false;
  Base::Lifetime subscriptions;  // last member, so it ends first
};

}  // namespace Simmerak::Gameplay::Restaurants
