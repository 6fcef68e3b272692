#pragma once

#include "game/tutorial/AssemblerTutorialBase.h"
#include "game/tutorial/SpecificTutorialBase.h"

namespace Simmerak::Tutorial {

/// The device chain of the burger truck, taught in its first level: bun, patty, grill, board.
class SecondRestaurantTutorial : public SpecificTutorialBase {
 public:
  static void Describe(Base::TypeBuilder<SecondRestaurantTutorial> type);

  static constexpr const char* Buns = "sf.r2_burger_truck.buns_generator";
  static constexpr const char* Meat = "sf.r2_burger_truck.meat_generator";
  static constexpr const char* Cooker = "sf.r2_burger_truck.burger_cooker";
  static constexpr const char* Plates = "sf.r2_burger_truck.burger_plates";

  void OnRestaurantInitialized() override;
  void OnRestaurantStart() override;
  void OnTutorialTapAnywhere() override;
  void OnDishHolderClicked(Presentation* presentation, const std::string& processorId) override;
  void OnDishTransition(const Gameplay::Restaurants::Dish& dish) override;
  void OnDishTransfer(const Gameplay::Restaurants::Dish& dish) override;
};

/// The device chain of the dim sum kitchen, taught in its first level: egg, sausage, the
/// steamer started by a tap, the plates.
class Hk02DimsumTutorial : public AssemblerTutorialBase {
 public:
  static void Describe(Base::TypeBuilder<Hk02DimsumTutorial> type);

  static constexpr const char* Egg = "hk.r2_dimsum.egg_source";
  static constexpr const char* Sausage = "hk.r2_dimsum.sausage_source";
  static constexpr const char* Cooker = "hk.r2_dimsum.cooker";
  static constexpr const char* Plates = "hk.r2_dimsum.right_plates";

  void OnRestaurantStart() override;

 protected:
  Pointing FirstSource() const override { return {Egg, ShowHand::Calculated, 1.2f, 1}; }
  Pointing SecondSource() const override { return {Sausage, ShowHand::Calculated, 1.2f, 1}; }
  Pointing Assembler() const override { return {Cooker, ShowHand::Calculated, 1.2f, 1}; }
  bool ShowAssemblerWorking() override;
  void ShowPlates() override;
};

/// Introduces a special customer the first time its landmark lets it come: it enters at once
/// and is circled while the cook explains it.
class SpecialCustomerTutorialBase : public SpecificTutorialBase {
 public:
  void OnRestaurantStart() override;
  void OnTutorialTapAnywhere() override;

 protected:
  virtual const char* SpecialCustomerId() const = 0;
};

class SpecialCustomer1Tutorial : public SpecialCustomerTutorialBase {
 public:
  static void Describe(Base::TypeBuilder<SpecialCustomer1Tutorial> type);

 protected:
  const char* SpecialCustomerId() const override { return "leprechaun"; }
};

class SpecialCustomer2Tutorial : public SpecialCustomerTutorialBase {
 public:
  static void Describe(Base::TypeBuilder<SpecialCustomer2Tutorial> type);

 protected:
  const char* SpecialCustomerId() const override { return "dragon"; }
};

class SpecialCustomer3Tutorial : public SpecialCustomerTutorialBase {
 public:
  static void Describe(Base::TypeBuilder<SpecialCustomer3Tutorial> type);

 protected:
  const char* SpecialCustomerId() const override { return "geisha"; }
};

class SpecialCustomer4Tutorial : public SpecialCustomerTutorialBase {
 public:
  static void Describe(Base::TypeBuilder<SpecialCustomer4Tutorial> type);

 protected:
  const char* SpecialCustomerId() const override { return "surfer"; }
};

/// Three staged dishes served one after another into a combo, then the combo meter.
class ComboTutorial : public SpecificTutorialBase {
 public:
  static void Describe(Base::TypeBuilder<ComboTutorial> type);

  static constexpr const char* Restaurant = "sf.r1_pancakes_cafe";
  static constexpr const char* Plates = "sf.r1_pancakes_cafe.plates";
  static constexpr const char* CoffeeMachine = "sf.r1_pancakes_cafe.coffee_machine";

  void OnRestaurantInitialized() override;
  void OnRestaurantStart() override;
  void OnTutorialTapAnywhere() override;
  void OnDishHolderClicked(Presentation* presentation, const std::string& processorId) override;

 private:
  /// The lesson is staged with the café's own devices; elsewhere it has nothing to show.
  bool InItsRestaurant();
  /// Points at what the current step explains. A staged dish the player served before the
  /// lesson pointed at it is passed over: the lesson goes on to the next one still waiting, or
  /// to the combo meter, rather than wait on an empty holder for a tap that cannot come.
  void ShowStep();
  /// Whether the holder the step from 2 to 4 points at still holds its staged dish.
  bool StepDishWaits(int step);

  /// The combo meter's pieces that its ring takes in whole, as the HUD names them.
  static constexpr const char* MeterFlame = "LevelHud/TopBar/Combo/Flame";
  static constexpr const char* MeterCells = "LevelHud/TopBar/Combo/Cells";
  /// The goal's star and count beside the meter, which its ring keeps off.
  static constexpr const char* GoalStar = "LevelHud/TopBar/Progress/Star";
  static constexpr const char* GoalCount = "LevelHud/TopBar/Progress/Value";
  /// The ring about the meter's point where its pieces cannot be measured.
  static constexpr float MeterRingSize = 1.1f;
  static constexpr float MeterRingRatio = 4;
  /// The least ring round the meter's flame and cells, off the goal's star and count.
  std::optional<RingFit> RingRoundMeter();
};

/// The combo message of the festival kitchens.
class ComboFFTutorial : public SpecificTutorialBase {
 public:
  static void Describe(Base::TypeBuilder<ComboFFTutorial> type);
  void OnRestaurantStart() override;
  void OnTutorialTapAnywhere() override;
};

/// Points at the blueberry topping and the customer whose order needs it.
class DishAdditionTutorial : public SpecificTutorialBase {
 public:
  static void Describe(Base::TypeBuilder<DishAdditionTutorial> type);

  static constexpr const char* ToppingGenerator = "sf.r1_pancakes_cafe.topping_blueberry_generator";

  void OnRestaurantStart() override;
  void OnTutorialTapAnywhere() override;
  void OnDishProcessorClicked(Presentation* presentation, const std::string& processorId) override;
};

}  // namespace Simmerak::Tutorial
