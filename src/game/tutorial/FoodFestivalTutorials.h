#pragma once

#include "game/tutorial/AssemblerTutorialBase.h"
#include "game/tutorial/SpecificTutorialBase.h"

namespace Simmerak::Tutorial {

/// The festival kitchens' lessons and the city's festival button.

/// One message in the candy festival's kitchen.
class FoodFestivalCandyTutorial : public SpecificTutorialBase {
 public:
  static void Describe(Base::TypeBuilder<FoodFestivalCandyTutorial> type);
  void OnRestaurantStart() override;
  void OnTutorialTapAnywhere() override;
};

/// The grill party: pepper, fuel, grill, plates.
class FoodFestivalGrillPartyTutorial : public SpecificTutorialBase {
 public:
  static void Describe(Base::TypeBuilder<FoodFestivalGrillPartyTutorial> type);

  static constexpr const char* PepperGenerator = "ff.grill_party.pepper_generator";
  static constexpr const char* PepperCooker = "ff.grill_party.pepper_cooker";
  static constexpr const char* PepperPlates = "ff.grill_party.pepper_plates";

  void OnRestaurantStart() override;
  void OnTutorialTapAnywhere() override;
  void OnDishHolderClicked(Presentation* presentation, const std::string& processorId) override;
  void OnDishTransition(const Gameplay::Restaurants::Dish& dish) override;
  void OnDishTransfer(const Gameplay::Restaurants::Dish& dish) override;

 private:
  std::optional<glm::vec2> FuelSpot();
};

/// The tropical stand: two sweets, the shake machine, the plates.
class FoodFestivalTropicalTutorial : public AssemblerTutorialBase {
 public:
  static void Describe(Base::TypeBuilder<FoodFestivalTropicalTutorial> type);

  static constexpr const char* BrownSweets = "ff.tropical_stand.brown_sweets_source";
  static constexpr const char* WhiteSweets = "ff.tropical_stand.white_sweets_source";
  static constexpr const char* ShakeGenerator = "ff.tropical_stand.shake_generator";
  static constexpr const char* ShakePlates = "ff.tropical_stand.shake_plates";

  void OnRestaurantStart() override;

 protected:
  Pointing FirstSource() const override { return {BrownSweets, ShowHand::Left, 1.2f, 1}; }
  Pointing SecondSource() const override { return {WhiteSweets, ShowHand::Calculated, 1.2f, 1}; }
  Pointing Assembler() const override { return {ShakeGenerator, ShowHand::Left, 1.9f, 0.7f}; }
  bool ShowAssemblerWorking() override;
  void ShowPlates() override;
};

/// On the city map once a festival opens: a message, then the festival button.
class FoodFestivalUnlockTutorial : public SpecificTutorialBase {
 public:
  static void Describe(Base::TypeBuilder<FoodFestivalUnlockTutorial> type);

  static constexpr const char* IndicatorButton = "FFIndicatorButton";

  void OnCityStart() override;
  void OnTutorialTapAnywhere() override;
  void OnFoodFestivalClick();

 private:
  void PointAtButton();
};

}  // namespace Simmerak::Tutorial
