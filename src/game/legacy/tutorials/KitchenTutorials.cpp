/*
 * Runs the lessons played inside a level: as a step begins, a lesson may bring guests, hold their
 * time, change the generators or frame part of the HUD. Step hooks get an index that counts from
 * 0, and several switch on currentIndex + 1, so their case labels count from 1. The level is
 * reached through singletons that may be absent, which is why the small helpers at the top test
 * for null before they act. State that spans several steps is undone either by a later step or by
 * the lesson's EndingAction, so a change to one place usually needs a matching change in the
 * other.
 */
#include "game/legacy/tutorials/KitchenTutorials.h"

#include "engine/input/Collider2D.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/kernel/Core.h"
#include "framework/localization/ILocalizationService.h"
#include "game/legacy/customers/Customer.h"
#include "game/legacy/customers/CustomersManager.h"
#include "game/legacy/kitchen/Chef.h"
#include "game/legacy/kitchen/Dish.h"
#include "game/legacy/kitchen/Generator.h"
#include "game/legacy/kitchen/Transformer.h"
#include "game/legacy/level/LevelProgress.h"
#include "game/legacy/ui/GUIManager.h"
#include "game/ui/level/UIRestaurantGameHUD.h"

namespace Simmerak::Legacy {

namespace {

using Order = CustomersManager::Order;
// Used by ComboTutorial's step 4: a collider at world (1, 0.5) puts the outline at (512, 0.5 * 512
// + 40) = (512, 296).
constexpr float WorldToOverlay = 512;
constexpr float ComboOutlineLift = 40;

TutorialManager* Lessons() { return TutorialManager::Instance.Get(); }

// Gives null when there is no CustomersManager, so a caller must test the guest before it touches
// it. An `order` of nullopt names no dishes and is handed on as it is.
Customer* Bring(int position, std::optional<std::vector<Order>> order, bool instantly,
                const std::string& special = "") {
  CustomersManager* manager = CustomersManager::Instance.Get();
  return manager ? manager->NewCustomer(position, order, instantly, special) : nullptr;
}

// Lessons pass 0 to hold a guest and 1 to let it go on. An empty handle is skipped, so an ending
// may call this even if its guest never came.
void Freeze(const Base::Handle<Customer>& customer, float multiplier) {
  if (customer) customer->TimeMultiplier = multiplier;
}

// Takes a plain function pointer, which is enough because the setters below need no state of their
// own. Empty entries in the chef's list are skipped, and without a Chef nothing happens.
void ForGenerators(void (*set)(Generator&, bool), bool value) {
  if (!Chef::Instance) return;
  for (const auto& generator : Chef::Instance->generators)
    if (generator) set(*generator, value);
}

void SetInstant(Generator& generator, bool value) { generator.InstantDish = value; }
void SetStopped(Generator& generator, bool value) { generator.TimerIsStopped = value; }

// A null outline is a valid argument: it is how an ending takes the second frame away.
void SecondMask(Engine::RectTransform* outline) {
  if (Lessons()) Lessons()->SetAdditionalMaskPosition(outline);
}

void StopTime(bool stopped) {
  if (Lessons()) Lessons()->SetTimeStop(stopped);
}

/// A kitchen's opening lesson makes its first dishes at once, for its first step only.
void InstantDishesOnTheFirstStep(int step) {
  // The flag lives on the generators and not in the lesson, so step 2 has to clear what step 1
  // set. Later steps touch nothing here.
  if (step == 1) ForGenerators(&SetInstant, true);
  if (step == 2) ForGenerators(&SetInstant, false);
}

/// The guest a lesson held still goes on, and the lesson's second frame goes.
void ReleaseTheGuest(const Base::Handle<Customer>& customer) {
  Freeze(customer, 1);
  SecondMask(nullptr);
}

/// A lesson destroyed while it runs ends as it would have; an idle one must not finish another's
/// state.
void EndIfRunning(TutorialBase& lesson) {
  // The lesson is matched by address against the manager's current one. The call is virtual, so
  // the lesson's own ending runs, together with the base part it calls.
  if (Lessons() && Lessons()->CurrentTutorial.Get() == &lesson) lesson.EndingAction();
}

UI::UIRestaurantGameHUD* Hud() { return GUIManager::GetHUDPanel<UI::UIRestaurantGameHUD>(); }

// An object with a plain Transform gives null here, just as a missing object does, so callers have
// one case to test.
Engine::RectTransform* RectOf(Engine::GameObject* object) {
  return object ? dynamic_cast<Engine::RectTransform*>(&object->Transform()) : nullptr;
}

// Without a HUD or top bar, the icon assigned to the lesson stands in. Once there is a bar its
// answer is final: if it has no icon for the condition, the result is null and no frame is placed.
Engine::RectTransform* FailIcon(const OneStepIconTutorial& tutorial,
                                Data::RestaurantGameFailCondition condition) {
  UI::UIRestaurantGameHUD* hud = Hud();
  UI::UIRestaurantGameHUDTopBar* bar = hud ? hud->HUDTopBar() : nullptr;
  if (!bar) return tutorial.iconToHighlight.Get();
  return RectOf(bar->GetGameFailConditionIconSceneObject(condition));
}

}  // namespace

// One hook serves the whole family, because the icon comes from a virtual getter. Time stops
// before the icon is looked up, so a lesson without an icon still pauses the level.
bool OneStepIconTutorial::ExecuteSpecialActionsAtTheBeginningOfStep(int currentIndex) {
  if (currentIndex == 0) {
    StopTime(true);
    if (Engine::RectTransform* icon = GetIconToHighlightRectTransform())
      StartRoutine(FrameIcon(icon));
  }
  return true;
}

// The handle is taken by value, so the suspended routine keeps its own copy. Icon, step and
// outline are tested after the wait and not before it, since a frame has passed in between.
Base::Routine OneStepIconTutorial::FrameIcon(Base::Handle<Engine::RectTransform> icon) {
  co_await Base::NextFrame{};
  const Step* step = CurrentStep();
  if (!icon || !step || !step->Outline) co_return;
  step->Outline->SetPosition(icon->Position());
  // The outline has already moved onto the icon, so the mask is given a rectangle in its final
  // place.
  if (Lessons()) Lessons()->SetMaskRectTransform(step->Outline.Get());
}

void OneStepIconTutorial::EndingAction() {
  TutorialBase::EndingAction();
  StopTime(false);
}

Engine::RectTransform* DontBurnTutorial::GetIconToHighlightRectTransform() const {
  return FailIcon(*this, Data::RestaurantGameFailCondition::FoodBurned);
}
Engine::RectTransform* DontTrashTutorial::GetIconToHighlightRectTransform() const {
  return FailIcon(*this, Data::RestaurantGameFailCondition::FoodTrashed);
}
Engine::RectTransform* NoLosingCustomersTutorial::GetIconToHighlightRectTransform() const {
  return FailIcon(*this, Data::RestaurantGameFailCondition::CustomerNotServed);
}
// The timer is a restriction and not a fail condition, so the icon comes from
// gameRestrictionControl. If the HUD, the bar or that control is missing, the assigned icon is
// used.
Engine::RectTransform* TimerTutorial::GetIconToHighlightRectTransform() const {
  UI::UIRestaurantGameHUD* hud = Hud();
  UI::UIRestaurantGameHUDTopBar* bar = hud ? hud->HUDTopBar() : nullptr;
  if (!bar || !bar->gameRestrictionControl) return iconToHighlight.Get();
  return RectOf(bar->gameRestrictionControl->GetGameRestrictionIconSceneObject(
      Data::RestaurantGameRestriction::Time));
}

// The flag goes up before the base start, so anything that start sets off already sees it. The
// transformer argument is dropped and the base gets null.
void FirstTutorial::StartTutorial(Transformer*) {
  DontLetCustomersWalkOut = true;
  TutorialBase::StartTutorial(nullptr);
}

bool FirstTutorial::ExecuteSpecialActionsAtTheBeginningOfStep(int currentIndex) {
  InstantDishesOnTheFirstStep(currentIndex + 1);
  switch (currentIndex + 1) {
    case 3:
      // The fryer keeps NoBurn through steps 3 and 4; step 5 clears it as it begins.
      if (firstDonutFryer) firstDonutFryer->NoBurn = true;
      firstCustomer = Bring(
          1, std::vector<Order>{{"donut", "sf01_donut_well", "sf01_donut_icing_chocolate"}}, false);
      secondCustomer = Bring(2, std::vector<Order>{{"coffee_dish_1", "sf01_coffee"}}, false);
      // Both guests are held together but let go apart: the first at step 7, the second in
      // EndingAction. Each waits for its own part of the lesson.
      Freeze(firstCustomer, 0);
      Freeze(secondCustomer, 0);
      break;
    case 5:
      if (firstDonutFryer) firstDonutFryer->NoBurn = false;
      break;
    case 6:
      SecondMask(firstCustomerOutline.Get());
      break;
    case 7:
      Freeze(firstCustomer, 1);
      // The second frame moves on to the other guest in the same step that lets the first one go.
      SecondMask(secondCustomerOutline.Get());
      break;
    default:
      break;
  }
  return true;
}

void FirstTutorial::EndingAction() {
  TutorialBase::EndingAction();
  // Step 7 has let the first guest go, so the second is the one still held, and the frame around
  // it goes too.
  ReleaseTheGuest(secondCustomer);
}

// Works in two passes: the first registers ingredients with the dishes, the second switches on the
// child objects that stand for them. Every donut plate in the list gets a donut, but coffee goes
// to one machine only: with plates P1 and P2 and machines M1 and M2 listed in that order, P1, P2
// and M1 are given an ingredient.
void ComboTutorial::PrepareDishes() {
  bool coffeeDone = false;
  for (const auto& dish : dishesToBeReadyAtStart) {
    if (!dish) continue;
    if (dish->id == "sf01_donut_plate") dish->RegisterIngredient("sf01_donut_well");
    if (!coffeeDone && dish->id == "sf01_coffee_machine") {
      dish->RegisterIngredient("sf01_coffee");
      coffeeDone = true;
    }
  }
  for (const auto& dish : dishesToBeReadyAtStart) {
    if (!dish) continue;
    // The search can return the dish's own component, so that one is ruled out by comparison. The
    // break stops at the first matching child, so a dish shows one item at most.
    for (UpgradeObject* item : dish->Object().GetComponentsInChildren<UpgradeObject>(true))
      if (item != dish.Get() && (item->id == "sf01_donut_well" || item->id == "sf01_coffee")) {
        item->Object().SetActive(true);
        break;
      }
  }
}

bool ComboTutorial::ExecuteSpecialActionsAtTheBeginningOfStep(int currentIndex) {
  const int step = currentIndex + 1;
  if (step == 1) {
    PrepareDishes();
    // The dishes are prepared before the guest is brought, and the guest is held from the start,
    // so nothing of its time is spent before step 5.
    customer = Bring(1,
                     std::vector<Order>{{"donut", "sf01_donut_well"},
                                        {"donut", "sf01_donut_well"},
                                        {"coffee_dish_1", "sf01_coffee"}},
                     true);
    Freeze(customer, 0);
  } else if (step == 4) {
    const Step* current = CurrentStep();
    if (current && current->Outline && current->Collider) {
      // The collider stands in world space and the outline is placed by anchored position, so x
      // and y are scaled by hand and z is dropped.
      const glm::vec3 at = current->Collider->GetTransform().Position();
      current->Outline->SetAnchoredPosition(
          {at.x * WorldToOverlay, at.y * WorldToOverlay + ComboOutlineLift});
    }
  } else if (step == 5) {
    // This lesson has no ending of its own, so the guest has to be let go in a step.
    Freeze(customer, 1);
    if (Lessons()) Lessons()->AddOneNecessaryClick();
  }
  return true;
}

// The guest is not held here, so there is nothing for an ending to undo.
bool DishAdditionTutorial::ExecuteSpecialActionsAtTheBeginningOfStep(int currentIndex) {
  if (currentIndex == 0)
    customer = Bring(1,
                     std::vector<Order>{{"donut", "sf01_donut_well", "sf01_donut_icing_chocolate",
                                         "sf01_donut_topping_chocolate"}},
                     true);
  return true;
}

bool BurgerAdditionTutorial::ExecuteSpecialActionsAtTheBeginningOfStep(int currentIndex) {
  if (currentIndex == 0) {
    customer = Bring(2,
                     std::vector<Order>{{"burger_dish", "sf02_burger_bun", "sf02_burger_meat_done",
                                         "sf02_burger_cheese"}},
                     true);
    Freeze(customer, 0);
    // The guest and the generators' timers stand still for the whole lesson, and EndingAction must
    // start both again.
    ForGenerators(&SetStopped, true);
    SecondMask(cheeseStackOutline.Get());
  }
  return true;
}

// Undoes the first step piece by piece: the guest goes on, the cheese frame goes, and the
// generators' timers run again.
void BurgerAdditionTutorial::EndingAction() {
  TutorialBase::EndingAction();
  ReleaseTheGuest(customer);
  ForGenerators(&SetStopped, false);
}

bool SecondRestaurantTutorial::ExecuteSpecialActionsAtTheBeginningOfStep(int currentIndex) {
  InstantDishesOnTheFirstStep(currentIndex + 1);
  switch (currentIndex + 1) {
    case 2:
      customer =
          Bring(2, std::vector<Order>{{"burger_dish", "sf02_burger_bun", "sf02_burger_meat_done"}},
                false);
      Freeze(customer, 0);
      break;
    case 4:
      // The grill keeps NoBurn through steps 4 and 5. Step 6 clears it and frames the guest, who
      // stays held until the ending.
      if (grill) grill->NoBurn = true;
      break;
    case 6:
      SecondMask(customerOutline.Get());
      if (grill) grill->NoBurn = false;
      break;
    default:
      break;
  }
  return true;
}

void SecondRestaurantTutorial::EndingAction() {
  TutorialBase::EndingAction();
  ReleaseTheGuest(customer);
}

void SecondRestaurantTutorial::OnDestroy() { EndIfRunning(*this); }

void FoodFestivalGameTutorial::StartTutorial(Transformer*) { TutorialBase::StartTutorial(nullptr); }

bool FoodFestivalGameTutorial::ExecuteSpecialActionsAtTheBeginningOfStep(int currentIndex) {
  InstantDishesOnTheFirstStep(currentIndex + 1);
  switch (currentIndex + 1) {
    case 1:
      // The guest comes in the first step, the same one in which the call above makes the
      // generators instant, and is held at once.
      firstCustomer = Bring(1, std::vector<Order>{{"pepper_dish", "ff01_pepper_well"}}, true);
      Freeze(firstCustomer, 0);
      break;
    case 3:
      // No later step clears this flag, unlike the fryer's and the grill's in the other lessons,
      // so EndingAction does it.
      if (pepper) pepper->NoBurn = true;
      break;
    default:
      break;
  }
  return true;
}

void FoodFestivalGameTutorial::EndingAction() {
  TutorialBase::EndingAction();
  // The festival's first guest stays still after the lesson.
  Freeze(firstCustomer, 0);
  if (pepper) pepper->NoBurn = false;
  SecondMask(nullptr);
}

void FoodFestivalGameTutorial::OnDestroy() { EndIfRunning(*this); }

bool BurnedFoodTutorial::ExecuteSpecialActionsAtTheBeginningOfStep(int currentIndex) {
  // Time stays stopped through all the steps, as only EndingAction starts it again.
  if (currentIndex == 0) StopTime(true);
  return true;
}

void BurnedFoodTutorial::EndingAction() {
  TutorialBase::EndingAction();
  StopTime(false);
}

bool LikeMechanicTutorial::ExecuteSpecialActionsAtTheBeginningOfStep(int currentIndex) {
  if (currentIndex == 0) {
    StopTime(true);
    // The guest is not stored, because the lesson neither holds it nor lets it go later; stopping
    // time is all it does to the level.
    Bring(2, std::nullopt, true);
  }
  return true;
}

void LikeMechanicTutorial::EndingAction() {
  TutorialBase::EndingAction();
  StopTime(false);
}

bool LosingDishGoalTutorial::ExecuteSpecialActionsAtTheBeginningOfStep(int currentIndex) {
  if (currentIndex == 0) {
    StopTime(true);
    if (uiShade) uiShade->SetActive(false);
  }
  return true;
}

// The shade is back and time runs again before the loss is declared, so Fail comes last. It is
// called however the lesson came to its end.
void LosingDishGoalTutorial::EndingAction() {
  if (uiShade) uiShade->SetActive(true);
  TutorialBase::EndingAction();
  StopTime(false);
  LevelProgress::Fail();
}

bool PauseTutorial::ExecuteSpecialActionsAtTheBeginningOfStep(int currentIndex) {
  UI::UIRestaurantGameHUD* hud = GUIManager::GetPanel<UI::UIRestaurantGameHUD>();
  Engine::Button* pause = hud ? hud->PauseGameButton() : nullptr;
  if (currentIndex == 0 && pause) {
    AllowButtonToProceedInTutorial(pause, true);
    // A local position is copied, so the frame fits the button only while their parents share the
    // same origin and scale.
    if (const Step* step = CurrentStep())
      if (step->Outline) step->Outline->SetLocalPosition(pause->GetTransform().LocalPosition());
  } else if (currentIndex == 1) {
    ReleaseButtonFromTutorial(pause, true);
  }
  return true;
}

bool SecondChanceTutorial::ExecuteSpecialActionsAtTheBeginningOfStep(int currentIndex) {
  if (currentIndex == 0 && useBoostButton) {
    // Cleared as the offer begins, so the ending judges only a click made during this one.
    used = false;
    // Heard before the lesson's own listener, which may end the lesson in the same click.
    useBoostButton->Clicked.Connect(this, &SecondChanceTutorial::UseSecondChance, Life());
    AllowButtonToProceedInTutorial(useBoostButton.Get(), true);
    // This is the last thing done to the button in the step, so it ends up at this place whatever
    // letting it through did to its position.
    if (auto* rect = dynamic_cast<Engine::RectTransform*>(&useBoostButton->GetTransform()))
      rect->SetAnchoredPosition(OriginalButtonToProceedPosition);
  }
  return true;
}

// Only notes the choice. EndingAction acts on it, so the level's state changes once, after the
// lesson has closed.
void SecondChanceTutorial::UseSecondChance() { used = true; }

// The button is given back and its listener removed before the base ending, and the outcome is
// settled last. With a click `used` is true and GrantSecondChance runs; without one, Fail does.
void SecondChanceTutorial::EndingAction() {
  if (useBoostButton) {
    ReleaseButtonFromTutorial(useBoostButton.Get(), true);
    useBoostButton->Clicked.Disconnect(this, &SecondChanceTutorial::UseSecondChance);
  }
  TutorialBase::EndingAction();
  LevelProgress* progress = LevelProgress::Instance.Get();
  if (!progress) return;
  if (used)
    progress->GrantSecondChance();
  else
    LevelProgress::Fail();
  used = false;
}

bool SpecialCustomerTutorial::ExecuteSpecialActionsAtTheBeginningOfStep(int currentIndex) {
  if (currentIndex == 0) {
    customerInScene = Bring(2, std::nullopt, true, Variant);
    Freeze(customerInScene, 0);
    // Freeze tests for a missing guest itself, but this direct write needs its own test, as Bring
    // may give null.
    if (customerInScene) customerInScene->CantWalkAwayUnservedOnce = true;
    ForGenerators(&SetStopped, true);
  }
  return true;
}

void SpecialCustomerTutorial::EndingAction() {
  TutorialBase::EndingAction();
  Freeze(customerInScene, 1);
  ForGenerators(&SetStopped, false);
  auto* localization = Tarvello::Core::Localization();
  // With Variant "A" the key is "TutorialASecondPhase1". The second phase is planned only if that
  // key has a text: an empty result, or the key handed back unchanged, counts as none.
  const std::string key = "Tutorial" + Variant + "SecondPhase1";
  const std::string text = localization ? localization->GetString(key) : std::string();
  if (text.empty() || text == key || !Lessons()) return;
  Lessons()->PlanTutorial(TutorialKind::SpecialCustomerTutorialSecondPhase, Variant);
  // The second phase builds its step identifier from Variant, so the component on this object gets
  // the same value when there is one.
  if (auto* second = Object().GetComponent<SpecialCustomerTutorialSecondPhase>())
    second->Variant = Variant;
}

bool SpecialCustomerTutorialSecondPhase::ExecuteSpecialActionsAtTheBeginningOfStep(
    int currentIndex) {
  if (currentIndex != 0) return true;
  // Time stops before the HUD and the label are looked up, so a missing label costs the step only
  // its frame; EndingAction starts time again either way.
  StopTime(true);
  UI::UIRestaurantGameHUD* hud = GUIManager::GetPanel<UI::UIRestaurantGameHUD>();
  const Step* step = CurrentStep();
  if (!hud || !step || !step->Outline) return true;
  const auto& label = CustomerIsGameplayHelper ? hud->activeGameplayHelperBonusLabel
                                               : hud->activeEarningBoosterBonusLabel;
  // World positions are used because label and outline need not share a parent.
  if (label) step->Outline->SetPosition(label->GetTransform().Position());
  return true;
}

void SpecialCustomerTutorialSecondPhase::EndingAction() {
  TutorialBase::EndingAction();
  StopTime(false);
}

}  // namespace Simmerak::Legacy
