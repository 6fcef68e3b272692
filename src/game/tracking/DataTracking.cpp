/*
 * Runs daily resets off the server clock and sends level and rewarded-video events to the plug-in
 * analytics. DataTracking listens to state changes and builds a RestaurantTracking on entering a
 * restaurant state, while its AdvertsTracking is started through the init queue.
 * RestaurantTracking stores the start parameters when it sends level_start, and level_end is a
 * copy of them with the results added, so the start has to come first. Signal connections hang on
 * a `handlers` lifetime, and restarting it in Deinitialize detaches them.
 */
#include "game/tracking/DataTracking.h"

#include "framework/kernel/Core.h"
#include "framework/kernel/plugins/IPluginsService.h"
#include "framework/states/IStateService.h"
#include "game/addons/Adverts.h"
#include "game/addons/IAddonsModule.h"
#include "game/addons/ITimer.h"
#include "game/config/Cities.h"
#include "game/config/Configuration.h"
#include "game/config/FoodFestivals.h"
#include "game/config/IdUtility.h"
#include "game/config/ShopConfig.h"
#include "game/config/TutorialsConfig.h"
#include "game/flow/CityState.h"
#include "game/flow/IGameplayModule.h"
#include "game/flow/RestaurantState.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/Restaurant.h"
#include "game/modules/AsyncInitQueue.h"
#include "game/modules/Modules.h"
#include "game/save/ProgressSections.h"
#include "game/save/SaveData.h"
#include "game/save/WealthSections.h"
#include "game/tracking/ServerTime.h"

