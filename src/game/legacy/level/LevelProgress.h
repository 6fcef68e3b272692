#pragma once

#include <memory>
#include <string>

#include "base/Handle.h"
#include "base/Routine.h"
#include "base/Signal.h"
#include "engine/scene/Component.h"
#include "game/config/RestaurantGameEnums.h"

namespace Simmerak::Data {
class LevelData;
}

namespace Simmerak::Legacy {

enum class eLevelState { InProgress = 0, Won = 1, Lost = 2 };

/// The score keeper and referee of one kitchen level: the level record, its goal and target,
/// the counters fed by guests, dishes and devices, the limit, the bonus flags and the fail
/// rules. It tells whether the level runs, is won or lost; a win credits the reward once and
/// shows the success panel, a loss takes a life (unless lives are unlimited) and shows the fail
/// panel once the guests have left. Before a loss the second-chance lesson may step in.
class LevelProgress : public Engine::Component {
 public:
  using Goal = Data::RestaurantGameGoal;
  using Restriction = Data::RestaurantGameRestriction;
  using FailCondition = Data::RestaurantGameFailCondition;

  bool DoubleValueDishesBonusActive = false;
  bool DoubleValueLikesBonusActive = false;
  bool ExtraMoneyForCustomerBonusActive = false;
  int ExtraMoneyAmountForCustomer = 0;
  bool DontBurnBoostActive = false;
  bool InstantCookBoostActive = false;
  bool DoubleCashBoostActive = false;

  static inline Base::Handle<LevelProgress> Instance;

  Base::Handle<Engine::GameObject> levelPassed;
  Base::Handle<Engine::GameObject> levelFailed;
  float prefailDelay = 0;

  int cashCollected = 0, likesCollected = 0, CustomersCollected = 0, DishesCollected = 0;
  int SpecialCustomersCollected = 0, UnservedCustomers = 0, SpecialCustomersShowed = 0,
      DishesBurned = 0, DishesTrashed = 0;
  bool finished = false, cashWin = false, likesWin = false, dishesWin = false, customersWin = false,
       finishedByTime = false;
  int cashToWin = 0, likesToWin = 0, dishesToWin = 0, customersToWin = 0;
  int cashMultiplierForCustomers = 1, cashMultiplierForLikes = 1, cashMultiplierForDishes = 1;
  int doubleValueDishesCount = 0, doubleValueLikesCount = 0, extraValueCustomersCount = 0;
  bool LevelIsFailed = false;

  Base::Signal<> GameStarted;
  Base::Signal<int> GameProgressChanged;
  Base::Signal<int> GameTimeChanged;
  Base::Signal<int> GameCustomersCountChanged;

  int CurrentProgress = 0, ProgressToWin = 0, CurrentGameTime = 0, CurrentGameCustomers = 0;
  Goal CurrentGameGoal = Goal::None;
  Restriction CurrentGameRestriction = Restriction::None;
  FailCondition CurrentGameFailConditions = FailCondition::None;

  /// The level record; the code that opens the level sets it before the level starts.
  static std::shared_ptr<const Data::LevelData> CurrentLevel() { return levelDescription; }
  static void SetCurrentLevel(std::shared_ptr<const Data::LevelData> level) {
    levelDescription = std::move(level);
  }
  /// The time limit of a level in seconds, 0 for none: the record's play time when it uses a
  /// time limit (the game's records always carry a play time, which also paces the guests).
  static int TimeLimitOf(const Data::LevelData& level);
  static int LevelTime() { return levelTime; }
  static void SetLevelTime(int value) { levelTime = value; }
  static int LevelCustomers() { return levelCustomers; }
  static void SetLevelCustomers(int value) { levelCustomers = value; }

  static void SetupInGameUI();
  static void AddCash(int amount);
  static void AddLike(int amount);
  static void AddCustomer(int amount);
  static void AddDish(int amount);
  static void AddExtraCash(int) {}
  static void SetTimeValue(int value);
  static void SetCustomersValue(int value);
  static eLevelState GetLevelState();
  static void Win();
  /// Hands a coming loss to the second-chance lesson, or fails the level when none is offered.
  static void PreFail(const std::string& title, const std::string& name,
                      const std::string& question, const std::string& boosterId);
  static void Fail();
  static float GetTimeTotal();
  static float GetCustomersTotal();
  static void PlanTutorialsAfterWinning();

  void Pause(bool value);
  void FailLevel();
  /// Takes the second chance: the loss is cancelled and the next one ends the level.
  void CancelFailure();
  void HideLevelEnd();
  FailCondition GetFulfilledGameFailConditions() const;
  int GetProgressByGameGoal() const;
  void TryToUpdateCurrentProgress();
  void OnGameStarted() { GameStarted.Raise(); }
  void OnGameProgressChanged() { GameProgressChanged.Raise(CurrentProgress); }
  void OnGameTimeChanged() { GameTimeChanged.Raise(CurrentGameTime); }
  void OnGameCustomersCountChanged() { GameCustomersCountChanged.Raise(CurrentGameCustomers); }
  void TutorialActivities();

  bool IsFoodFestivalCurrentlyPlayed() const { return false; }
  bool IsFoodFestivalCompleted() const { return false; }
  int GetCurrentCityStarsCount() const { return 0; }
  int SanFranciscoLandmarkHillStartCount() const { return 0; }
  int SanFranciscoSecondRestaurantStarCount() const { return 0; }
  bool IsLandmarkTutorialFinished() const { return false; }
  bool LosingDishGoalTutorialWasNotTriggeredYet() const { return false; }
  void SetNewLevelUnlocked(int) {}
  void GiveLevelRewards() {}
  void OpenFoodFestivalCompletedPanel() {}

  /// The name of the second chance offered last ("+30 seconds", "+3 customers", "Second
  /// chance"); the offer's button grants what it names.
  const std::string& PendingOffer() const { return pendingOffer; }
  /// Takes the offered second chance: the extension it names, then play goes on.
  void GrantSecondChance();

  /// The coins a win pays: by the target that is set.
  int WinReward() const;
  bool FailPanelShown() const { return failPanelShown; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Setup();
  void Count(int& counter, bool& reached, int target, int amount);
  void Credit(int coins, int gems);
  Base::Routine FailRoutine();
  bool EveryGuestHasLeft() const;

  static inline std::shared_ptr<const Data::LevelData> levelDescription;
  static inline int levelTime = 0;
  static inline int levelCustomers = 0;
  bool failPanelShown = false;
  std::string pendingOffer;
};

}  // namespace Simmerak::Legacy
