/*
 * Decides which lesson may start, follows it while it runs and records its end. Requests pass
 * through `CheckTutorial`, which refuses a lesson already triggered or finished and any lesson
 * while another is current. `PlanTutorial` only marks a lesson as due, and a later
 * `CheckPlannedTutorial` starts it. While a lesson leads, kitchen taps go through `AllowsTap` to
 * `TryToProceedToNextStep`, which compares them with the collider of the current step.
 * `TutorialFinish` takes the shade down, clears the current lesson and stores the final state,
 * after which the next request can succeed.
 */
#include "game/legacy/tutorials/TutorialManager.h"

#include "engine/input/Collider2D.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/kernel/Log.h"
#include "game/config/LevelData.h"
#include "game/config/TutorialsConfig.h"
#include "game/flow/IGameplayModule.h"
#include "game/gameplay/Restaurant.h"
#include "game/legacy/config/ConfigManager.h"
#include "game/legacy/customers/CustomersManager.h"
#include "game/legacy/level/LevelProgress.h"
#include "game/legacy/tutorials/KitchenTutorials.h"
#include "game/legacy/tutorials/TutorialBase.h"
#include "game/modules/Modules.h"

namespace Simmerak::Legacy {

namespace {

// Without a gameplay module or a current restaurant the id is empty, so callers can compare it
// without a null check.
std::string CurrentRestaurantId() {
  Flow::IGameplayModule* gameplay = Modules::Modules::Gameplay();
  Gameplay::Restaurants::Restaurant* restaurant =
      gameplay ? gameplay->CurrentRestaurant() : nullptr;
  return restaurant ? restaurant->Id() : std::string();
}

std::string CurrentCityId() {
  Flow::IGameplayModule* gameplay = Modules::Modules::Gameplay();
  return gameplay ? gameplay->CurrentCityId() : std::string();
}

}  // namespace

// The older kitchen's kinds are the game's first tutorial types, by the same numbers and names.
std::string_view NameOf(TutorialKind kind) {
  // The cast relies on both enums keeping the same numbers. The names also end up in step text
  // keys and tracking, so renumbering a kind changes those too.
  const auto index = static_cast<int>(kind);
  if (index < 0 || index >= TutorialKindCount) return {};
  return Data::TutorialTypeName(static_cast<Data::TutorialType>(index));
}

std::optional<TutorialKind> ParseTutorialKind(std::string_view name) {
  // Searches through `NameOf` instead of a second table, so names and parsing cannot drift apart.
  for (int index = 0; index < TutorialKindCount; ++index)
    if (NameOf(static_cast<TutorialKind>(index)) == name) return static_cast<TutorialKind>(index);
  return std::nullopt;
}

TutorialState TutorialStateContainer::GetTutorialState(TutorialKind kind,
                                                       const std::string& variant) const {
  for (const TutorialStateData& entry : TutorialStates)
    if (entry.TutorialKind == kind && entry.Variant == variant) return entry.TutorialState;
  // A pair without an entry reads as `None`, just like a lesson that has not played yet.
  return TutorialState::None;
}

void TutorialStateContainer::SetTutorialState(TutorialKind kind, TutorialState state,
                                              const std::string& variant) {
  // A pair without an entry is ignored and keeps reading as `None`, so a lesson that must play
  // only once needs its entry in the list beforehand.
  for (TutorialStateData& entry : TutorialStates)
    if (entry.TutorialKind == kind && entry.Variant == variant) {
      entry.TutorialState = state;
      return;
    }
}

void TutorialManager::Awake() {
  Instance = this;
  if (resetTutorialsButton) resetTutorialsButton->SetActive(false);
  UnplanPlannedTutorials();
}

// Plans do not outlive the manager's `Awake`. Going back to `None` lets `PlanTutorial` plan the
// lesson again, since it accepts no other state; triggered and finished lessons keep theirs.
void TutorialManager::UnplanPlannedTutorials() {
  for (TutorialStateData& entry : tutorialStateContainer.TutorialStates)
    if (entry.TutorialState == TutorialState::Planned) entry.TutorialState = TutorialState::None;
}

bool TutorialManager::AllowsTap(const Engine::BoxCollider2D* collider) {
  // `LessonLeads` includes the check of `Instance`, so it is set on the next line. That call also
  // advances the lesson when the tap matches, so ask once per tap.
  if (!LessonLeads()) return true;
  return Instance->TryToProceedToNextStep(collider);
}

TutorialBase* TutorialManager::FindTutorial(TutorialKind kind) const {
  // Lessons on the manager's own object come first and are taken even when disabled. Elsewhere in
  // the scene only an active and enabled one counts.
  for (TutorialBase* tutorial : Object().GetComponents<TutorialBase>())
    if (tutorial->Kind == kind) return tutorial;
  for (TutorialBase* tutorial : Manager().FindComponents<TutorialBase>(false))
    if (tutorial->Kind == kind && tutorial->ActiveAndEnabled()) return tutorial;
  return nullptr;
}

void TutorialManager::CheckTutorial(TutorialKind kind, const std::string& variant,
                                    Transformer* transformer) {
  // Both `None` and `Planned` pass. A refusal because another lesson is running leaves the state
  // untouched, so a planned lesson stays planned and can start at a later check.
  const TutorialState state = tutorialStateContainer.GetTutorialState(kind, variant);
  if (state == TutorialState::Triggered || state == TutorialState::Finished || CurrentTutorial)
    return;
  // Stored before the lesson is looked up, so a kind with an entry but no component logs its error
  // once and is refused from then on.
  tutorialStateContainer.SetTutorialState(kind, TutorialState::Triggered, variant);
  if (kind == TutorialKind::FirstTutorial) return;
  TutorialBase* tutorial = FindTutorial(kind);
  if (!tutorial) {
    Tarvello::Log::Error("Unexpected tutorial kind: " + std::string(NameOf(kind)));
    return;
  }
  // Must be set before `StartTutorial`: a lesson with no steps finishes inside that call, and
  // `TutorialFinish` clears this handle. Setting it afterwards would leave an ended lesson current
  // and block the others. `TutorialFinish` also needs the variant set below to find the right
  // entry.
  CurrentTutorial = tutorial;
  // The lesson learns which variant it plays, so a per-customer lesson plans its own next phase.
  tutorial->Variant = variant;
  tutorial->StartTutorial(transformer);
}

void TutorialManager::PlanTutorial(TutorialKind kind, const std::string& variant) {
  // Planning only from `None` keeps a triggered or finished lesson from being played again.
  if (tutorialStateContainer.GetTutorialState(kind, variant) == TutorialState::None)
    tutorialStateContainer.SetTutorialState(kind, TutorialState::Planned, variant);
}

void TutorialManager::CheckPlannedTutorial(TutorialKind kind, const std::string& variant) {
  if (tutorialStateContainer.GetTutorialState(kind, variant) == TutorialState::Planned)
    CheckTutorial(kind, variant, nullptr);
}

bool TutorialManager::AreThereAnyTutorialsPlanned() const {
  for (const TutorialStateData& entry : tutorialStateContainer.TutorialStates)
    if (entry.TutorialState == TutorialState::Planned) return true;
  return false;
}

void TutorialManager::CheckRestaurantInitialTutorials(const Data::LevelData& level) {
  if (tutorialStateContainer.GetTutorialState(TutorialKind::FirstTutorial, "") !=
      TutorialState::Finished)
    return;
  const std::string restaurant = CurrentRestaurantId();
  // The order of the checks is a priority: once one lesson starts, the following checks are
  // refused and wait for a later call. In "sanfrancisco01" on a timed level with nothing played
  // yet, `ComboTutorial` starts now and `TimerTutorial` at the next call after it has ended.
  auto check = [this](TutorialKind kind) { CheckTutorial(kind, "", nullptr); };
  if (restaurant == "sanfrancisco02") {
    check(TutorialKind::SecondRestaurantTutorial);
    // Without a `ConfigManager` the fallback of -1 lies below the level it is compared with, so
    // the dish counts as unlocked.
    const int lockedUntil = ConfigManager::Instance
                                ? ConfigManager::Instance->GetDishLockedUntil(
                                      CurrentCityId(), restaurant, "sf02_burger_cheese", 0)
                                : -1;
    if (lockedUntil <= GetMaxUnlockedLevelInRestaurant(restaurant))
      check(TutorialKind::BurgerAdditionTutorial);
    return;
  }
  if (restaurant == "foodfestival01") {
    check(TutorialKind::FoodFestivalGameTutorial);
    return;
  }
  CheckSpecialCustomersTutorials();
  if (restaurant == "sanfrancisco01") check(TutorialKind::ComboTutorial);
  if (LevelProgress::TimeLimitOf(level) > 0) check(TutorialKind::TimerTutorial);
  if (level.LikesToWin() > 0) check(TutorialKind::LikeMechanicTutorial);
  if (level.DontBurn()) check(TutorialKind::DontBurnTutorial);
  if (level.DontBin()) check(TutorialKind::DontTrashTutorial);
  if (level.NoCanceledOrders()) check(TutorialKind::NoLosingCustomersTutorial);
  if (restaurant == "sanfrancisco01" && level.LevelIndex() >= 4)
    check(TutorialKind::DishAdditionTutorial);
  if (level.LevelIndex() >= 9) check(TutorialKind::PauseTutorial);
}

void TutorialManager::CheckTutorialsAfterUnloadingScene() {
  // Listed by priority: the first planned lesson that starts makes the later ones wait, still
  // planned, for another unload. If its component is not found, the next planned kind gets its
  // turn.
  for (TutorialKind kind :
       {TutorialKind::UpgradeTutorial, TutorialKind::UnlockingRestaurantMapTutorial,
        TutorialKind::MapTutorial, TutorialKind::SpecialCustomerAlbumTutorial,
        TutorialKind::BoosterTutorial, TutorialKind::DailyMissionsTutorial,
        TutorialKind::LifeLosingTutorial, TutorialKind::WorldMapTutorial,
        TutorialKind::FoodFestivalButtonTutorial})
    CheckPlannedTutorial(kind, "");
}

void TutorialManager::SceneLoaderOnRestaurantSceneUnloaded(const std::string&, bool upgrade) {
  if (!upgrade) CheckTutorialsAfterUnloadingScene();
}

void TutorialManager::CheckAfterUpgradeTutorials(const std::string& buildingId) {
  if (buildingId == "sf_landmark_hill")
    CheckTutorial(TutorialKind::LandmarkTutorial, "", nullptr);
  else if (buildingId == "sanfrancisco02")
    CheckTutorial(TutorialKind::SecondRestaurantMapTutorial, "", nullptr);
}

void TutorialManager::PlanSpecialCustomerTutorial(const std::string& buildingId) {
  if (!CustomersAppearanceManager::Instance) return;
  const std::string city = CurrentCityId();
  for (const SpecialCustomersOfCity& group :
       CustomersAppearanceManager::Instance->CitiesSpecialCustomers) {
    if (group.CityId != city) continue;
    for (const SpecialCustomer& customer : group.SpecialCustomers)
      if (customer.LandmarkName == buildingId) {
        // The customer's appearance is the variant, so each customer has a separate state. Only
        // the first customer of this landmark is considered, and one already past `None` is not
        // planned again.
        if (tutorialStateContainer.GetTutorialState(TutorialKind::SpecialCustomerTutorial,
                                                    customer.Appearance) == TutorialState::None)
          tutorialStateContainer.SetTutorialState(TutorialKind::SpecialCustomerTutorial,
                                                  TutorialState::Planned, customer.Appearance);
        return;
      }
    return;
  }
}

void TutorialManager::CheckTutorialsAfterExecutingCustomerSkill(int specialCustomerType) {
  auto* secondPhase = Object().GetComponent<SpecialCustomerTutorialSecondPhase>();
  if (!secondPhase) return;
  // The skill must match the kind of customer the lesson is about: type 0 needs
  // `CustomerIsGameplayHelper` true, while any other type, such as 2, needs it false.
  if (secondPhase->CustomerIsGameplayHelper == (specialCustomerType == 0))
    CheckPlannedTutorial(TutorialKind::SpecialCustomerTutorialSecondPhase, secondPhase->Variant);
}

void TutorialManager::CheckSpecialCustomersTutorials() {
  // Reads the states of the city's special customers; none is selected in this layer, so none
  // starts here.
}

void TutorialManager::CheckFirstTutorial() {
  CheckTutorial(TutorialKind::FirstTutorial, "", nullptr);
}

bool TutorialManager::TryToProceedToNextStep(const Engine::BoxCollider2D* collider) {
  TutorialBase* tutorial = CurrentTutorial.Get();
  if (!HeavyControlledPhaseIsOn || !tutorial) return false;
  const TutorialBase::Step* step = tutorial->CurrentStep();
  // The match is exact, null included: a step without a collider is not advanced by a tap on a
  // real one, only by a call that passes null, as the button path does.
  if (!step || step->Collider.Get() != collider) return false;
  // For this kind the awaited tap ends the whole lesson, whatever steps remain, and false keeps
  // the tapped object from acting.
  if (tutorial->Kind == TutorialKind::BoosterTutorial) {
    tutorial->EndTutorialImmediately();
    return false;
  }
  tutorial->ProceedToNextStep(nullptr);
  return true;
}

void TutorialManager::TryToProceedToNextStepWithButton() {
  // Each extra click asked for swallows one press: with 2 pending, the first two presses only
  // count down and the third moves the lesson on.
  if (necessaryAdditionalClicks >= 1) {
    --necessaryAdditionalClicks;
    return;
  }
  TryToProceedToNextStep(nullptr);
}

void TutorialManager::TutorialFinish(TutorialKind kind, const std::string& variant) {
  SetShadeActivity(false, false);
  CurrentTutorial.Reset();
  HeavyControlledPhaseIsOn = false;
  tutorialStateContainer.SetTutorialState(kind, TutorialState::Finished, variant);
}

void TutorialManager::SetShadeActivity(bool shouldItBeActive, bool blockOnly) {
  if (!shadeScreenBlocker) return;
  // The colour is restored on each call, so an earlier `blockOnly` does not leave the shade clear.
  // With `blockOnly` the image stays enabled but transparent, which blocks input without darkening
  // the screen.
  shadeScreenBlocker->color = shadeColor;
  shadeScreenBlocker->SetEnabled(shouldItBeActive);
  if (blockOnly) shadeScreenBlocker->color = Engine::Color::Clear();
}

// An outline of 200 by 100 gives a mask of 160 by 80 with the same pivot and scale. The anchored
// position is copied as it is, so the two line up only if their parents and anchors agree. A null
// outline keeps the last geometry and hides the mask.
void TutorialManager::FitMask(Engine::RectTransform* mask, Engine::RectTransform* outline) {
  if (!mask) return;
  if (outline) {
    mask->SetAnchoredPosition(outline->AnchoredPosition());
    mask->SetSizeDelta(outline->SizeDelta() * 0.8f);
    mask->SetLocalScale(outline->LocalScale());
    mask->SetPivot(outline->Pivot());
  }
  mask->Object().SetActive(outline != nullptr);
}

void TutorialManager::SetMaskRectTransform(Engine::RectTransform* outline) {
  FitMask(mask1.Get(), outline);
}

void TutorialManager::SetAdditionalMaskPosition(Engine::RectTransform* outline) {
  FitMask(mask2.Get(), outline);
}

void TutorialManager::SetMaskVisibility(bool shouldItBeActive) {
  if (!mask1) return;
  // Only the image is switched; whether the object is active stays with `FitMask`.
  if (auto* image = mask1->Object().GetComponent<Engine::Image>())
    image->SetEnabled(shouldItBeActive);
}

void TutorialManager::SetTimeStop(bool shouldTimeBeStopped) {
  // Letting time run sets the scale to 1, whatever it was before the stop.
  Manager().Time().SetTimeScale(shouldTimeBeStopped ? 0.0f : 1.0f);
  TimeIsStoppedByTutorial = shouldTimeBeStopped;
}

void TutorialManager::ResetTutorials() {
  if (resetTutorialsButton) resetTutorialsButton->SetActive(false);
  for (int kind = 0; kind < TutorialKindCount; ++kind)
    tutorialStateContainer.SetTutorialState(static_cast<TutorialKind>(kind), TutorialState::None,
                                            "");
}

void TutorialManager::ResetSpecificTutorial(const std::string& name) {
  auto kind = ParseTutorialKind(name);
  if (!kind) {
    Tarvello::Log::Warning("No lesson is called " + name);
    return;
  }
  tutorialStateContainer.SetTutorialState(*kind, TutorialState::None, "");
  // These two are otherwise requested after a building upgrade, so a reset starts them directly.
  // The close button's click is raised first, so its listeners run before the lesson begins.
  if (*kind == TutorialKind::LandmarkTutorial ||
      *kind == TutorialKind::SecondRestaurantMapTutorial) {
    if (Engine::GameObject* close = Manager().Find("ButtonCloseLevelSetting"))
      if (auto* button = close->GetComponent<Engine::Button>()) button->Clicked.Raise();
    CheckTutorial(*kind, "", nullptr);
  } else if (*kind == TutorialKind::SpecialCustomerTutorial &&
             CustomersAppearanceManager::Instance) {
    for (const SpecialCustomersOfCity& group :
         CustomersAppearanceManager::Instance->CitiesSpecialCustomers)
      for (const SpecialCustomer& customer : group.SpecialCustomers) {
        // Both phases are reset for every listed customer in each city. The first goes straight to
        // `Planned`, without waiting for `PlanSpecialCustomerTutorial`, while the second returns
        // to `None` and has to be planned anew.
        tutorialStateContainer.SetTutorialState(TutorialKind::SpecialCustomerTutorialSecondPhase,
                                                TutorialState::None, customer.Appearance);
        tutorialStateContainer.SetTutorialState(TutorialKind::SpecialCustomerTutorial,
                                                TutorialState::Planned, customer.Appearance);
      }
  }
}

}  // namespace Simmerak::Legacy
