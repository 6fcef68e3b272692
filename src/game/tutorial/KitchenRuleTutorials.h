#pragma once

#include "game/tutorial/SpecificTutorialBase.h"

namespace Simmerak::Tutorial {

/// Short lessons of one kitchen rule each. Every one ends on its last tap and gives the screen
/// back; `DontBurnTutorial` never pauses, and `LifeLosingTutorial` runs on the city map.

/// Shown at the first burnt dish: points at it until the player throws it away.
class BurnedFoodTutorial : public SpecificTutorialBase {
 public:
  static void Describe(Base::TypeBuilder<BurnedFoodTutorial> type);
  void OnDishBurned(Gameplay::Restaurants::IDishProcessor& processor, int index) override;
  void OnDishHolderTrashedClicked(Presentation* presentation,
                                  const std::string& processorId) override;
};

/// One message pointing at a fail-condition icon or the timer of the level's top bar.
class RuleMessageTutorial : public SpecificTutorialBase {
 public:
  void OnRestaurantStart() override;
  void OnTutorialTapAnywhere() override;

 protected:
  virtual UiRef Target() const = 0;
  virtual float Size() const { return 0.6f; }
  virtual float Ratio() const { return 1; }
  virtual bool Pauses() const { return true; }
};

class DontBurnTutorial : public RuleMessageTutorial {
 public:
  static void Describe(Base::TypeBuilder<DontBurnTutorial> type);
  void OnTutorialTapAnywhere() override;

 protected:
  UiRef Target() const override;
  bool Pauses() const override { return false; }
};

class DontTrashTutorial : public RuleMessageTutorial {
 public:
  static void Describe(Base::TypeBuilder<DontTrashTutorial> type);

 protected:
  UiRef Target() const override;
};

class NoLosingCustomersTutorial : public RuleMessageTutorial {
 public:
  static void Describe(Base::TypeBuilder<NoLosingCustomersTutorial> type);

 protected:
  UiRef Target() const override;
};

class TimerTutorial : public RuleMessageTutorial {
 public:
  static void Describe(Base::TypeBuilder<TimerTutorial> type);
  /// Rings the timer's digits, passing the clock and the goal bar beside them by.
  void OnRestaurantStart() override;

 protected:
  UiRef Target() const override { return {UiObject::KitchenTimer, "", 0}; }
  // Where the digits cannot be measured: wide and tall enough to pass round the clock and the
  // digits, flattened against the screen's top and left edges.
  float Size() const override { return 0.94f; }
  float Ratio() const override { return 3.4f; }
};

/// Points at the top bar's goal, then at the like mark of the first customer.
class LikeMechanicTutorial : public SpecificTutorialBase {
 public:
  static void Describe(Base::TypeBuilder<LikeMechanicTutorial> type);
  void OnRestaurantStart() override;
  void OnTutorialTapAnywhere() override;
};

/// On the city map: the lives counter, then the time to the next life.
class LifeLosingTutorial : public SpecificTutorialBase {
 public:
  static void Describe(Base::TypeBuilder<LifeLosingTutorial> type);
  void OnCityStart() override;
  void OnTutorialTapAnywhere() override;
};

/// Leads to the pause button, then points at the boosters of the pause window.
class PauseTutorial : public SpecificTutorialBase {
 public:
  static void Describe(Base::TypeBuilder<PauseTutorial> type);
  void OnRestaurantStart() override;
  void OnTutorialTapAnywhere() override;

 private:
  void OnPauseClicked();
  void OnPauseWindowShown();
};

/// Explains the second chance at the first burn, trash or lost customer.
class SecondChanceTutorial : public SpecificTutorialBase {
 public:
  static void Describe(Base::TypeBuilder<SecondChanceTutorial> type);
  void OnDishBurned(Gameplay::Restaurants::IDishProcessor& processor, int index) override;
  void OnDishTrashed() override;
  void OnOrderFailed(Gameplay::Restaurants::Customer& customer) override;
  void OnTutorialTapAnywhere() override;
};

/// Explains the losing dish goal when the level's time is up.
class LosingDishGoalTutorial : public SpecificTutorialBase {
 public:
  static void Describe(Base::TypeBuilder<LosingDishGoalTutorial> type);
  void OnLooseTimeUp() override;
  void OnTutorialTapAnywhere() override;
  /// Its message speaks of the level that just ended and is tapped away, so it stays.
  void OnLevelEnded() override {}
};

}  // namespace Simmerak::Tutorial
