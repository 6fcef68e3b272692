/*
 * Moves the game between city and restaurant and owns the current object of each kind. Both
 * transitions follow one path: check, build and initialize the new object, raise its event, then
 * ask the state service to switch or reload, and finish in a callback. On a switch the object
 * being left is released in that callback; on a reload it is released first, because the new one
 * takes its place in the same member. RunRestaurantStart and RunCityArrival then do the work that
 * needs the new state active, and a first arrival in a city can lead straight on to the tutorial's
 * restaurant.
 */
#include "game/flow/GameplayModule.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/plugins/IPluginsService.h"
#include "framework/states/IStateService.h"
#include "game/city/City.h"
#include "game/config/Cities.h"
#include "game/config/Configuration.h"
#include "game/config/ContentState.h"
#include "game/config/DevDebug.h"
#include "game/config/IdUtility.h"
#include "game/config/LevelData.h"
#include "game/config/Restaurants.h"
#include "game/config/TutorialsConfig.h"
#include "game/flow/CityState.h"
#include "game/flow/LevelHooks.h"
#include "game/flow/RestaurantState.h"
#include "game/flow/UIFacadeDefault.h"
#include "game/gameplay/ConfigurationRecords.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/LevelServices.h"
#include "game/gameplay/Restaurant.h"
#include "game/gameplay/RestaurantSettings.h"
#include "game/modules/IAudioModule.h"
#include "game/modules/IDataModule.h"
#include "game/modules/Modules.h"
#include "game/save/ProgressSections.h"
#include "game/save/SaveData.h"
#include "game/store/IStoreModule.h"
#include "game/tutorial/ITutorialModule.h"

