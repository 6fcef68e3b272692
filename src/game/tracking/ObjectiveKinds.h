/*
 * Declares the concrete counters, which follow two main life cycles. Kinds outside a level connect
 * their handlers in StartTracking and lose them together when StopTracking restarts their
 * lifetime. Level kinds leave starting and stopping to their base and supply the attach and detach
 * hooks. A kind that needs more than the saved count overrides Initialize, which has to run before
 * StartTracking because handlers use what it stores.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/tracking/ObjectiveBase.h"

namespace Simmerak::Flow {
// The fixed underlying type lets OnLevelEnd take the enum by value without its full definition,
// which must name the same type.
enum class LevelEndType : std::int32_t;
}
namespace Simmerak::Gameplay::Restaurants {
class Customer;
class Order;
class Transition;
class DishTransferData;
class Dish;
}  // namespace Simmerak::Gameplay::Restaurants
namespace Simmerak::Save {
class ExtraJobDataContainer;
}

// The objective kinds, one per counting rule; each is made by its configured name through
// `ObjectiveRegistry`.
namespace Simmerak::Tracking {

namespace Rules = Gameplay::Restaurants;

/// Kinds that subscribe to one source outside the level while tracking.
class EventObjective : public ObjectiveBase {
 public:
  // Ends every handler connected through this lifetime. Start and stop must alternate: a second
  // StartTracking without a stop connects a second handler, and one event could then count twice.
  void StopTracking() override { events.Restart(); }

 protected:
  Base::Lifetime events;
};

class AddIngredientsObjective final : public RestaurantObjectiveBase {
 protected:
  // False must mean that nothing was subscribed, because the base then does not call the detach
  // hook for that level.
  bool TryAttachRestaurantEvents() override;
  bool TryDetachRestaurantEvents() override;

 private:
  // Level counter; by the contract of the detach hook it joins the saved count there, so Progress
  // lags behind while a level runs.
  int dishesTransformed = 0;
};

class BuyUpgradesObjective final : public EventObjective {
 public:
  void StartTracking() override;
};

class CollectGemsObjective final : public EventObjective {
 public:
  void StartTracking() override;
};

class CollectGoldObjective final : public EventObjective {
 public:
  void Initialize(Data::AchievementData& data, const TrackingContext& context) override;
  void StartTracking() override;

 private:
  // Used as a switch: when it is not empty, the first tier's requirement comes from a city's coin
  // goal instead of the configuration.
  std::string conditionalGoal;
};

class CollectLikesObjective final : public RestaurantObjectiveBase {
 protected:
  // Accepts each level without subscribing to anything, which leaves the detach hook as the place
  // where this kind can count.
  bool TryAttachRestaurantEvents() override { return true; }
  bool TryDetachRestaurantEvents() override;
};

class CollectStarsObjective final : public EventObjective {
 public:
  void Initialize(Data::AchievementData& data, const TrackingContext& context) override;
  void StartTracking() override;

 private:
  std::vector<std::string> excludedRestaurants;
};

/// Counts the other achievements that are finished; complete when all of them are.
class CompleteAllAchievementsObjective final : public ObjectiveBase {
 public:
  int Progress() const override { return completedAchievements; }
  // Ignores counts from outside, as the number is derived from the other achievements and is not
  // saved.
  void SetProgress(int) override {}
  void Initialize(Data::AchievementData& data, const TrackingContext& context) override;
  float GetNormalizedProgress(int tierIndex) const override;
  std::string GetFormattedProgress(int tierIndex) const override;
  void StartTracking() override;
  void StopTracking() override;

 private:
  int CountFinished() const;
  void OnAchievementStatusChanged(std::string id);

  bool eventsAttached = false;
  // Configured achievements less this one; set by StartTracking, so it is 0 before.
  int requiredAchievements = 0;
  int completedAchievements = 0;
  Base::Lifetime events;
};

class CompleteCumulativeEvents final : public EventObjective {
 public:
  void StartTracking() override;
};

class CompleteLevelsObjective final : public EventObjective {
 public:
  void Initialize(Data::AchievementData& data, const TrackingContext& context) override;
  void StartTracking() override;

 private:
  std::string trackedId;
};

// Listens to nothing, yet the inherited Initialize still loads the saved count, and a count given
// to SetProgress is saved and checked against the tiers.
class DummyObjective final : public ObjectiveBase {
 public:
  void StartTracking() override {}
  void StopTracking() override {}
};

class FinishExtraShiftObjective final : public EventObjective {
 public:
  void StartTracking() override;
};

class FullyUpgradeRestaurantsObjective final : public EventObjective {
 public:
  void StartTracking() override;

 private:
  void Recount();
};

class LoginDaysObjective final : public EventObjective {
 public:
  void Initialize(Data::AchievementData& data, const TrackingContext& context) override;
  void StartTracking() override;

 private:
  void Align();
};

// Unlike a running total this count can fall, since it mirrors the current streak.
class LoginDaysStreakObjective final : public EventObjective {
 public:
  void Initialize(Data::AchievementData& data, const TrackingContext& context) override;
  void StartTracking() override;

 private:
  void Align();
};

class MakeComboObjective final : public RestaurantObjectiveBase {
 public:
  void Initialize(Data::AchievementData& data, const TrackingContext& context) override;

 protected:
  bool TryAttachRestaurantEvents() override;
  bool TryDetachRestaurantEvents() override;

 private:
  void OnComboEnded(int level, int money);
  int trackedLevel = 0;
};

class ServeCustomersObjective final : public RestaurantObjectiveBase {
 public:
  void Initialize(Data::AchievementData& data, const TrackingContext& context) override;

 protected:
  bool TryAttachRestaurantEvents() override;
  bool TryDetachRestaurantEvents() override;

 private:
  void OnOrderCompleted(Rules::Customer& customer);
  int customersServed = 0;
  // Has three states: an optional holding false still tests as true in a condition, so presence
  // and value must be read apart.
  std::optional<bool> genderToCheck;
};

class ServeCustomersStreakObjective final : public RestaurantObjectiveBase {
 protected:
  bool TryAttachRestaurantEvents() override;
  bool TryDetachRestaurantEvents() override;

 private:
  void OnOrderCompleted(Rules::Customer& customer);
  void OnOrderFailed(const Rules::Order& order);
  int customersServed = 0;
};

class ServeDishesObjective final : public RestaurantObjectiveBase {
 public:
  void Initialize(Data::AchievementData& data, const TrackingContext& context) override;

 protected:
  bool TryAttachRestaurantEvents() override;
  bool TryDetachRestaurantEvents() override;

 private:
  std::string ingredientId;
  int dishesServed = 0;
};

class ServeDishesStreakObjective final : public RestaurantObjectiveBase {
 protected:
  bool TryAttachRestaurantEvents() override;
  bool TryDetachRestaurantEvents() override;

 private:
  void OnTransferApplied(const Rules::DishTransferData& transfer);
  void OnTemporalTransitionApplied(const Rules::Transition& transition);
  int dishesServed = 0;
};

class ServeDrinksObjective final : public RestaurantObjectiveBase {
 protected:
  bool TryAttachRestaurantEvents() override;
  bool TryDetachRestaurantEvents() override;

 private:
  int drinksServed = 0;
};

class ServeSpecialCustomersObjective final : public RestaurantObjectiveBase {
 protected:
  bool TryAttachRestaurantEvents() override;
  bool TryDetachRestaurantEvents() override;

 private:
  int specialCustomersServed = 0;
};

// Adds to the saved count, whereas UnlockRestaurantsObjective replaces it with a fresh count.
class UnlockLandmarksObjective final : public EventObjective {
 public:
  void StartTracking() override;
};

class UnlockRestaurantsObjective final : public EventObjective {
 public:
  void StartTracking() override;
};

// Has no Initialize of its own, so the saved count is loaded but the record's parameter is not
// read there.
class WinObjective final : public RestaurantObjectiveBase {
 protected:
  bool TryAttachRestaurantEvents() override;
  bool TryDetachRestaurantEvents() override;
};

class WinStageObjective final : public EventObjective {
 public:
  void Initialize(Data::AchievementData& data, const TrackingContext& context) override;
  void StartTracking() override;

 private:
  // Stays 0 when the record gives no parameter or one that is not a number.
  int targetStageIndex = 0;
};

class WinStreakObjective final : public RestaurantObjectiveBase {
 protected:
  bool TryAttachRestaurantEvents() override;
  bool TryDetachRestaurantEvents() override;

 private:
  void OnLevelEnd(Flow::LevelEndType type);
};

}  // namespace Simmerak::Tracking
