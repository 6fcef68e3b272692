#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "base/Lifetime.h"
#include "base/Routine.h"
#include "base/Signal.h"
#include "framework/kernel/Semaphore.h"
#include "game/config/LevelData.h"
#include "game/gameplay/Combo.h"
#include "game/gameplay/LevelRecords.h"
#include "game/gameplay/Progress.h"
#include "game/gameplay/RestaurantMultipliers.h"
#include "game/gameplay/customers/Customer.h"
#include "game/gameplay/dishes/Dish.h"

namespace Simmerak::Gameplay::Views {
class CustomerPresentation;
}

namespace Simmerak::Gameplay::Restaurants {

namespace NodeTree {
class Tree;
}
class SpecialCustomer;

/// The running state and rules of one level: recipe tree, customer queue and active customers,
/// clock, level loop, events, and the end of the level with its result.
class Game {
 public:
  /// Throws `std::invalid_argument` without a stage.
  explicit Game(std::shared_ptr<Data::LevelData> levelData);
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  Base::Signal<bool> Finished;
  Base::Signal<int> CustomersLeftChanged;
  Base::Signal<int> CustomersVisualLeftChanged;
  Base::Signal<int> TimeLeftChanged;
  Base::Signal<Customer&> CustomerSpawned;
  Base::Signal<SpecialCustomer&> SpecialCustomerSpawned;
  Base::Signal<Customer&, int> CustomerSpawnedInstant;
  Base::Signal<Customer&> CustomerInitialized;
  Base::Signal<Customer&> OrderCompleted;
  Base::Signal<const Order&> OrderFailed;
  Base::Signal<const DishPtr&, int> DishServed;
  Base::Signal<> BoosterUsed;
  Base::Signal<bool> GamePaused;

  int levelPlayTime = 0;
  float timePassed = 0;
  float timeUntilNextCustomerSpawn = 0;
  float finishPopupTimeDelay = 0.5f;

  Combo combo;
  Progress progress;
  /// The stage being played, as the configuration holds it; never null.
  std::shared_ptr<Data::LevelData> LevelData;
  RestaurantMultipliers Multipliers;
  Tarvello::Semaphore InputLockSemaphore;
  /// Screen position of the last successful tap on a device spot, written by the device views.
  glm::vec2 LastTapPosition{0, 0};
  bool IsCustomerSpawnerReady = false;
  /// The view that shows a customer, supplied by the customer spawner; null when none shows it.
  std::function<Views::CustomerPresentation*(const Customer&)> CustomerPositionOnScreen;
  /// Screen positions of a customer and of its order's like icon, for tutorials; zero when the
  /// customer has no view.
  glm::vec3 GetCustomerPositionOnScreen(const Customer& customer) const;
  glm::vec3 GetCustomerOrderLikePostionOnScreen(const Customer& customer) const;
  /// Full ids of devices and ingredients that become available in the next level.
  static std::vector<std::string> itemsToHighlight;

  // Construction and life
  bool IsInitialized() const { return isInitialized; }
  /// Calls back with false, and leaves the level unstarted, when the kitchen of the level can
  /// make no recipe at all.
  void Initialize(std::function<void(bool)> callback = {});
  void Deinitialize();
  void StartGameLoop();
  void StopGameLoop();
  bool GameIsRunning() const { return gameIsRunning; }

  // Customers
  void TriggerCustomerSpawn();
  void ForceCustomerSpawn() { TriggerCustomerSpawn(); }
  void AddCustomers(int customersCount);
  void AddCustomerToStack(std::vector<DishPtr> orderDishes);
  Customer* AddCustomerToGameOnPosition(std::vector<DishPtr> orderDishes, int position);
  Customer* AddSpecialCustomerToGameOnPosition(std::vector<DishPtr> orderDishes,
                                               const std::string& customerId, int position);
  void SpawnSpecificDish(const std::string& dishProcessorId, int index, DishPtr dish);
  bool CanProduceIngredient(const std::string& ingredientId) const;

  // Called by customers
  void HandleDishServed(const DishPtr& dish);
  void CompleteCustomersOrder(Customer& sender);
  void FailCustomersOrder(Customer& sender);
  void HandleOrderFailed(const Order& order);
  void HandleOrderCompleted(Customer& customer) { OrderCompleted.Raise(customer); }
  void InvokeCustomerInitialized(Customer& customer) { CustomerInitialized.Raise(customer); }