namespace Simmerak::Tracking {
namespace {

// Null when the plug-in service or its tracking part is absent; callers test for that and then
// send nothing.
Tarvello::Plugins::ITracking* Analytics() {
  auto* plugins = Tarvello::Core::Plugins();
  return plugins ? plugins->Tracking() : nullptr;
}

// Looked up anew on each call, so the trackers do not store a pointer to a restaurant that may be
// replaced meanwhile.
Gameplay::Restaurants::Restaurant* CurrentRestaurant() {
  Flow::IGameplayModule* gameplay = Modules::Modules::Gameplay();
  return gameplay ? gameplay->CurrentRestaurant() : nullptr;
}

}  // namespace

BaseDayEventTrackingModule::BaseDayEventTrackingModule(Tracking::ServerTime& serverTime)
    : serverTime(serverTime) {}

// The timer's callbacks capture a raw `this`, so it must not fire once the module is gone.
BaseDayEventTrackingModule::~BaseDayEventTrackingModule() {
  if (resettingTimer) resettingTimer->Stop();
}

Base::DateTime BaseDayEventTrackingModule::TodaysResetTime() const {
  return serverTime.ServerDate().Date().AddHours(UtcResetHour());
}

// With a reset hour of 10, 08:00 gives 7200 and 12:00 gives -7200 + 86400 = 79200. Exactly 10:00
// gives a full day instead of 0, so a timer started at that moment does not fire at once.
double BaseDayEventTrackingModule::SecondsToNextReset() const {
  double seconds = (TodaysResetTime() - serverTime.ServerDate()).TotalSeconds();
  if (seconds <= 0) seconds += 86400.0;
  return seconds;
}

// Finds the latest scheduled reset that has already passed: with a reset hour of 10 that is
// yesterday's 10:00 at 08:00, and today's 10:00 at 12:00. ResetEvent receives that scheduled time,
// not the current one.
void BaseDayEventTrackingModule::TryReset() {
  Base::DateTime reset = TodaysResetTime();
  if (reset > serverTime.ServerDate()) reset = reset.AddDays(-1);
  if (DateTimeOfLastReset() != reset) ResetEvent(reset);
}

// The catch-up reset runs before the timer starts, and availability is read last, so the cached
// flag reflects the state after the reset.
void BaseDayEventTrackingModule::Initialize(Callback callback) {
  TryReset();
  resettingTimer = CreateTimer();
  resettingTimer->Start(
      static_cast<float>(SecondsToNextReset()), [this] { OnTimer(); }, false);
  // A completed level can open the event, so each one refreshes the cached flag. Without a save
  // nothing is connected here.
  if (Save::SaveData* save = Save::Current())
    save->Restaurants().LevelCompleted.Connect(
        [this](std::string, int, int) { RefreshEventAvailability(); }, handlers);
  eventAvailability = IsEventAvailable();
  isInitialized = true;
  if (callback) callback(true);
}

// Ends the one-shot run begun in Initialize and starts the same timer again as a repeating one,
// whose callback calls ResetEvent directly.
void BaseDayEventTrackingModule::OnTimer() {
  ResetEvent(serverTime.ServerDate());
  // From the first reset on, one a day.
  resettingTimer->Start(
      static_cast<float>(SecondsToNextReset()), [this] { ResetEvent(serverTime.ServerDate()); },
      true);
}

// The timer is stopped but kept, so ResettingTimer still returns it afterwards.
void BaseDayEventTrackingModule::Deinitialize() {
  handlers.Restart();
  if (resettingTimer) resettingTimer->Stop();
  isInitialized = false;
}

// Only the city with the id "sf" counts. A missing configuration or city reads as not finished.
bool BaseDayEventTrackingModule::IsRequiredLevelFinished() const {
  auto* configuration = Data::Configuration::Current();
  auto* cities = configuration ? configuration->Cities() : nullptr;
  auto city = cities ? cities->GetCityData("sf") : nullptr;
  return city && city->GetCompletedLevelCount() >= CompletedLevelsToUnlockEvent();
}

void RestaurantTracking::Initialize(Callback callback) {
  SendLevelStart();
  Attach();
  isInitialized = true;
  if (callback) callback(true);
}

void RestaurantTracking::Deinitialize() {
  handlers.Restart();
  isInitialized = false;
}

// The parameters are stored even when there is no analytics, because OnGameFinished builds on
// them. Without a current restaurant the map keeps its previous content and nothing is sent.
void RestaurantTracking::SendLevelStart() {
  Gameplay::Restaurants::Restaurant* restaurant = CurrentRestaurant();
  if (!restaurant) return;
  const std::string& id = restaurant->Id();
  auto* configuration = Data::Configuration::Current();
  auto* festivals = configuration ? configuration->FoodFestivals() : nullptr;
  bool festival = false;
  if (festivals)
    for (const std::string& festivalId : festivals->AllFoodFestivalIds())
      festival = festival || festivals->GetFoodFestivalRestaurantId(festivalId) == id;
  // level_number is the index as it stands, so index 0 and a restaurant without a game both send
  // "0".
  LevelStartedParameters = {
      {"start_cause", festival ? "foodFestival" : "standard"},
      {"level_number",
       std::to_string(restaurant->HasGame() ? restaurant->Game().LevelData->LevelIndex() : 0)},
      {"city_name", Data::IdUtility::GetCityId(id)},
      {"restaurant_name", id},
  };
  if (auto* analytics = Analytics()) analytics->LogEvent("level_start", LevelStartedParameters);
}

// Connects only to a game that already exists; with none running, no level_end will follow.
void RestaurantTracking::Attach() {
  Gameplay::Restaurants::Restaurant* restaurant = CurrentRestaurant();
  if (restaurant && restaurant->HasGame())
    restaurant->Game().Finished.Connect(this, &RestaurantTracking::OnGameFinished, handlers);
}

// Works on a copy, so level_end repeats the keys of level_start and the stored start parameters
// stay unchanged.
void RestaurantTracking::OnGameFinished(bool win) {
  Gameplay::Restaurants::Restaurant* restaurant = CurrentRestaurant();
  LevelFinishedParameters = LevelStartedParameters;
  LevelFinishedParameters["result"] = win ? "win" : "lose";
  LevelFinishedParameters["customers_served"] = std::to_string(
      restaurant && restaurant->HasGame() ? restaurant->Game().progress.ServedCustomers() : 0);
  LevelFinishedParameters["special_customers_served"] = "0";
  LevelFinishedParameters["unserved_customers"] = "0";
  Save::SaveData* save = Save::Current();
  LevelFinishedParameters["new_stars"] = std::to_string(
      save && restaurant
          ? save->Restaurants().GetCompletedStagesCountForRestaurant(restaurant->Id())
          : 0);
  LevelFinishedParameters["special_customer_showed"] = "0";
  LevelFinishedParameters["food_served"] = std::to_string(
      restaurant && restaurant->HasGame() ? restaurant->Game().progress.ServedDishes() : 0);
  LevelFinishedParameters["food_burned"] = "0";
  LevelFinishedParameters["food_trashed"] = "0";
  if (auto* analytics = Analytics()) analytics->LogEvent("level_end", LevelFinishedParameters);
}

void AdvertsTracking::Initialize(Callback callback) {
  if (Addons::IAddonsModule* addons = Modules::Modules::Addons())
    if (Addons::Adverts* adverts = addons->Adverts())
      adverts->VideosPlaybackFinished.Connect(this, &AdvertsTracking::OnVideoFinished, handlers);
  isInitialized = true;
  if (callback) callback(true);
}

void AdvertsTracking::Deinitialize() {
  handlers.Restart();
  isInitialized = false;
}

// The advert id is both the key into the shop configuration and the ad_source sent. An id without
// a record still sends the event, with an empty reward type and an amount of "0".
void AdvertsTracking::OnVideoFinished(std::string advertId) {
  auto* configuration = Data::Configuration::Current();
  auto* shop = configuration ? configuration->Shop() : nullptr;
  const Data::AdDataExternal* record = shop ? shop->GetAdvertDataExternal(advertId) : nullptr;
  if (auto* analytics = Analytics())
    analytics->LogEvent("ad_view",
                        {{"action", "finished"},
                         {"location", ""},
                         {"reward_type", record ? record->RewardId() : ""},
                         {"reward_amount", std::to_string(record ? record->RewardCount() : 0)},
                         {"ad_source", advertId},
                         {"ad_type", "reward"}});
}

DataTracking::DataTracking() = default;
// Defined here because the header only forward-declares AsyncInitQueue, and the unique_ptr needs
// the complete type to delete it.
DataTracking::~DataTracking() {
  if (initQueue) initQueue->Deinitialize();
}

void DataTracking::Initialize(Callback callback) {
  if (auto* states = Tarvello::Core::States())
    states->ActiveStateChanged.Connect(this, &DataTracking::OnActiveStateChanged, handlers);
  adverts = std::make_shared<AdvertsTracking>();
  initQueue = std::make_unique<Modules::AsyncInitQueue>();
  initQueue->Add(adverts);
  // The flag is set before the callback runs, so the caller already sees the result through
  // IsInitialized.
  initQueue->Execute([this, callback = std::move(callback)](bool success) {
    isInitialized = success;
    if (callback) callback(success);
  });
}

// The restaurant tracker is detached but not released, so Restaurant() can still return it.
void DataTracking::Deinitialize() {
  if (initQueue) initQueue->Deinitialize();
  handlers.Restart();
  if (restaurant) restaurant->Deinitialize();
  isInitialized = false;
}

// Entering a restaurant state detaches the old tracker before replacing it, so one finished game
// is not reported by two trackers. States other than restaurant and city leave the tracker alone.
void DataTracking::OnActiveStateChanged(Tarvello::States::IState*,
                                        Tarvello::States::IState* current) {
  if (dynamic_cast<Flow::RestaurantState*>(current)) {
    if (restaurant) restaurant->Deinitialize();
    restaurant = std::make_shared<RestaurantTracking>();
    // The same steps as RestaurantTracking::Initialize, without a callback.
    restaurant->SendLevelStart();
    restaurant->Attach();
    restaurant->SetInitialized(true);
  } else if (dynamic_cast<Flow::CityState*>(current) && restaurant) {
    restaurant->Deinitialize();
    restaurant.reset();
  }
}

// Empty without a configuration or a save. Cities that have no configured parameter name are left
// out.
std::map<std::string, std::string> DataTracking::BalanceParameters() const {
  std::map<std::string, std::string> parameters;
  auto* configuration = Data::Configuration::Current();
  Save::SaveData* save = Save::Current();
  if (!configuration || !save) return parameters;
  if (auto* cities = configuration->Cities(); cities && configuration->DataTracking())
    for (const std::string& cityId : cities->AllCitiesIds())
      if (const std::string* name =
              configuration->DataTracking()->GetCityCurrencyParameterName(cityId))
        parameters[*name] = std::to_string(save->Items().GetSoftCurrencyCount(cityId));
  parameters["gem_balance"] = std::to_string(save->Items().HardCurrency());
  parameters["heart_balance"] = std::to_string(save->Items().Lives());
  if (auto* cities = configuration->Cities())
    parameters["max_level"] = cities->GetUnlockedCityRestaurantLevel();
  return parameters;
}

}  // namespace Simmerak::Tracking
