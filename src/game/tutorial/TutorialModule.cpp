/*
 * Decides which tutorial script runs and passes game events on to it. Level, city and building
 * hooks try types through CheckStartTutorial, which refuses while a script is current or the type
 * is completed, so the order of the checks within a hook is their priority. The script in
 * `current` receives the game's events. One completed with its visuals left standing moves to
 * `lingering` and hears only of the level's end and of leaving the level or city. The environment
 * is asked again at every use, because the kitchen, screen, overlay or save data may be absent.
 */
#include "game/tutorial/TutorialModule.h"

#include <fmt/format.h>

#include <algorithm>

#include "base/Random.h"
#include "base/reflection/Registry.h"
#include "base/reflection/TypeBuilder.h"
#include "framework/engine/IEngineBehaviourHostService.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/states/IStateService.h"
#include "game/city/BuildingPresentation.h"
#include "game/config/TutorialsConfig.h"
#include "game/tutorial/GrindTutorial.h"
#include "game/tutorial/SpecificTutorialBase.h"
#include "game/tutorial/TutorialScreen.h"

namespace Simmerak::Tutorial {

namespace {

using Type = Data::TutorialType;
// A script is looked up by this prefix plus its type's name, so its class must be registered under
// exactly that name.
constexpr const char* ScriptNamespace = "Simmerak.Tutorial.";
// State types are matched by registered name at run time; if a name is not found, IsStateOf
// answers false and the hooks for that state do not run.
constexpr const char* RestaurantStateTypeName = "Simmerak.Flow.RestaurantState";
constexpr const char* CityStateTypeName = "Simmerak.Flow.CityState";
// Inclusive upper bound of the loop in CompleteAllTutorials; a type with a higher value would be
// left out.
constexpr int LastTutorialType = int(Type::Hk02DimsumTutorial);

// A state derived from the named type counts too. A null state belongs to no type, so a change
// from or to nothing is harmless.
bool IsStateOf(Tarvello::States::IState* state, const char* typeName) {
  if (!state) return false;
  const Base::Registry& registry = Base::Registry::Global();
  const Base::Type* wanted = registry.Find(typeName);
  const Base::Type* type = registry.TypeOfObject(*state);
  return wanted && type && type->IsAssignableTo(*wanted);
}

}  // namespace

void TutorialModule::Describe(Base::TypeBuilder<TutorialModule> type) {
  type.Named("Simmerak.Tutorial.TutorialModule")
      .Implements<ITutorialModule>()
      .Implements<Modules::IAsyncInit>();
}

TutorialModule::TutorialModule() : TutorialModule(MakeGameTutorialEnvironment()) {}

TutorialModule::TutorialModule(std::unique_ptr<ITutorialEnvironment> env)
    : environment(std::move(env)) {}

TutorialModule::~TutorialModule() = default;

// Restarting the subscription first drops an earlier connection, so a second call does not deliver
// each state change twice. The callback receives true even when there is no state service to
// listen to.
void TutorialModule::Initialize(std::function<void(bool)> callback) {
  stateSubscription.Restart();
  if (auto* states = Tarvello::Core::States())
    states->ActiveStateChanged.Connect(this, &TutorialModule::OnActiveStateChanged,
                                       stateSubscription);
  isInitialized = true;
  if (callback) callback(true);
}

// The pending flag is cleared along with the wait, so a later TryDelayedRestaurantStart reports
// that nothing is left to do.
void TutorialModule::Deinitialize() {
  stateSubscription.Restart();
  delayedStart.Restart();
  delayedStartPending = false;
  isInitialized = false;
}

// Without save data a type counts as not completed, so its script can still start.
bool TutorialModule::IsCompleted(TutorialType type) const {
  ITutorialProgress* progress = environment->Progress();
  return progress && progress->IsTutorialTypeCompleted(type);
}

void TutorialModule::MarkCompleted(TutorialType type) {
  if (ITutorialProgress* progress = environment->Progress())
    progress->SetTutorialTypeCompleted(type);
  else
    Tarvello::Log::Error(fmt::format("Tutorial {} cannot be saved as completed: no save data.",
                                     Data::TutorialTypeName(type)));
}

bool TutorialModule::IsFirstTutorialFinished() const { return IsCompleted(Type::FirstTutorial); }

// A finish reported for a type that is not current, such as a repeated one, is ignored.
void TutorialModule::OnTutorialTypeFinish(TutorialType type) {
  if (!current || current->GetTutorialType() != type) return;
  // Moving the script into a local empties `current` before the type is marked, and keeps the
  // object alive until this method returns, since the call may come from the script itself.
  std::shared_ptr<SpecificTutorialBase> finished = std::move(current);
  MarkCompleted(type);
}

// Completes the script but leaves the overlay and pause as they are. `current` is free for the
// next tutorial, while the old script stays in `lingering` to hear that the level ended or was
// left.
void TutorialModule::ForceTutorialCompleteAndClearWithoutVisualPresentationClear() {
  if (!current) return;
  lingering = std::move(current);
  MarkCompleted(lingering->GetTutorialType());
}

void TutorialModule::InvokeTutorialStepStarted(const std::string& stepName, int stepNumber) {
  TutorialStepStarted.Raise(stepName, stepNumber);
}

// Returns null, after logging, both when creation throws and when the registry yields nothing.
std::shared_ptr<SpecificTutorialBase> TutorialModule::GenerateClassForType(TutorialType type) {
  std::string name = std::string(ScriptNamespace) + std::string(Data::TutorialTypeName(type));
  std::shared_ptr<SpecificTutorialBase> script;
  try {
    script = Base::Registry::Global().Create<SpecificTutorialBase>(name);
  } catch (const std::exception& error) {
    Tarvello::Log::Error(fmt::format("Tutorial script {} cannot be made: {}", name, error.what()));
    return nullptr;
  }
  if (!script) Tarvello::Log::Error(fmt::format("Tutorial type {} has no script.", name));
  return script;
}

void TutorialModule::MakeCurrent(TutorialType type) {
  std::shared_ptr<SpecificTutorialBase> script = GenerateClassForType(type);
  if (!script) return;
  // The lingering script is released only once its successor exists; a failed creation leaves it
  // in place.
  lingering.reset();
  // `current` is set before Attach, so anything Attach calls back into the module already sees
  // this script. The local pointer keeps the script alive even if it finishes during Attach.
  current = script;
  script->Attach(*this, *environment, type);
}

// Skips the checks of CheckStartTutorial, so it also runs a completed type or replaces a running
// script. The old script is held until the new one is attached; if none can be made, `current`
// stays empty.
void TutorialModule::ForceTutorialCreation(TutorialType type) {
  std::shared_ptr<SpecificTutorialBase> replaced = std::move(current);
  MakeCurrent(type);
}

void TutorialModule::CheckStartTutorial(TutorialType type) {
  if (current || IsCompleted(type)) return;
  ITutorialProgress* progress = environment->Progress();
  // With instant finish no script is made and `current` stays empty, so the later checks in the
  // same hook go on to mark their types as well.
  if (progress && progress->InstantTutorialFinish()) {
    MarkCompleted(type);
    return;
  }
  MakeCurrent(type);
}

TutorialModule::TutorialType TutorialModule::GetCurrentTutorialType() const {
  return current ? current->GetTutorialType() : Type::None;
}

// Hides the overlay and resumes the game first, then tells the script that both level and city are
// left, since it may be running in either.
void TutorialModule::ClearVisualsAndDrop() {
  if (ITutorialOverlay* overlay = environment->Overlay()) overlay->HideOverlay();
  if (ITutorialKitchen* kitchen = environment->Kitchen()) kitchen->UnpauseGame();
  if (current) {
    // The script gives back the input locks it raised before it goes.
    std::shared_ptr<SpecificTutorialBase> dropped = std::move(current);
    dropped->OnLevelLeft();
    dropped->OnCityLeft();
  }
  lingering.reset();
}

void TutorialModule::CompleteCurrentTutorial() {
  if (!current) return;
  // The type is read from `current`, so marking has to come before the drop.
  MarkCompleted(current->GetTutorialType());
  ClearVisualsAndDrop();
}

void TutorialModule::CompleteAllTutorials() {
  for (int value = 0; value <= LastTutorialType; ++value) MarkCompleted(Type(value));
  ClearVisualsAndDrop();
}

// ---- Kitchen hooks

void TutorialModule::OnRestaurantInitialized() {
  // While this is set, TryDelayedRestaurantStart keeps returning false, so the script's
  // OnRestaurantStart waits even if customers are ready.
  restaurantInitializePopupBlock = true;
  // Ends the listener of the level before, so only the new level's end reaches OnLevelEnded.
  levelEnd.Restart();
  if (ITutorialKitchen* kitchen = environment->Kitchen()) {
    kitchen->ListenToLevelEnd([this] { OnLevelEnded(); }, levelEnd);
    LevelFacts level = kitchen->Facts();
    auto at = [&](const char* restaurant, int levelIndex, int stageIndex) {
      return level.restaurantId == restaurant && level.levelIndex == levelIndex &&
             level.stageIndex == stageIndex;
    };
    if (at("sf.r2_burger_truck", 0, 0)) CheckStartTutorial(Type::SecondRestaurantTutorial);
    // Either position will do: level index 4 at stage 0, or 3 at stage 1. Level 4 at stage 1 does
    // not match.
    if (at("sf.r1_pancakes_cafe", 4, 0) || at("sf.r1_pancakes_cafe", 3, 1))
      CheckStartTutorial(Type::DishAdditionTutorial);
    if (at("hk.r2_dimsum", 0, 0)) CheckStartTutorial(Type::Hk02DimsumTutorial);
    // Tried on every level, after the lessons tied to one level. Once any check starts a script,
    // the rest do nothing: on a timed festival level the festival lesson goes first and the timer
    // lesson waits for a later level.
    CheckStartTutorial(Type::FirstTutorial);
    // The combo lesson is staged with the café's devices, so it waits for a café level.
    if (level.restaurantId == "sf.r1_pancakes_cafe") CheckStartTutorial(Type::ComboTutorial);
    if (level.cityId == "ff") {
      if (level.festivalId == "GrillParty")
        CheckStartTutorial(Type::FoodFestivalGrillPartyTutorial);
      else if (level.festivalId == "CandyLand")
        CheckStartTutorial(Type::FoodFestivalCandyTutorial);
      else if (level.festivalId == "TropicalStand")
        CheckStartTutorial(Type::FoodFestivalTropicalTutorial);
      // A goal of 3 starts it, 2 does not, and only if no script was started above.
      if (level.foodFestivalFailCoinsGoal >= 3) CheckStartTutorial(Type::ComboFFTutorial);
    }
    if (level.useTimeLimit) CheckStartTutorial(Type::TimerTutorial);
    if (level.dontBurn) CheckStartTutorial(Type::DontBurnTutorial);
    if (level.dontBin) CheckStartTutorial(Type::DontTrashTutorial);
    if (level.noCanceledOrders) CheckStartTutorial(Type::NoLosingCustomersTutorial);
    if (level.collectLikes) CheckStartTutorial(Type::LikeMechanicTutorial);
    if (level.cityId != "ff") {
      const std::pair<const char*, Type> specials[] = {
          {"leprechaun", Type::SpecialCustomer1Tutorial},
          {"dragon", Type::SpecialCustomer2Tutorial},
          {"geisha", Type::SpecialCustomer3Tutorial},
          {"surfer", Type::SpecialCustomer4Tutorial}};
      for (const auto& [customerId, type] : specials)
        for (const auto& [landmarkCustomer, landmarkLevel] : level.landmarkCustomers)
          if (landmarkCustomer == customerId) {
            // Only landmark level 1 counts; 0 or 2 starts nothing. The break then ends the search,
            // so just the first landmark listed for a customer is considered.
            if (landmarkLevel == 1) CheckStartTutorial(type);
            break;
          }
    }
  }
  // The local copy keeps the script alive if it finishes itself during the call and `current` is
  // emptied; the hooks below do the same. A script carried over from before is prepared here too,
  // not only one just started.
  if (auto keep = current) {
    keep->PrepareForLevel();
    keep->OnRestaurantInitialized();
  }
}

void TutorialModule::OnRestaurantStart() {
  // The restart must come before the token is taken: it ends an older wait, and the token then
  // belongs to the new one.
  delayedStart.Restart();
  delayedStartPending = true;
  if (auto* host = Tarvello::Core::EngineBehaviourHost()) {
    Base::LifetimeToken alive = delayedStart.GetToken();
    host->Update().Connect(
        [this, alive] {
          // A call that arrives after the wait was ended or replaced does nothing.
          if (!alive.Alive()) return;
          ITutorialKitchen* kitchen = environment->Kitchen();
          if (!kitchen) {
            // The level went away before it was ready: nothing to start.
            delayedStartPending = false;
            delayedStart.Restart();
            return;
          }
          if (TryDelayedRestaurantStart(kitchen->CustomerSpawnerReady())) delayedStart.Restart();
        },
        delayedStart);
  }
}

// Returns true when there is nothing left to wait for, which includes no start being pending. With
// customers ready but the popup block still set it returns false, and the next update tries again.
bool TutorialModule::TryDelayedRestaurantStart(bool customerSpawnerReady) {
  if (!delayedStartPending) return true;
  if (!customerSpawnerReady || restaurantInitializePopupBlock) return false;
  // Cleared before the script is called, so a nested call cannot start it twice.
  delayedStartPending = false;
  if (auto keep = current) keep->OnRestaurantStart();
  return true;
}

void TutorialModule::OnLevelEnded() {
  if (auto keep = current) keep->OnLevelEnded();
  if (auto keep = lingering) keep->OnLevelEnded();
}

// The wait is cancelled first, so a level that has been left cannot still start. `current` is kept
// and may carry on in the city, while a lingering script gets this last call and is released.
void TutorialModule::OnRestaurantLeft() {
  delayedStart.Restart();
  delayedStartPending = false;
  if (auto keep = current) keep->OnLevelLeft();
  if (auto keep = std::move(lingering)) keep->OnLevelLeft();
}

void TutorialModule::OnCityLeft() {
  if (auto keep = current) keep->OnCityLeft();
  if (auto keep = std::move(lingering)) keep->OnCityLeft();
}

// This and the plain forwarding hooks below reach only `current`; without one the event is
// dropped, and a lingering script does not hear it.
void TutorialModule::OnTutorialTapAnywhere() {
  if (auto keep = current) keep->OnTutorialTapAnywhere();
}
void TutorialModule::OnDishProcessorClicked(Presentation* presentation, const std::string& id) {
  if (auto keep = current) keep->OnDishProcessorClicked(presentation, id);
}
void TutorialModule::OnDishHolderClicked(Presentation* presentation, const std::string& id) {
  if (auto keep = current) keep->OnDishHolderClicked(presentation, id);
}
void TutorialModule::OnDishTransition(const Gameplay::Restaurants::Dish& dish) {
  if (auto keep = current) keep->OnDishTransition(dish);
}
void TutorialModule::OnDishTransfer(const Gameplay::Restaurants::Dish& dish) {
  if (auto keep = current) keep->OnDishTransfer(dish);
}
void TutorialModule::OnDishBurned(Gameplay::Restaurants::IDishProcessor& processor, int index) {
  if (ITutorialKitchen* kitchen = environment->Kitchen()) {
    LevelFacts level = kitchen->Facts();
    // Levels that forbid burning or binning do not start this lesson. The check comes before the
    // forwarding, so a script started here also receives the burn that started it.
    if (!level.dontBurn && !level.dontBin) CheckStartTutorial(Type::BurnedFoodTutorial);
  }
  if (auto keep = current) keep->OnDishBurned(processor, index);
}
void TutorialModule::OnDishTrashed() {
  if (auto keep = current) keep->OnDishTrashed();
}
void TutorialModule::OnOrderFailed(Gameplay::Restaurants::Customer& customer) {
  if (auto keep = current) keep->OnOrderFailed(customer);
}
void TutorialModule::OnDishHolderTrashedClicked(Presentation* presentation, const std::string& id) {
  if (auto keep = current) keep->OnDishHolderTrashedClicked(presentation, id);
}
void TutorialModule::OnLooseTimeUp() {
  if (auto keep = current) keep->OnLooseTimeUp();
}
void TutorialModule::OnUIElementClicked(const std::string& name) {
  if (auto keep = current) keep->OnUIElementClicked(name);
}

// ---- City hooks

void TutorialModule::OnCityStart() {
  // Until the first tutorial is completed nothing is started here, and a current script is not
  // told of the city either.
  if (!IsFirstTutorialFinished()) return;
  if (ITutorialScreen* screen = environment->Screen()) {
    CityFacts city = screen->Facts();
    if (city.unlockedCityToShow == "nap") CheckStartTutorial(Type::WorldMapTutorial);
    if (city.currentCityId == "nap") CheckStartTutorial(Type::NaplesTutorial);
    auto queued = [&](const char* id) {
      return std::find(city.buildingUpgradeQueue.begin(), city.buildingUpgradeQueue.end(), id) !=
             city.buildingUpgradeQueue.end();
    };
    if (queued("sf.l1_lombard_street")) CheckStartTutorial(Type::LandmarkTutorial);
    if (queued("sf.l2_china_town")) CheckStartTutorial(Type::LandmarkSecondTutorial);
    if (queued("nap.l1_neptune")) CheckStartTutorial(Type::NaplesAlbumTutorial);
    if (queued("sf.r2_burger_truck")) CheckStartTutorial(Type::SecondRestaurantMapTutorial);
    if (city.firstRestaurantLevel1Unlocked) CheckStartTutorial(Type::MapTutorial);
    // Tested ahead of the level 4 check, so with both levels unlocked the booster lesson comes
    // before the upgrade lesson.
    if (city.firstRestaurantLevel6Unlocked) CheckStartTutorial(Type::BoosterTutorial);
    if (city.firstRestaurantLevel4Unlocked) CheckStartTutorial(Type::UpgradeTutorial);
    CheckFoodFestivalTutorial();
    // Starts from 20 completed levels on; 19 is not enough.
    if (city.firstCityCompletedLevelCount > 19) CheckStartTutorial(Type::DailyMissionsTutorial);
  }
  // Needs no screen, and comes last, so it starts only when none of the checks above left a script
  // running.
  if (ITutorialProgress* progress = environment->Progress();
      progress && progress->LivesBelowMaximum())
    CheckStartTutorial(Type::LifeLosingTutorial);
  // Reaches a script started just above as well as one carried over from a level.
  if (auto keep = current) keep->OnCityStart();
}

void TutorialModule::CheckFoodFestivalTutorial() {
  ITutorialScreen* screen = environment->Screen();
  // A completed type returns before the city facts are gathered.
  if (!screen || IsCompleted(Type::FoodFestivalUnlockTutorial)) return;
  CityFacts city = screen->Facts();
  if (city.festivalRequirementMet && !city.activeFestivalId.empty())
    CheckStartTutorial(Type::FoodFestivalUnlockTutorial);
}

void TutorialModule::CheckGrindTutorial() {
  ITutorialProgress* progress = environment->Progress();
  ITutorialScreen* screen = environment->Screen();
  if (!progress || !screen) return;
  std::optional<double> days = progress->DaysSinceGrindTutorialShown();
  // Takes back the completion mark so the lesson can repeat: 1.5 days reopens it, exactly 1.0 does
  // not. With no earlier showing or no server date the mark stays as it is.
  if (days && *days > 1.0) progress->SetTutorialTypeCompleteStatus(Type::GrindTutorial, false);
  if (IsCompleted(Type::GrindTutorial)) return;
  std::string restaurantId;
  int levelId = -1;
  // Fills in the restaurant and level, and must succeed before the start, so that no grind script
  // begins without a level to show.
  if (!GrindTutorial::GrindTutorialLevelPossible(screen->Grind(), Base::Random::Default(),
                                                 restaurantId, levelId))
    return;
  CheckStartTutorial(Type::GrindTutorial);
  // The cast gives null when no script or another kind is current, for instance after instant
  // finish. The date is then not stored, so a lesson that was not shown does not count as shown.
  if (auto* grind = dynamic_cast<GrindTutorial*>(current.get())) {
    progress->StoreGrindTutorialShown();
    grind->SetLevelToShow(restaurantId, levelId);
  }
}

// Starts the same lessons as the upgrade queue in OnCityStart, for a building begun while the city
// is already open. OnCityStart is not called on a script started here.
void TutorialModule::OnCityBuildingStarted(City::BuildingPresentation* building) {
  if (!building) return;
  if (building->BuildingId() == "sf.l1_lombard_street") CheckStartTutorial(Type::LandmarkTutorial);
  if (building->BuildingId() == "sf.r2_burger_truck")
    CheckStartTutorial(Type::SecondRestaurantMapTutorial);
}

// Unlike the started hook, this passes a null building on to the script.
void TutorialModule::OnCityBuildingFinished(City::BuildingPresentation* building) {
  if (auto keep = current) keep->OnCityBuildingFinished(building);
}

void TutorialModule::OnCityBuildingFinishedAnimation() {
  if (auto keep = current) keep->OnCityBuildingFinishedAnimation();
}

// Leaving is handled before entering. From one restaurant state to another, the opposite order
// would let OnRestaurantLeft cancel the delayed start that OnRestaurantStart had just set up.
void TutorialModule::OnActiveStateChanged(Tarvello::States::IState* previous,
                                          Tarvello::States::IState* next) {
  if (IsStateOf(previous, RestaurantStateTypeName)) OnRestaurantLeft();
  if (IsStateOf(previous, CityStateTypeName)) OnCityLeft();
  if (IsStateOf(next, RestaurantStateTypeName))
    OnRestaurantStart();
  else if (IsStateOf(next, CityStateTypeName))
    OnCityStart();
}

}  // namespace Simmerak::Tutorial
