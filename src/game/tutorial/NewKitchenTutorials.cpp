/*
 * Stages lessons inside a running kitchen: a typical one loads dishes from its record, puts a
 * customer or dishes in place, stops restaurant time and rings what the player should look at.
 * Taps, device clicks and dish events then move CurrentStep, which decides what the next event
 * does. Staging comes before pointing, since the rings are placed from the screen points of
 * customers and devices already there. SecondRestaurantTutorial also locks input while it waits
 * for a dish event, and ComboTutorial passes over steps the player has already done.
 */
#include "game/tutorial/NewKitchenTutorials.h"

#include <glm/common.hpp>

#include "base/reflection/TypeBuilder.h"
#include "game/tutorial/TutorialScreen.h"

namespace Simmerak::Tutorial {

// ---- The burger truck

void SecondRestaurantTutorial::Describe(Base::TypeBuilder<SecondRestaurantTutorial> type) {
  type.Named("Simmerak.Tutorial.SecondRestaurantTutorial").Inherits<SpecificTutorialBase>();
}

// The customer is only stacked here; OnRestaurantStart brings it in with ForceCustomerSpawn.
// Kitchen() is used without a null check and relies on RecordDish having succeeded.
void SecondRestaurantTutorial::OnRestaurantInitialized() {
  if (HasEnded()) return;
  if (std::optional<DishDefinition> dish1 = RecordDish(0, "dish1"))
    Kitchen()->AddCustomerToStack({*dish1});
}

void SecondRestaurantTutorial::OnRestaurantStart() {
  if (HasEnded()) return;
  ITutorialKitchen* kitchen = NeedKitchen();
  if (!kitchen) return;
  kitchen->ForceCustomerSpawn();
  PauseRestaurantTimeIfNeeded();
  Message();
}

void SecondRestaurantTutorial::OnTutorialTapAnywhere() {
  if (HasEnded() || CurrentStep() != 0) return;
  AdvanceAndHighlight(Buns, 0, ShowHand::Calculated, 1.2f, 1);
}

// The chain runs: a tap to step 1 rings the buns, a click to 2 the meat, a click to 3 the cooker,
// OnDishTransition to 4 the cooker again, OnDishTransfer to 5 the plates, and the last click ends
// it. A click at step 3 does nothing.
void SecondRestaurantTutorial::OnDishHolderClicked(Presentation*, const std::string&) {
  if (HasEnded()) return;
  switch (CurrentStep()) {
    case 1:
      AdvanceAndHighlight(Meat, 0, ShowHand::Calculated, 1.1f, 0.8f);
      break;
    case 2:
      IncreaseCurrentStep();
      UnpauseRestaurantTime();
      // Input is locked only if the highlight came up; OnDishTransition releases it.
      if (Highlight(Cooker, 0, ShowHand::None, 2, 1)) RaiseInputLock();
      break;
    case 4:
      // This click leaves the step at 4: OnDishTransfer moves it on when the dish is passed over,
      // and releases the lock raised here.
      UnpauseRestaurantTime();
      RaiseInputLock();
      break;
    case 5:
      AdvanceUnpausedAndHide();
      break;
    default:
      break;
  }
}

void SecondRestaurantTutorial::OnDishTransition(const Gameplay::Restaurants::Dish&) {
  if (HasEnded() || CurrentStep() != 3) return;
  AdvanceAndHighlight(Cooker, 0, ShowHand::Right, 2, 1);
  ReleaseInputLock();
}

void SecondRestaurantTutorial::OnDishTransfer(const Gameplay::Restaurants::Dish&) {
  if (HasEnded() || CurrentStep() != 4) return;
  IncreaseCurrentStep();
  PauseRestaurantTimeIfNeeded();
  if (std::optional<DishDefinition> dish1 = RecordDish(0, "dish1"))
    HighlightWithCustomer(Plates, 0, ShowHand::None, 1.2f, 1, *dish1, 2.6f);
  // Stands outside the branch above, so the lock raised at step 4 is released even when the dish
  // record is missing.
  ReleaseInputLock();
}

// ---- The dim sum kitchen

void Hk02DimsumTutorial::Describe(Base::TypeBuilder<Hk02DimsumTutorial> type) {
  type.Named("Simmerak.Tutorial.Hk02DimsumTutorial").Inherits<SpecificTutorialBase>();
}

void Hk02DimsumTutorial::OnRestaurantStart() {
  if (HasEnded()) return;
  std::optional<DishDefinition> dish1 = RecordDish(0, "dish1");
  if (!dish1) return;
  ITutorialKitchen* kitchen = Kitchen();
  kitchen->AddCustomerToGameOnPosition({*dish1}, 1);
  PauseRestaurantTimeIfNeeded();
  if (std::optional<glm::vec2> customer =
          Need(kitchen->ScreenPointOfCustomerWanting(*dish1, false), "the staged customer"))
    PointOutPoint(*customer, 3.2f, 0.8f);
}

bool Hk02DimsumTutorial::ShowAssemblerWorking() {
  // The whole screen blocks while the dish cooks.
  std::optional<glm::vec2> cooker = Spot(Cooker, 0);
  // False means that the cooker's spot was not found or the ring did not come up.
  return cooker && PointOutPoint(*cooker, 1.2f, 1);
}

void Hk02DimsumTutorial::ShowPlates() {
  if (std::optional<DishDefinition> dish1 = RecordDish(0, "dish1"))
    HighlightWithCustomer(Plates, 0, ShowHand::None, 1.2f, 1, *dish1, 2.6f);
}

// ---- Special customers

void SpecialCustomerTutorialBase::OnRestaurantStart() {
  if (HasEnded()) return;
  ITutorialKitchen* kitchen = NeedKitchen();
  if (!kitchen) return;
  // The call both places the customer and returns the point to ring, so no lookup by order is
  // needed. The step stays at 0, where the closing tap is awaited.
  std::optional<glm::vec2> customer =
      kitchen->AddSpecialCustomerToGameOnPosition(SpecialCustomerId(), 1);
  PauseRestaurantTimeIfNeeded();
  if (Need(customer, std::string("special customer ") + SpecialCustomerId()))
    PointOutPoint(*customer, 3.2f, 0.8f);
}

void SpecialCustomerTutorialBase::OnTutorialTapAnywhere() {
  if (HasEnded() || CurrentStep() != 0) return;
  AdvanceUnpausedAndHide();
}

void SpecialCustomer1Tutorial::Describe(Base::TypeBuilder<SpecialCustomer1Tutorial> type) {
  type.Named("Simmerak.Tutorial.SpecialCustomer1Tutorial").Inherits<SpecificTutorialBase>();
}
void SpecialCustomer2Tutorial::Describe(Base::TypeBuilder<SpecialCustomer2Tutorial> type) {
  type.Named("Simmerak.Tutorial.SpecialCustomer2Tutorial").Inherits<SpecificTutorialBase>();
}
void SpecialCustomer3Tutorial::Describe(Base::TypeBuilder<SpecialCustomer3Tutorial> type) {
  type.Named("Simmerak.Tutorial.SpecialCustomer3Tutorial").Inherits<SpecificTutorialBase>();
}
void SpecialCustomer4Tutorial::Describe(Base::TypeBuilder<SpecialCustomer4Tutorial> type) {
  type.Named("Simmerak.Tutorial.SpecialCustomer4Tutorial").Inherits<SpecificTutorialBase>();
}

// ---- Combo

void ComboTutorial::Describe(Base::TypeBuilder<ComboTutorial> type) {
  type.Named("Simmerak.Tutorial.ComboTutorial").Inherits<SpecificTutorialBase>();
}

bool ComboTutorial::InItsRestaurant() {
  ITutorialKitchen* kitchen = NeedKitchen();
  if (!kitchen) return false;
  if (kitchen->RestaurantId() == Restaurant) return true;
  // The first level after the first lesson may be in another kitchen only through a changed
  // configuration; the lesson would point at devices that are not there.
  Abort("its devices belong to " + std::string(Restaurant) + ", not to " + kitchen->RestaurantId());
  return false;
}

void ComboTutorial::OnRestaurantInitialized() {
  if (HasEnded() || CurrentStep() != 0 || !InItsRestaurant()) return;
  std::optional<DishDefinition> dishes[3];
  const char* keys[3] = {"dish1", "dish2", "dish3"};
  // All three dishes are loaded before the first is spawned, so a missing record leaves no
  // half-laid set on the devices.
  for (int i = 0; i < 3; ++i)
    if (!(dishes[i] = RecordDish(0, keys[i]))) return;
  ITutorialKitchen* kitchen = Kitchen();
  std::vector<std::string> active = kitchen->ActiveProcessorIds();
  std::string plates = DishProcessorIDFromActive(active, Plates);
  std::string coffee = DishProcessorIDFromActive(active, CoffeeMachine);
  if (plates.empty() || coffee.empty())
    return Abort("the café's plates or coffee machine is missing");
  // The holders must agree with StepDishWaits and ShowStep: step 2 is slot 1 of the plates, step 3
  // their slot 0, step 4 slot 0 of the coffee machine. Changing one place alone would ring the
  // wrong holder.
  kitchen->SpawnSpecificDish(plates, 1, *dishes[0]);
  kitchen->SpawnSpecificDish(plates, 0, *dishes[1]);
  kitchen->SpawnSpecificDish(coffee, 0, *dishes[2]);
}

void ComboTutorial::OnRestaurantStart() {
  if (HasEnded() || !InItsRestaurant()) return;
  std::vector<DishDefinition> order;
  for (const char* key : {"dish1", "dish2", "dish3"}) {
    std::optional<DishDefinition> dish = RecordDish(0, key);
    if (!dish) return;
    order.push_back(*dish);
  }
  Kitchen()->AddCustomerToGameOnPosition(order, 1);
  IncreaseCurrentStep();
  PauseRestaurantTimeIfNeeded();
  Message();
}

void ComboTutorial::OnTutorialTapAnywhere() {
  if (HasEnded()) return;
  if (CurrentStep() == 1) {
    IncreaseCurrentStep();
    ShowStep();
  } else if (CurrentStep() == 5) {
    IncreaseCurrentStep();
    Hide();
    UnpauseRestaurantTime();
  }
}

void ComboTutorial::OnDishHolderClicked(Presentation*, const std::string&) {
  if (HasEnded()) return;
  // Clicks count only while a dish is pointed at, steps 2 to 4; the message at 1 and the meter at
  // 5 are left by a tap anywhere.
  if (CurrentStep() < 2 || CurrentStep() > 4) return;
  IncreaseCurrentStep();
  ShowStep();
}

bool ComboTutorial::StepDishWaits(int step) {
  ITutorialKitchen* kitchen = Kitchen();
  // Without a kitchen the dish counts as waiting, so the loop in ShowStep stops instead of running
  // through to the meter.
  if (!kitchen) return true;
  const std::vector<std::string> active = kitchen->ActiveProcessorIds();
  const char* device = step == 4 ? CoffeeMachine : Plates;
  const int slot = step == 2 ? 1 : 0;
  const std::string id = DishProcessorIDFromActive(active, device);
  // A device that cannot be found is left to the highlight, which reports it.
  return id.empty() || kitchen->SpotHoldsDish(id, slot);
}

void ComboTutorial::ShowStep() {
  // Say the player has served slot 0 of the plates early. The click at step 2 makes it 3, this
  // loop finds that slot empty and goes to 4, and the coffee machine is ringed if its dish still
  // waits. The loop cannot pass 5.
  while (CurrentStep() >= 2 && CurrentStep() <= 4 && !StepDishWaits(CurrentStep()))
    IncreaseCurrentStep();
  switch (CurrentStep()) {
    case 2:
      Highlight(Plates, 1, ShowHand::Right, 1.2f, 1);
      break;
    case 3:
      Highlight(Plates, 0, ShowHand::Right, 1.2f, 1);
      break;
    case 4:
      Highlight(CoffeeMachine, 0, ShowHand::Calculated, 1, 1);
      break;
    case 5: {
      // Round the whole meter, its flame and every cell: the darkening outside the ring would
      // dim the very cells the step explains, and its line would cross the flame.
      if (const std::optional<RingFit> ring = RingRoundMeter()) {
        ShowAt({0, 0}, 0, 1, ShowHand::Right, true, ring->centre, ring->size, ring->ratio);
      } else if (std::optional<glm::vec2> meter =
                     UiPoint({UiObject::KitchenComboMeter, "", 0}, PointKind::Position)) {
        ShowAt({0, 0}, 0, 1, ShowHand::Right, true, *meter, MeterRingSize, MeterRingRatio);
      }
      break;
    }
    default:
      break;
  }
}

std::optional<SpecificTutorialBase::RingFit> ComboTutorial::RingRoundMeter() {
  ITutorialScreen* screen = Screen();
  if (!screen) return std::nullopt;
  const auto flame = screen->ScreenBox(UiRef::Named(MeterFlame));
  const auto cells = screen->ScreenBox(UiRef::Named(MeterCells));
  // Both meter pieces are needed; otherwise ShowStep falls back to the fixed ring size. A missing
  // goal piece merely leaves one thing less to avoid.
  if (!flame || !cells) return std::nullopt;
  // The goal's star and count stand beside the meter, nearest at 4:3: the ring keeps off them.
  std::vector<ScreenBox> goal;
  for (const char* name : {GoalStar, GoalCount})
    if (const auto box = screen->ScreenBox(UiRef::Named(name))) goal.push_back(*box);
  const ScreenBox pieces[] = {*flame, *cells};
  return RingRoundTopBarBox(pieces, goal);
}

void ComboFFTutorial::Describe(Base::TypeBuilder<ComboFFTutorial> type) {
  type.Named("Simmerak.Tutorial.ComboFFTutorial").Inherits<SpecificTutorialBase>();
}

void ComboFFTutorial::OnRestaurantStart() {
  if (HasEnded() || CurrentStep() != 0) return;
  PauseRestaurantTimeIfNeeded();
  Message();
}

void ComboFFTutorial::OnTutorialTapAnywhere() {
  if (HasEnded()) return;
  // A tap counts whatever the step, as there is a single message; HasEnded stops further taps once
  // the lesson is over.
  IncreaseCurrentStep();
  Hide();
  UnpauseRestaurantTime();
}

// ---- Dish addition

void DishAdditionTutorial::Describe(Base::TypeBuilder<DishAdditionTutorial> type) {
  type.Named("Simmerak.Tutorial.DishAdditionTutorial").Inherits<SpecificTutorialBase>();
}

void DishAdditionTutorial::OnRestaurantStart() {
  if (HasEnded()) return;
  std::optional<DishDefinition> dish1 = RecordDish(0, "dish1");
  if (!dish1) return;
  ITutorialKitchen* kitchen = Kitchen();
  kitchen->AddCustomerToGameOnPosition({*dish1}, 1);
  PauseRestaurantTimeIfNeeded();
  std::string generator;
  // The id is matched by substring, so one that carries more text around ToppingGenerator still
  // fits; the first match wins.
  for (const std::string& id : kitchen->DishProcessorIds())
    if (id.find(ToppingGenerator) != std::string::npos) {
      generator = id;
      break;
    }
  if (generator.empty()) {
    // Nothing to teach here; the pause just asked for must not outlive the lesson.
    UnpauseRestaurantTime();
    EndEarly();
    return;
  }
  std::optional<glm::vec2> spot =
      Need(kitchen->SpotScreenPoint(generator, 0), "the view of " + generator);
  if (!spot) return;
  glm::vec2 customer{0, 0};
  if (std::optional<glm::vec2> at = kitchen->ScreenPointOfCustomerWanting(*dish1, false))
    customer = *at;
  // Shows two rings without a hand: size 1.2 round the topping's generator, and size 3.2 at ratio
  // 0.8 for the customer who wants dish1.
  ShowAt(*spot, 1.2f, 1, ShowHand::None, true, customer, 3.2f, 0.8f);
}

void DishAdditionTutorial::OnTutorialTapAnywhere() {
  if (HasEnded() || CurrentStep() != 0) return;
  AdvanceUnpausedAndHide();
}

void DishAdditionTutorial::OnDishProcessorClicked(Presentation*, const std::string&) {
  // A tap on a device counts like a tap anywhere. Should one touch raise both events, the second
  // finds the step past 0 and does nothing.
  OnTutorialTapAnywhere();
}

}  // namespace Simmerak::Tutorial