namespace Simmerak::Flow {

using Tarvello::Log;
namespace Rules = Gameplay::Restaurants;

namespace {

constexpr const char* kDefaultCityId = "sf";
constexpr const char* kFirstRestaurantId = "sf.r1_pancakes_cafe";
// One unlocked booster of these is enough for AnyHelperBoosterUnlocked, and so for the booster
// window before a level.
constexpr const char* kHelperBoosters[] = {"BoostInstaCook", "BoostDontBurn",
                                           "BoostMultiplicationMoney"};

Data::Configuration* Config() { return Data::Configuration::Current(); }

Tarvello::States::IStateService* States() { return Tarvello::Core::States(); }

// The cast also accepts states derived from CityState, and a null current state gives false.
bool IsCityStateCurrent() {
  auto* states = States();
  return states && dynamic_cast<CityState*>(states->CurrentState()) != nullptr;
}

bool IsRestaurantStateCurrent() {
  auto* states = States();
  return states && dynamic_cast<RestaurantState*>(states->CurrentState()) != nullptr;
}

/// Whether a level can run: the services are installed with the kitchen's configuration, save
/// and flow adapters.
bool LevelServicesComplete() {
  Rules::LevelServices* services = Rules::TryServices();
  return services && services->config && services->save && services->flow && services->ui;
}

/// Points the level's services at the restaurant being played.
void SetLevelRestaurant(Rules::Restaurant* restaurant) {
  if (Rules::LevelServices* services = Rules::TryServices())
    services->currentRestaurant = restaurant;
}

}  // namespace

GameplayModule::GameplayModule() = default;

// Transition callbacks hold a weak_ptr to alive and test whether it has expired, not the bool
// inside. Do not store another shared_ptr to it elsewhere, or they would run on a destroyed
// module. Services installed by someone else are left in place, hence the address comparison.
GameplayModule::~GameplayModule() {
  *alive = false;
  // The process's level services must not point into a module that is gone.
  if (levelServices && Rules::TryServices() == &levelServices->Services())
    Rules::InstallServices(nullptr);
}

void GameplayModule::Initialize(Callback callback) {
  // The facade must exist before Install, which receives its raw pointer. A repeated call builds a
  // new facade but keeps the installer, so Install has to run again to hand over the new address.
  uiFacade = std::make_unique<UIFacadeDefault>();
  if (!levelServices) levelServices = std::make_unique<LevelServicesInstaller>();
  levelServices->Install(uiFacade.get());
  isInitialized = true;
  if (callback) callback(true);
}

// The city wins when both objects exist, which happens during a transition. On the way to a
// restaurant this still names the city being left; on the way to a city it already names the new
// one. With neither object it throws, so callers need one of them to be active.
std::string GameplayModule::CurrentCityId() const {
  if (currentCity) return currentCity->Id();
  if (currentRestaurant) return Data::IdUtility::GetCityId(currentRestaurant->Id());
  throw std::logic_error("Neither city nor restaurant is active. This is invalid.");
}

// Without a configuration this is false before CurrentCityId is asked; with one, it throws like
// CurrentCityId when neither object exists.
bool GameplayModule::IsLastUnlockedCurrent() const {
  Data::Configuration* configuration = Config();
  return configuration && CurrentCityId() == configuration->Cities()->GetLastUnlockedCityId();
}

bool GameplayModule::IsDevDebug() const { return Data::IsDevDebug(); }

// The stored switch counts only in a development setting: with the switch on but IsDevDebug false,
// the answer is false.
bool GameplayModule::FastUpgradeCameraDebug() const {
  return IsDevDebug() && fastUpgradeCameraDebug;
}

bool GameplayModule::DisplayUpgradesNamesDebug() const {
  return IsDevDebug() && displayUpgradesNamesDebug;
}

bool GameplayModule::AnyHelperBoosterUnlocked() const {
  Data::IContentState& state = Data::ContentState::Current();
  return std::any_of(std::begin(kHelperBoosters), std::end(kHelperBoosters),
                     [&](const char* id) { return state.IsUnlocked(id); });
}

// Decides both whether the level is held at its start and whether the booster window is requested,
// so TransitionToRestaurant and RunRestaurantStart must agree on it. False without a current
// restaurant.
bool GameplayModule::OffersBoostersAtStart() const {
  return currentRestaurantData && !currentRestaurantData->IsFoodFestival() &&
         AnyHelperBoosterUnlocked();
}

bool GameplayModule::CanTransition(const std::string& target) const {
  Tarvello::States::IStateService* states = States();
  if (!states) {
    Log::Error("Cannot enter " + target + ": the state service is not installed.");
    return false;
  }
  if (states->IsSwitchingState()) {
    // Refused before anything is built or released, so the current object stays whole.
    Log::Warning("Cannot enter " + target + " while the state is being switched.");
    return false;
  }
  return true;
}

bool GameplayModule::IsCityLoaded(const std::string& cityId) const {
  return currentCity && currentCity->Id() == cityId;
}

// An empty id, such as when no city was played yet, gives "sf" silently. An unknown city or one
// marked as work in progress also gives "sf", but with a warning.
std::string GameplayModule::PlayableCityId(const std::string& cityId) {
  Data::Configuration* configuration = Config();
  if (!configuration || cityId.empty()) return kDefaultCityId;
  std::shared_ptr<Data::CityData> city = configuration->Cities()->GetCityData(cityId);
  if (!city || city->WorkInProgress()) {
    Log::Warning("The last played city " + cityId + " cannot be entered; entering " +
                 kDefaultCityId + ".");
    return kDefaultCityId;
  }
  return cityId;
}

// The event goes out before Deinitialize, so listeners can still use the city. It is raised even
// when there is no city, with an empty id, so listeners must accept that.
void GameplayModule::ReleaseCity() {
  CityWillDeinitialize.Raise(currentCity ? currentCity->Id() : std::string());
  if (currentCity) currentCity->Deinitialize();
  currentCity.reset();
}

void GameplayModule::ReleaseRestaurant() {
  RestaurantWillDeinitialize.Raise(currentRestaurant ? currentRestaurant->Id() : std::string());
  if (currentRestaurant) currentRestaurant->Deinitialize();
  // The level services hold a raw pointer, so it is cleared before the reset below can destroy the
  // restaurant. The event above follows the same rule as in ReleaseCity, empty id included.
  SetLevelRestaurant(nullptr);
  currentRestaurant.reset();
  currentRestaurantData.reset();
}

void GameplayModule::TransitionToRestaurant(
    std::shared_ptr<Data::RestaurantData> targetRestaurantData,
    std::shared_ptr<Rules::RestaurantSettings> targetSettings, TransitionType type) {
  if (!targetRestaurantData || !targetSettings) {
    Log::Error("A restaurant transition needs the restaurant and its settings.");
    return;
  }
  if (!CanTransition("restaurant " + targetRestaurantData->Id())) return;
  if (!LevelServicesComplete()) {
    // A kitchen cannot run without them; refuse before the current object is touched.
    Log::Error("Cannot enter restaurant " + targetRestaurantData->Id() +
               ": no level services are installed.");
    return;
  }
  // On a retry from inside a restaurant the old kitchen is released now. Coming from the city, the
  // city stays whole until the switch has finished.
  const bool reload = IsRestaurantStateCurrent();
  if (reload) ReleaseRestaurant();
  transitionType = type;
  currentRestaurantData = targetRestaurantData;
  currentRestaurant = std::make_shared<Rules::Restaurant>(
      Rules::Records::FromConfiguration(*targetRestaurantData), targetSettings);
  // Set before Initialize, so that code reached from there already finds this restaurant in the
  // level services.
  SetLevelRestaurant(currentRestaurant.get());
  currentRestaurant->Initialize();
  // The level's loop starts as its state becomes active, but the boosters window that pauses
  // it comes frames later; until that window is closed the level stands at its start.
  if (OffersBoostersAtStart() && currentRestaurant->HasGame())
    currentRestaurant->Game().HoldStart(true);
  RestaurantInitialized.Raise(currentRestaurant->Id());

  // The state service may call back after this module is destroyed; the weak pointer lets the
  // callback notice that before it touches any member.
  std::weak_ptr<bool> guard = alive;
  if (reload) {
    States()->ReloadCurrentState([this, guard] {
      if (!guard.expired()) RunRestaurantStart();
    });
    return;
  }
  States()->SwitchState<RestaurantState>([this, guard](RestaurantState*) {
    if (guard.expired()) return;
    // Released here and not earlier, so the city state being left still has its city while the
    // switch runs. The reload path has no such call, because the switch into the restaurant
    // already released the city.
    ReleaseCity();
    RunRestaurantStart();
  });
}

// A festival level, or one with no helper booster unlocked, skips the window: tutorials are
// unlocked and the HUD particles play at once. A normal level with a booster unlocked asks for the
// window and stays held while it shows. Boosters in the settings are consumed in both cases,
// except when none is unlocked, where the method returns first.
void GameplayModule::RunRestaurantStart() {
  if (!currentRestaurant || !currentRestaurantData) return;
  if (Modules::IAudioModule* audio = Modules::Modules::Audio())
    audio->SetMusic(currentRestaurantData->BackgroundMusicClipName());
  Tutorial::ITutorialModule* tutorials = Modules::Modules::Tutorial();
  // The static_cast relies on Initialize being the place that fills uiFacade, with a
  // UIFacadeDefault. Storing another type there would break it without a compile error; before
  // Initialize it is simply null.
  UIFacadeDefault* facade = static_cast<UIFacadeDefault*>(uiFacade.get());
  if (!OffersBoostersAtStart()) {
    if (tutorials) tutorials->UnlockTutorialStartWindow();
    if (facade) facade->PlayHudStartParticles();
    if (!AnyHelperBoosterUnlocked()) return;
  } else if ((!facade || !facade->ShowBoosterSelection()) && currentRestaurant->HasGame()) {
    currentRestaurant->Game().HoldStart(false);  // no window to start from: it starts at once
  }
  Store::IStoreModule* store = Modules::Modules::Store();
  if (!store || !currentRestaurant->HasGame()) return;
  // The game is told only of boosters the store could really take: three listed and two in stock
  // gives two InvokeBoosterUsed calls.
  for (const std::string& booster : currentRestaurant->CurrentSettings().activeBoosters)
    if (store->TryConsumeItem(booster, 1)) currentRestaurant->Game().InvokeBoosterUsed();
}

void GameplayModule::TransitionToCity(std::shared_ptr<Data::CityData> targetCityData) {
  if (!targetCityData) {
    Log::Error("A city transition needs the city's record.");
    return;
  }
  if (!CanTransition("city " + targetCityData->Id())) return;
  // Mirrors TransitionToRestaurant: re-entering the city replaces the city object before the
  // reload, while a restaurant being left survives until the switch callback.
  const bool reload = IsCityStateCurrent();
  if (reload) ReleaseCity();
  currentCity = std::make_shared<City::City>(targetCityData);
  currentCity->Initialize();
  // currentCity is already the new one, so CurrentCityId names it even though the old restaurant
  // may still exist.
  CityInitialized.Raise(CurrentCityId());

  std::weak_ptr<bool> guard = alive;
  if (reload) {
    States()->ReloadCurrentState([this, guard] {
      if (!guard.expired()) RunCityArrival();
    });
    return;
  }
  States()->SwitchState<CityState>([this, guard](CityState*) {
    if (guard.expired()) return;
    // Also runs when no restaurant was played, as on the first entry after start-up, and then
    // raises the event with an empty id.
    ReleaseRestaurant();
    RunCityArrival();
  });
}

void GameplayModule::TransitionToCity(const std::string& cityId) {
  Data::Configuration* configuration = Config();
  if (!configuration) {
    Log::Error("Cannot enter city " + cityId + " without the game configuration.");
    return;
  }
  // Unplayable ids become "sf" here. If even that has no record, the other overload receives null,
  // logs it and stays where it is.
  TransitionToCity(configuration->Cities()->GetCityData(PlayableCityId(cityId)));
}

void GameplayModule::RunCityArrival() {
  if (!currentCity) return;
  if (Modules::IDataModule* data = Modules::Modules::Data(); data && data->SaveData())
    data->SaveData()->Cities().SetLastPlayedCityId(currentCity->Id());
  Tutorial::ITutorialModule* tutorials = Modules::Modules::Tutorial();
  // A missing tutorial module counts as a finished first tutorial, so the player simply stays in
  // the city with its music.
  if (!tutorials || tutorials->IsFirstTutorialFinished()) {
    if (Modules::IAudioModule* audio = Modules::Modules::Audio())
      audio->SetMusic(currentCity->Data().BackgroundMusicClipName());
    return;
  }
  tutorials->ForceTutorialCreation(Data::TutorialType::FirstTutorial);
  Data::Configuration* configuration = Config();
  std::shared_ptr<Data::RestaurantData> first =
      configuration ? configuration->Restaurants()->GetRestaurantData(kFirstRestaurantId) : nullptr;
  if (!first) {
    Log::Error(std::string("The first tutorial's restaurant ") + kFirstRestaurantId +
               " is not configured.");
    return;
  }
  // Each lookup is checked before the stage is used: level 0 must exist, hold a group and have at
  // least one stage, whose first entry is the one played. When a check fails the player stays in
  // the city.
  auto level = first->LevelGroupsData().find(0);
  if (level == first->LevelGroupsData().end() || !level->second ||
      level->second->Levels().empty()) {
    Log::Error(std::string("The first tutorial's restaurant ") + kFirstRestaurantId +
               " has no stage in level 0.");
    return;
  }
  if (!LevelServicesComplete()) {
    Log::Error("Cannot start the first tutorial's level: no level services are installed.");
    return;
  }
  auto settings = std::make_shared<Rules::RestaurantSettings>(
      level->second->Levels().front(), std::string(), std::vector<std::string>{});
  // This runs inside the callback of the city switch, and CanTransition refuses while a switch is
  // in progress, so it depends on IsSwitchingState being false by then. The city state is now
  // current, so the call takes the switch path and releases the city just entered.
  TransitionToRestaurant(first, settings, TransitionType::LevelSelect);
}

}  // namespace Simmerak::Flow
