/*
 * Drives three festival kitchen lessons and one city map lesson, each as a step counter that
 * events advance. The grill and tropical lessons stage a customer from the record, pause time and
 * open with a message; the candy lesson is that message alone. The grill lesson then moves on
 * through holder clicks, a dish transition and a dish transfer, while the tropical one supplies
 * its devices and highlights to its assembler base. The map lesson listens for a click on the
 * festival button.
 */
#include "game/tutorial/FoodFestivalTutorials.h"

#include "base/reflection/TypeBuilder.h"

namespace Simmerak::Tutorial {

namespace {

/// A customer ordering the record's "dish1" at the head of the queue; false after an abort.
bool StageCustomer(std::optional<DishDefinition> dish, ITutorialKitchen* kitchen) {
  if (!dish || !kitchen) return false;
  // The customer joins the running game directly, so no forced spawn follows, unlike the stacked
  // customers of FirstTutorial.
  kitchen->AddCustomerToGameOnPosition({*dish}, 1);
  return true;
}

}  // namespace

void FoodFestivalCandyTutorial::Describe(Base::TypeBuilder<FoodFestivalCandyTutorial> type) {
  type.Named("Simmerak.Tutorial.FoodFestivalCandyTutorial").Inherits<SpecificTutorialBase>();
}

void FoodFestivalCandyTutorial::OnRestaurantStart() {
  if (HasEnded() || CurrentStep() != 0) return;
  PauseRestaurantTimeIfNeeded();
  Message();
}

void FoodFestivalCandyTutorial::OnTutorialTapAnywhere() {
  if (HasEnded() || CurrentStep() != 0) return;
  AdvanceUnpausedAndHide();
}

// ---- Grill party

void FoodFestivalGrillPartyTutorial::Describe(
    Base::TypeBuilder<FoodFestivalGrillPartyTutorial> type) {
  type.Named("Simmerak.Tutorial.FoodFestivalGrillPartyTutorial").Inherits<SpecificTutorialBase>();
}

std::optional<glm::vec2> FoodFestivalGrillPartyTutorial::FuelSpot() {
  ITutorialKitchen* kitchen = NeedKitchen();
  if (!kitchen) return std::nullopt;
  return Need(kitchen->FuelSpotScreenPoint(), "scene object \"FuelPresentation\"");
}

void FoodFestivalGrillPartyTutorial::OnRestaurantStart() {
  if (HasEnded()) return;
  // Staging comes before the pause and the message, so a missing dish or kitchen leaves time
  // running and shows no message.
  if (!StageCustomer(RecordDish(0, "dish1"), Kitchen())) return;
  PauseRestaurantTimeIfNeeded();
  Message();
}

void FoodFestivalGrillPartyTutorial::OnTutorialTapAnywhere() {
  if (HasEnded() || CurrentStep() != 0) return;
  AdvanceAndHighlight(PepperGenerator, 0, ShowHand::Right, 1.2f, 1);
}

// Clicks count at steps 1, 2, 4 and 6. Steps 3 and 5 fall to the default and ignore them, since
// those wait for OnDishTransition and OnDishTransfer.
void FoodFestivalGrillPartyTutorial::OnDishHolderClicked(Presentation*, const std::string&) {
  if (HasEnded()) return;
  switch (CurrentStep()) {
    case 1: {
      IncreaseCurrentStep();
      PauseRestaurantTimeIfNeeded();
      if (std::optional<glm::vec2> fuel = FuelSpot()) HighlightPoint(*fuel, ShowHand::None, 2, 1);
      break;
    }
    case 2: {
      IncreaseCurrentStep();
      UnpauseRestaurantTime();
      std::optional<glm::vec2> fuel = FuelSpot();
      if (!fuel) return;
      std::optional<glm::vec2> cooker = Spot(PepperCooker, 0);
      // Shown once both spots are known, so the fuel is not pointed out without the cooker it
      // belongs with.
      if (cooker) ShowAt(*fuel, 2, 1, ShowHand::Calculated, true, *cooker, 2, 1);
      break;
    }
    case 4:
      IncreaseCurrentStep();
      UnpauseRestaurantTime();
      // Input stays locked through step 5, where no click is expected; OnDishTransfer releases it.
      // The two calls must stay paired.
      RaiseInputLock();
      break;
    case 6:
      AdvanceUnpausedAndHide();
      break;
    default:
      break;
  }
}

void FoodFestivalGrillPartyTutorial::OnDishTransition(const Gameplay::Restaurants::Dish&) {
  if (HasEnded() || CurrentStep() != 3) return;
  AdvanceAndHighlight(PepperCooker, 0, ShowHand::Right, 2, 1);
}

void FoodFestivalGrillPartyTutorial::OnDishTransfer(const Gameplay::Restaurants::Dish&) {
  // A transfer at another step is ignored, which also keeps the release below from running without
  // the raise made on entering step 5.
  if (HasEnded() || CurrentStep() != 5) return;
  AdvanceAndHighlight(PepperPlates, 0, ShowHand::Right, 1.3f, 1);
  ReleaseInputLock();
}

// ---- Tropical stand

void FoodFestivalTropicalTutorial::Describe(Base::TypeBuilder<FoodFestivalTropicalTutorial> type) {
  type.Named("Simmerak.Tutorial.FoodFestivalTropicalTutorial").Inherits<SpecificTutorialBase>();
}

void FoodFestivalTropicalTutorial::OnRestaurantStart() {
  if (HasEnded()) return;
  if (!StageCustomer(RecordDish(0, "dish1"), Kitchen())) return;
  PauseRestaurantTimeIfNeeded();
  Message();
}

bool FoodFestivalTropicalTutorial::ShowAssemblerWorking() {
  // These values repeat Assembler() in the header, so the highlight keeps its place and size
  // between the two; change them together.
  return Highlight(ShakeGenerator, 0, ShowHand::Left, 1.9f, 0.7f);
}

void FoodFestivalTropicalTutorial::ShowPlates() {
  Highlight(ShakePlates, 0, ShowHand::Left, 1.3f, 1);
}

// ---- The city's festival button

void FoodFestivalUnlockTutorial::Describe(Base::TypeBuilder<FoodFestivalUnlockTutorial> type) {
  type.Named("Simmerak.Tutorial.FoodFestivalUnlockTutorial").Inherits<SpecificTutorialBase>();
}

void FoodFestivalUnlockTutorial::OnCityStart() {
  if (HasEnded()) return;
  // Back on the map at step 1, a message without a hole would leave the button out of reach:
  // the button is pointed at again instead.
  if (CurrentStep() == 1) return PointAtButton();
  Message();
}

void FoodFestivalUnlockTutorial::OnTutorialTapAnywhere() {
  if (HasEnded() || CurrentStep() != 0) return;
  IncreaseCurrentStep();
  PointAtButton();
}

void FoodFestivalUnlockTutorial::PointAtButton() {
  ITutorialScreen* screen = NeedScreen();
  if (!screen) return;
  UiRef button = UiRef::Named(IndicatorButton);
  // Drops the listener of an earlier call. OnCityStart comes here again on each return to the map
  // at step 1, and clicks would otherwise be heard more than once.
  Listeners().Restart();
  // The listener is attached before the highlight is drawn, so a missing button aborts the lesson
  // instead of pointing at nothing.
  if (!screen->ListenToClick(button, Later(&FoodFestivalUnlockTutorial::OnFoodFestivalClick),
                             Listeners()))
    return Abort("scene object \"FFIndicatorButton\" is missing");
  HighlightUi(button, PointKind::Centre, ShowHand::Calculated, 1.2f, 1);
}

void FoodFestivalUnlockTutorial::OnFoodFestivalClick() {
  // A click moves the lesson from step 1 to step 2 once; a repeated one finds another step and
  // does nothing.
  if (CurrentStep() != 1) return;
  Listeners().Restart();
  IncreaseCurrentStep();
  Hide();
}

}  // namespace Simmerak::Tutorial