  // Pause
  void PauseGame();
  void UnpauseGame();
  /// Holds the level while a notice shows over it, apart from the pauses of the level's own
  /// windows and lessons: the level runs once neither holds it.
  void HoldForNotice(bool held);
  bool IsPaused() const { return paused || heldByNotice; }
  bool IsHeldByNotice() const { return heldByNotice; }
  /// Holds the level at its start while the window the player starts it from is still to come:
  /// the level loop counts no time and lets no guest in until it is let go. The window may wait
  /// in the queue, and its pictures load, for many frames after the level's state is active; the
  /// window's own pause only begins when it shows.
  void HoldStart(bool held) { startHeld = held; }
  bool IsStartHeld() const { return startHeld; }

  // Boosters
  void InvokeBoosterUsed() { BoosterUsed.Raise(); }
  bool TryShowBoostPopup(const Records::LevelSummaryData& levelSummary,
                         std::function<void()> cancel);
  /// Throws for an id that is not a rescue or in-level booster.
  void UseBoost(const std::string& boostId);
  void InGameBoostTryUse(const std::string& boostId);

  // Level end
  void FinishGame(Records::RestaurantGameFailCondition failedConditions, float popupDelay);
  Records::LevelSummaryData GenerateGameSummary(
      bool victory, Records::RestaurantGameFailCondition failedConditions) const;
  void WinLevel(float delay);
  void PreLoseLevel(float delay);
  void LoseLevel();
  void FailLevelNoRestart();
  void RestartLevel();
  void ReturnToCity();
  const Records::LevelSummaryData& Summary() const { return summary; }

  // Reading
  int TotalMoneyEarned() const { return progress.CollectedSoftCurrency(); }
  const std::vector<CustomerPtr>& ActiveCustomers() const { return activeCustomers; }
  std::vector<CustomerPtr>& MutableActiveCustomers() { return activeCustomers; }
  int CustomersLeft() const { return int(customersToSpawn.size()); }
  int ActiveCustomerCount() const { return int(activeCustomers.size()); }
  float IndependentModeTimePassed() const { return independentModeTimePassed; }
  const NodeTree::Tree* RecipesTree() const { return recipesTree.get(); }
  Records::RestaurantGameRestriction GameRestriction() const {
    return LevelData->GameRestriction();
  }
  Records::RestaurantGameGoal GameGoal() const { return LevelData->GoalType(); }
  Records::RestaurantGameFailCondition GameFailConditions() const {
    return LevelData->FailCondition();
  }
  int TimeLeft() const { return timeLeft; }
  void SetTimeLeft(int value);
  int CustomersVisualLeft() const { return customersVisualLeft; }
  void SetCustomersVisualLeft(int value);
  /// Seconds between customer spawns, computed once per level.
  float CustomerSpawnTime() const { return customerSpawnTime; }
  bool EndDelayPending() const { return endDelayPending; }

 private:
  void ApplyPause();
  void PrepareCustomers();
  std::vector<DishPtr> RandomOrderDishes();
  void PushCustomer(CustomerPtr customer);
  /// Brings a customer made outside the queue into the level at `position`, given the wait that
  /// a queued customer arriving now would have.
  Customer* AdmitOnPosition(CustomerPtr customer, int position);
  CustomerPtr PopCustomer();
  void OnActiveStateWillChange(bool toRestaurantState);
  Base::Routine GameLoop(Base::LifetimeToken alive);
  void StopGameplay(float delay, std::function<void()> actionOnStop);
  void OnEndDelayElapsed();
  void FinalizeWin();
  std::shared_ptr<Records::LevelSummaryData> SharedSummary() const;
  void RemoveActiveCustomer(Customer& customer);

  float independentModeTimePassed = 0;
  int timeLeft = 0;
  float customerSpawnTime = 0;
  Base::RoutineHandle gameLoopRoutine;
  std::vector<CustomerPtr> customersToSpawn;
  std::vector<CustomerPtr> activeCustomers;
  Records::LevelSummaryData summary;
  std::unique_ptr<NodeTree::Tree> recipesTree;
  int customersVisualLeft = 0;
  bool isInitialized = false;
  bool gameIsRunning = false;
  bool paused = false;        // by the level's own windows and lessons
  bool heldByNotice = false;  // by a notice over the level
  bool startHeld = false;     // until the level's start window has been closed
  bool endDelayPending = false;
  std::function<void()> pendingStopAction;
  Base::Lifetime stateSubscription;
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Simmerak::Gameplay::Restaurants
