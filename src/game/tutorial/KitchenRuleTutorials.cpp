/*
 * Runs short lessons on kitchen rules, driven by events: a level or city start, a burnt or trashed
 * dish, a failed order, a tap. The inherited CurrentStep tells a handler whether an event belongs
 * to it, so a late or repeated one can be ignored. A lesson usually stops restaurant time, rings a
 * spot on the screen, and clears it on the closing tap. RuleMessageTutorial holds this flow for
 * lessons with a single message; its subclasses supply the target and replace only what differs.
 */
#include "game/tutorial/KitchenRuleTutorials.h"

#include "base/reflection/TypeBuilder.h"

namespace Simmerak::Tutorial {

namespace {

// Fail conditions as the level's top bar numbers its icons.
constexpr int FoodBurned = 1;
constexpr int FoodTrashed = 2;
// The value goes into the UiRef beside KitchenFailIcon. The numbers skip 3, so a running index
// cannot replace them.
constexpr int CustomerNotServed = 4;

}  // namespace

void BurnedFoodTutorial::Describe(Base::TypeBuilder<BurnedFoodTutorial> type) {
  type.Named("Simmerak.Tutorial.BurnedFoodTutorial").Inherits<SpecificTutorialBase>();
}

void BurnedFoodTutorial::OnDishBurned(Gameplay::Restaurants::IDishProcessor& processor, int index) {
  // Only one burnt dish is taught: once it is pointed at the step is 1, so a second dish burning
  // meanwhile does not move the ring.
  if (HasEnded() || CurrentStep() != 0) return;
  ITutorialKitchen* kitchen = NeedKitchen();
  if (!kitchen) return;
  std::optional<glm::vec2> spot =
      Need(kitchen->SpotScreenPoint(kitchen->ProcessorId(processor), index), "the burnt dish");
  // The highlight has to be up before time is stopped and the step moves. When the spot or the
  // highlight fails, this handler adds no pause and does not advance.
  if (!spot || !HighlightPoint(*spot, ShowHand::Right, 1, 1)) return;
  PauseRestaurantTimeIfNeeded();
  IncreaseCurrentStep();
}

void BurnedFoodTutorial::OnDishHolderTrashedClicked(Presentation*, const std::string&) {
  if (HasEnded() || CurrentStep() != 1) return;
  AdvanceUnpausedAndHide();
}

// The step stays at 0 while the message is up, which is the state OnTutorialTapAnywhere waits for.
// Subclasses shape the ring through the virtual getters.
void RuleMessageTutorial::OnRestaurantStart() {
  if (HasEnded()) return;
  if (Pauses()) PauseRestaurantTimeIfNeeded();
  PointOutUi(Target(), PointKind::Position, Size(), Ratio());
}

void RuleMessageTutorial::OnTutorialTapAnywhere() {
  if (HasEnded() || CurrentStep() != 0) return;
  AdvanceUnpausedAndHide();
}

void DontBurnTutorial::Describe(Base::TypeBuilder<DontBurnTutorial> type) {
  type.Named("Simmerak.Tutorial.DontBurnTutorial").Inherits<SpecificTutorialBase>();
}

// Replaces the inherited tap handler because Pauses is false here: no pause was taken at the
// start, so the tap hides the message and leaves restaurant time alone.
void DontBurnTutorial::OnTutorialTapAnywhere() {
  if (HasEnded() || CurrentStep() != 0) return;
  Hide();
  IncreaseCurrentStep();
}

UiRef DontBurnTutorial::Target() const { return {UiObject::KitchenFailIcon, "", FoodBurned}; }

void DontTrashTutorial::Describe(Base::TypeBuilder<DontTrashTutorial> type) {
  type.Named("Simmerak.Tutorial.DontTrashTutorial").Inherits<SpecificTutorialBase>();
}

UiRef DontTrashTutorial::Target() const { return {UiObject::KitchenFailIcon, "", FoodTrashed}; }

void NoLosingCustomersTutorial::Describe(Base::TypeBuilder<NoLosingCustomersTutorial> type) {
  type.Named("Simmerak.Tutorial.NoLosingCustomersTutorial").Inherits<SpecificTutorialBase>();
}

UiRef NoLosingCustomersTutorial::Target() const {
  return {UiObject::KitchenFailIcon, "", CustomerNotServed};
}

void TimerTutorial::Describe(Base::TypeBuilder<TimerTutorial> type) {
  type.Named("Simmerak.Tutorial.TimerTutorial").Inherits<SpecificTutorialBase>();
}

// Stops time without asking Pauses, then prefers a ring measured round the digits. The closing tap
// is still the inherited one, which needs the step left at 0.
void TimerTutorial::OnRestaurantStart() {
  if (HasEnded()) return;
  PauseRestaurantTimeIfNeeded();
  // Round the digits, the time the step speaks of, whole and closely, flattened along the
  // screen's top rather than running off it: the clock beside them stands out at the screen's
  // edge, where no ring can take it in whole, and the goal stands near at 4:3; the ring's line
  // passes both by.
  const UiRef digits[] = {{UiObject::KitchenTimerDigits, "", 0}};
  const UiRef besides[] = {UiRef::Named("LevelHud/TopBar/Restriction/Clock"),
                           UiRef::Named("LevelHud/TopBar/Progress/Value"),
                           UiRef::Named("LevelHud/TopBar/Progress/Star")};
  if (const std::optional<RingFit> ring = RingRoundHud(digits, besides)) {
    PointOutFitted(*ring);
    return;
  }
  // Reached only when no ring could be fitted; Size and Ratio, 0.94 and 3.4 here, then shape the
  // ring.
  if (const std::optional<glm::vec2> point = UiPoint(Target(), PointKind::Position))
    PointOutPoint(*point, Size(), Ratio());
}

void LikeMechanicTutorial::Describe(Base::TypeBuilder<LikeMechanicTutorial> type) {
  type.Named("Simmerak.Tutorial.LikeMechanicTutorial").Inherits<SpecificTutorialBase>();
}

void LikeMechanicTutorial::OnRestaurantStart() {
  if (HasEnded()) return;
  ITutorialKitchen* kitchen = NeedKitchen();
  if (!kitchen) return;
  kitchen->AddCustomerToGameOnPosition({}, 1);
  PauseRestaurantTimeIfNeeded();
  PointOutUi({UiObject::KitchenTopBarBottom, "", 0}, PointKind::Position, 0.6f, 5.5f);
}

void LikeMechanicTutorial::OnTutorialTapAnywhere() {
  if (HasEnded()) return;
  if (CurrentStep() == 0) {
    // The step moves before the mark is looked up, so even without a mark the step is already the
    // one whose tap closes the lesson.
    IncreaseCurrentStep();
    PauseRestaurantTimeIfNeeded();
    ITutorialKitchen* kitchen = NeedKitchen();
    if (!kitchen) return;
    if (std::optional<glm::vec2> like =
            Need(kitchen->FirstCustomerLikePoint(), "the first customer's like mark"))
      PointOutPoint(*like, 1.5f, 0.6f);
  } else if (CurrentStep() == 1) {
    AdvanceUnpausedAndHide();
  }
}

void LifeLosingTutorial::Describe(Base::TypeBuilder<LifeLosingTutorial> type) {
  type.Named("Simmerak.Tutorial.LifeLosingTutorial").Inherits<SpecificTutorialBase>();
}

void LifeLosingTutorial::OnCityStart() {
  if (HasEnded()) return;
  // Round the heart and the count of lives left, which the step speaks of, flattened along the
  // screen's top and side: the counters stand close in a row, so the ring's line passes over the
  // lives' own plus and keeps off the coins beside it.
  const UiRef lives[] = {{UiObject::CityLivesLabel, "", 0},
                         UiRef::Named("UICityHUD/TopBar/Lives/Icon")};
  if (const std::optional<RingFit> ring = RingRoundHud(lives, CityHudNeighbours()))
    PointOutFitted(*ring);
  else
    PointOutUi({UiObject::CityLivesLabel, "", 0}, PointKind::Position, 1.2f, 1);
}

void LifeLosingTutorial::OnTutorialTapAnywhere() {
  if (HasEnded()) return;
  if (CurrentStep() == 0) {
    IncreaseCurrentStep();
    PointOutUi({UiObject::CityRefillLabel, "", 0}, PointKind::Position, 0.35f, 2.2f);
  } else if (CurrentStep() == 1) {
    // The second tap takes the step to 2, which matches neither branch. There is no pause to undo,
    // as this lesson took none.
    IncreaseCurrentStep();
    Hide();
  }
}

void PauseTutorial::Describe(Base::TypeBuilder<PauseTutorial> type) {
  type.Named("Simmerak.Tutorial.PauseTutorial").Inherits<SpecificTutorialBase>();
}

void PauseTutorial::OnRestaurantStart() {
  if (HasEnded()) return;
  PauseRestaurantTimeIfNeeded();
  ITutorialScreen* screen = NeedScreen();
  if (!screen) return;
  Listeners().Restart();
  UiRef pauseButton{UiObject::KitchenPauseButton, "", 0};
  // A tap anywhere does nothing at step 0, so only the click on the button carries the lesson on.
  // If it cannot be listened for, the lesson aborts instead of waiting.
  if (!screen->ListenToClick(pauseButton, Later(&PauseTutorial::OnPauseClicked), Listeners()))
    return Abort("the pause button is missing");
  HighlightUi(pauseButton, PointKind::Centre, ShowHand::Left, 1.2f, 1);
}

void PauseTutorial::OnPauseClicked() {
  Listeners().Restart();
  // The step is 1 before the pause window is reported shown. HasEnded is asked after the step has
  // moved, so a lesson over by then adds no listener.
  IncreaseCurrentStep();
  ITutorialScreen* screen = NeedScreen();
  if (!screen || HasEnded()) return;
  if (!screen->ListenToShown(TutorialWindow::PauseWindow, Later(&PauseTutorial::OnPauseWindowShown),
                             Listeners()))
    Abort("the pause window is missing");
}

void PauseTutorial::OnPauseWindowShown() {
  Listeners().Restart();
  PointOutUi({UiObject::PauseBoosterStrip, "", 0}, PointKind::Position, 1.3f, 2.5f);
}

void PauseTutorial::OnTutorialTapAnywhere() {
  if (HasEnded() || CurrentStep() != 1) return;
  Hide();
  IncreaseCurrentStep();
}

void SecondChanceTutorial::Describe(Base::TypeBuilder<SecondChanceTutorial> type) {
  type.Named("Simmerak.Tutorial.SecondChanceTutorial").Inherits<SpecificTutorialBase>();
}

void SecondChanceTutorial::OnDishBurned(Gameplay::Restaurants::IDishProcessor& processor,
                                        int index) {
  // A burn, a trashed dish and a failed order compete for step 0. The first to come makes it 1 and
  // the others then return at this same check: trashing the burnt dish afterwards does not move
  // the ring to the bin.
  if (HasEnded() || CurrentStep() != 0) return;
  PauseRestaurantTimeIfNeeded();
  // Unlike in BurnedFoodTutorial, the step moves before the spot is looked up, so the closing tap
  // does not depend on finding something to ring.
  IncreaseCurrentStep();
  ITutorialKitchen* kitchen = NeedKitchen();
  if (!kitchen) return;
  if (std::optional<glm::vec2> spot =
          Need(kitchen->SpotScreenPoint(kitchen->ProcessorId(processor), index), "the burnt dish"))
    PointOutPoint(*spot, 1, 1);
}

void SecondChanceTutorial::OnDishTrashed() {
  if (HasEnded() || CurrentStep() != 0) return;
  PauseRestaurantTimeIfNeeded();
  IncreaseCurrentStep();
  ITutorialKitchen* kitchen = NeedKitchen();
  if (!kitchen) return;
  if (std::optional<glm::vec2> bin = Need(kitchen->TrashBinScreenPoint(), "the trash bin"))
    PointOutPoint(*bin, 1, 1);
}

void SecondChanceTutorial::OnOrderFailed(Gameplay::Restaurants::Customer& customer) {
  if (HasEnded() || CurrentStep() != 0) return;
  PauseRestaurantTimeIfNeeded();
  IncreaseCurrentStep();
  ITutorialKitchen* kitchen = NeedKitchen();
  if (!kitchen) return;
  if (std::optional<glm::vec2> at = Need(kitchen->CustomerScreenPoint(customer), "the customer"))
    PointOutPoint(*at, 2.6f, 0.8f);
}

void SecondChanceTutorial::OnTutorialTapAnywhere() {
  if (HasEnded() || CurrentStep() != 1) return;
  AdvanceUnpausedAndHide();
}

void LosingDishGoalTutorial::Describe(Base::TypeBuilder<LosingDishGoalTutorial> type) {
  type.Named("Simmerak.Tutorial.LosingDishGoalTutorial").Inherits<SpecificTutorialBase>();
}

void LosingDishGoalTutorial::OnLooseTimeUp() {
  if (HasEnded()) return;
  PauseRestaurantTimeIfNeeded();
  // The step stays at 0, so the next tap closes the lesson.
  PointOutUi({UiObject::KitchenTopBarBottom, "", 0}, PointKind::Position, 0.6f, 1);
}

void LosingDishGoalTutorial::OnTutorialTapAnywhere() {
  if (HasEnded() || CurrentStep() != 0) return;
  AdvanceUnpausedAndHide();
}

}  // namespace Simmerak::Tutorial
