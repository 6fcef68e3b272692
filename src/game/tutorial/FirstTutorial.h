#pragma once

#include "game/tutorial/SpecificTutorialBase.h"

namespace Simmerak::Tutorial {

/// The kitchen lesson of the very first level: two staged customers, and the player led tap by
/// tap from the donut through the cooker, the icing and the plates to the coffee machine.
class FirstTutorial : public SpecificTutorialBase {
 public:
  static void Describe(Base::TypeBuilder<FirstTutorial> type);

  static constexpr const char* DonutGenerator = "sf.r1_pancakes_cafe.donut_generator";
  static constexpr const char* Cooker = "sf.r1_pancakes_cafe.cooker";
  static constexpr const char* IcingChocolateGenerator =
      "sf.r1_pancakes_cafe.icing_chocolate_generator";
  static constexpr const char* Plates = "sf.r1_pancakes_cafe.plates";
  static constexpr const char* CoffeeMachine = "sf.r1_pancakes_cafe.coffee_machine";

  void OnRestaurantInitialized() override;
  void OnRestaurantStart() override;
  void OnTutorialTapAnywhere() override;
  void OnDishProcessorClicked(Presentation* presentation, const std::string& processorId) override;
  void OnDishHolderClicked(Presentation* presentation, const std::string& processorId) override;
  void OnDishTransition(const Gameplay::Restaurants::Dish& dish) override;
  void OnOrderFailed(Gameplay::Restaurants::Customer& customer) override;

 private:
  /// The serving steps ring the guest who wants the dish; one who has walked out is not rung,
  /// nor whoever takes her place, so the ring goes to the next guest who wants it, or away.
  void RingServingStep();
};

}  // namespace Simmerak::Tutorial
