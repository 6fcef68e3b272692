/*
 * Runs a seven-step kitchen lesson, steps 0 to 6, in which each kitchen event is acted on at its
 * own step and ignored at others. Two recorded dishes become two customers before the restaurant
 * starts, and a tap on the opening message begins the tour. From then on, clicks on holders and
 * processors and one dish transition advance the step, move the highlight and switch restaurant
 * time between paused and running.
 */
#include "game/tutorial/FirstTutorial.h"

#include "base/reflection/TypeBuilder.h"

namespace Simmerak::Tutorial {

void FirstTutorial::Describe(Base::TypeBuilder<FirstTutorial> type) {
  type.Named("Simmerak.Tutorial.FirstTutorial").Inherits<SpecificTutorialBase>();
}

void FirstTutorial::OnRestaurantInitialized() {
  if (HasEnded()) return;
  std::optional<DishDefinition> dish1 = RecordDish(0, "dish1");
  if (!dish1) return;
  // Both dishes are read before a customer is added, so a record lacking "dish2" does not leave a
  // lone "dish1" customer on the stack.
  std::optional<DishDefinition> dish2 = RecordDish(0, "dish2");
  if (!dish2) return;
  ITutorialKitchen* kitchen = Kitchen();
  kitchen->AddCustomerToStack({*dish1});
  kitchen->AddCustomerToStack({*dish2});
}

void FirstTutorial::OnRestaurantStart() {
  if (HasEnded()) return;
  ITutorialKitchen* kitchen = Kitchen();
  if (!kitchen) return Abort("no level is running");
  // One spawn for each of the two customers stacked in OnRestaurantInitialized.
  kitchen->ForceCustomerSpawn();
  kitchen->ForceCustomerSpawn();
  PauseRestaurantTimeIfNeeded();
  Message();
}

void FirstTutorial::OnTutorialTapAnywhere() {
  if (HasEnded() || CurrentStep() != 0) return;
  IncreaseCurrentStep();
  Highlight(DonutGenerator, 0, ShowHand::Calculated, 1.2f, 1);
}

void FirstTutorial::OnDishHolderClicked(Presentation*, const std::string&) {
  if (HasEnded()) return;
  switch (CurrentStep()) {
    case 1:
      IncreaseCurrentStep();
      UnpauseRestaurantTime();
      // The lock is raised just when the highlight was shown. Its release is in OnDishTransition,
      // which returns early once the lesson has ended, so a lock raised after a failure would
      // stay.
      if (Highlight(Cooker, 0, ShowHand::None, 2, 1)) RaiseInputLock();
      break;
    case 3:
      IncreaseCurrentStep();
      UnpauseRestaurantTime();
      Highlight(IcingChocolateGenerator, 0, ShowHand::Left, 1.2f, 1);
      break;
    case 5: {
      IncreaseCurrentStep();
      UnpauseRestaurantTime();
      if (std::optional<DishDefinition> dish2 = RecordDish(0, "dish2"))
        HighlightWithCustomer(CoffeeMachine, 0, ShowHand::Calculated, 1.2f, 1, *dish2);
      break;
    }
    case 6:
      AdvanceUnpausedAndHide();
      break;
    default:
      break;
  }
}

void FirstTutorial::OnDishTransition(const Gameplay::Restaurants::Dish&) {
  if (HasEnded() || CurrentStep() != 2) return;
  AdvanceAndHighlight(Cooker, 0, ShowHand::Right, 2, 1);
  ReleaseInputLock();
}

void FirstTutorial::OnOrderFailed(Gameplay::Restaurants::Customer&) {
  if (HasEnded()) return;
  if (CurrentStep() == 5 || CurrentStep() == 6) RingServingStep();
}

void FirstTutorial::RingServingStep() {
  const bool plates = CurrentStep() == 5;
  std::optional<DishDefinition> dish = RecordDish(0, plates ? "dish1" : "dish2");
  if (!dish) return;
  const char* device = plates ? Plates : CoffeeMachine;
  const ShowHand hand = plates ? ShowHand::Right : ShowHand::Calculated;
  const float size = plates ? 1.3f : 1.2f;
  ITutorialKitchen* kitchen = Kitchen();
  // Without an initialized customer who wants the dish, the device alone is highlighted. The step
  // is unchanged, so the same holder click still moves the lesson on.
  if (kitchen && kitchen->ScreenPointOfCustomerWanting(*dish, true))
    HighlightWithCustomer(device, 0, hand, size, 1, *dish);
  else
    Highlight(device, 0, hand, size, 1);
}

void FirstTutorial::OnDishProcessorClicked(Presentation*, const std::string&) {
  if (HasEnded() || CurrentStep() != 4) return;
  IncreaseCurrentStep();
  PauseRestaurantTimeIfNeeded();
  if (std::optional<DishDefinition> dish1 = RecordDish(0, "dish1"))
    HighlightWithCustomer(Plates, 0, ShowHand::Right, 1.3f, 1, *dish1);
}

}  // namespace Simmerak::Tutorial
