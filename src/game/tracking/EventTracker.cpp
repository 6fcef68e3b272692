/*
 * Turns signals from gameplay, store, save, tutorial and adverts into named events with ordered
 * parameters. Initialize connects the handlers; each one fills a Parameters object and passes it
 * to LogEvent, which puts the common attributes in front and writes the text to the log and to a
 * capped list given to LogChanged listeners. Two counters outlive a single event:
 * boostersUsedInLevel starts over with each restaurant, and totalUpgrades is counted once and then
 * raised per upgrade. Missing modules, save or configuration mostly lead to zeros, empty strings
 * or absent keys instead of failures.
 */
#include "game/tracking/EventTracker.h"

#include <algorithm>

#include "base/Culture.h"
#include "base/DateTime.h"
#include "base/Format.h"
#include "framework/kernel/Log.h"
#include "game/addons/Adverts.h"
#include "game/addons/IAddonsModule.h"
#include "game/config/Cities.h"
#include "game/config/Configuration.h"
#include "game/config/IdUtility.h"
#include "game/config/LevelData.h"
#include "game/config/Restaurants.h"
#include "game/config/UpgradesConfig.h"
#include "game/flow/IGameplayModule.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/Restaurant.h"
#include "game/gameplay/RestaurantSettings.h"
#include "game/modules/ABTestModule.h"
#include "game/modules/IDataModule.h"
#include "game/modules/Modules.h"
#include "game/save/ProgressSections.h"
#include "game/save/SaveData.h"
#include "game/save/WealthSections.h"
#include "game/store/IStoreModule.h"
#include "game/store/SubscriptionItemBinding.h"
#include "game/tutorial/ITutorialModule.h"

namespace Simmerak::Tracking {
namespace {

using Parameters = EventTracker::Parameters;

struct CityBalance {
  const char* key;
  const char* cityId;
};
// The analytics names of the cities' balances, spelling included, as the reports expect them.
constexpr CityBalance cityBalances[] = {
    {"coins_balance_SanFrancisco", "sf"}, {"coins_balance_Naples", "nap"},
    {"coins_balance_Berlin", "ber"},      {"coins_balance_HonkKong", "hk"},
    {"coins_balance_Mumbai", "mb"},
};

// Pairs the reported key with the item id the store is asked for.
struct BoosterCount {
  const char* key;
  const char* itemId;
};
// Read twice in GetCommonAttributes, for the sum and for the single counts, so an entry added here
// shows up in both.
constexpr BoosterCount boosterCounts[] = {
    {"second_chance_count", "BoostNextChance"},
    {"three_customers_count", "BoostMoreCustomers"},
    {"30_seconds_count", "BoostAdditionalSeconds"},
    {"double_coins_count", "BoostMultiplicationMoney"},
    {"instant_cook_count", "BoostInstaCook"},
    {"anti_burn_count", "BoostDontBurn"},
};

// Tries the alternatives in turn; what is neither text nor number has to be a bool, since std::get
// throws otherwise. Bools are written with a capital letter, "True" or "False".
std::string Text(const EventTracker::Value& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* number = std::get_if<std::int32_t>(&value)) return std::to_string(*number);
  return std::get<bool>(value) ? "True" : "False";
}

// A value outside the named cases is written as its number, so the event still shows what came in.
// There is no default case, which lets compilers that check enum switches point out a new
// enumerator.
std::string LevelEndName(Flow::LevelEndType type) {
  switch (type) {
    case Flow::LevelEndType::Win:
      return "win";
    case Flow::LevelEndType::Lose:
      return "lose";
    case Flow::LevelEndType::Exit:
      return "exit";
  }
  return std::to_string(static_cast<int>(type));
}

// Falls back to the number for unnamed values, as LevelEndName does.
std::string GoalName(Data::RestaurantGameGoal goal) {
  switch (goal) {
    case Data::RestaurantGameGoal::None:
      return "None";
    case Data::RestaurantGameGoal::ServeCustomers:
      return "ServeCustomers";
    case Data::RestaurantGameGoal::ServeDishes:
      return "ServeDishes";
    case Data::RestaurantGameGoal::CollectMoney:
      return "CollectMoney";
    case Data::RestaurantGameGoal::CollectLikes:
      return "CollectLikes";
  }
  return std::to_string(static_cast<int>(goal));
}

Data::Configuration* Config() { return Data::Configuration::Current(); }

// Counts list entries, not distinct ids: an id listed twice and unlocked adds 2. Without a save
// the result is 0.
int CountUnlocked(const std::vector<std::string>& ids) {
  Save::SaveData* save = Save::Current();
  if (!save) return 0;
  return static_cast<int>(std::count_if(ids.begin(), ids.end(), [&](const std::string& id) {
    return save->UnlockedContent().IsUnlocked(id);
  }));
}

// An empty list stands for a missing upgrade configuration, so CountUnlocked on it gives 0.
std::vector<std::string> PossibleUpgrades(const std::string& restaurantId) {
  auto* configuration = Config();
  auto* upgrades = configuration ? configuration->Upgrades() : nullptr;
  return upgrades ? upgrades->GetPossibleUpgradesForRestaurantId(restaurantId)
                  : std::vector<std::string>{};
}

// Returns the locale key, not a translated name, so the value does not change with the player's
// language. Empty when the restaurant has no data.
std::string RestaurantName(const std::string& restaurantId) {
  auto* configuration = Config();
  auto* restaurants = configuration ? configuration->Restaurants() : nullptr;
  auto data = restaurants ? restaurants->GetRestaurantData(restaurantId) : nullptr;
  return data ? data->NameLocaleKey() : std::string();
}

// One-based: an unlock index of 0 becomes 1, which leaves 0 for a missing configuration.
int CityNumber(const std::string& cityId) {
  auto* configuration = Config();
  auto* cities = configuration ? configuration->Cities() : nullptr;
  return cities ? cities->IndexOfUnlock(cityId) + 1 : 0;
}

std::string CurrentCityId() {
  Flow::IGameplayModule* gameplay = Modules::Modules::Gameplay();
  return gameplay ? gameplay->CurrentCityId() : std::string();
}

}  // namespace

// Keeps keys unique and in the order of their first use. Setting "a", "b" and then "a" again
// changes the first entry in place and leaves two entries. The search is linear, which suits the
// short lists built here.
void EventTracker::Parameters::Set(const std::string& key, Value value) {
  for (auto& [existing, stored] : entries)
    if (existing == key) {
      stored = std::move(value);
      return;
    }
  entries.emplace_back(key, std::move(value));
}

// Null for an unknown key. The pointer leads to the stored value, not to a copy, so a later Set of
// the same key changes what it reads.
const EventTracker::Value* EventTracker::Parameters::Find(const std::string& key) const {
  for (const auto& [existing, stored] : entries)
    if (existing == key) return &stored;
  return nullptr;
}

EventTracker::EventTracker() = default;
EventTracker::~EventTracker() = default;

// Modules, save and addons are looked up once, here; one that is absent at this time stays
// unconnected until Initialize runs again.
void EventTracker::Initialize(Callback callback) {
  // Drops the connections of an earlier call, so initializing twice does not log every event
  // twice.
  handlers.Restart();
  if (Flow::IGameplayModule* gameplay = Modules::Modules::Gameplay()) {
    gameplay->RestaurantInitialized.Connect(this, &EventTracker::OnRestaurantInitialized, handlers);
    gameplay->LevelEnd.Connect(this, &EventTracker::OnLevelEnd, handlers);
  }
  if (Store::IStoreModule* store = Modules::Modules::Store()) {
    store->InAppPurchaseSucceeded.Connect(this, &EventTracker::OnInAppPurchase, handlers);
    // Upgrades and consumable items share one handler and both end up as virtual_payment; the
    // tracking signal below produces the separate upgrade event.
    store->UpgradePurchaseSucceeded.Connect(this, &EventTracker::OnVirtualPayment, handlers);
    store->ItemPurchaseSucceeded.Connect(this, &EventTracker::OnVirtualPayment, handlers);
    // The store and the adverts both feed AdView, which filters by action.
    store->AdViewed.Connect([this](std::string action, std::string location, std::string type,
                                   int amount) { AdView(action, location, type, amount); },
                            handlers);
    store->UpgradePurchaseTrackSucceeded.Connect(this, &EventTracker::OnUpgradeTracked, handlers);
  }
  if (Save::SaveData* save = Save::Current()) {
    save->Items().SoftCurrencyChanged.Connect(this, &EventTracker::OnSoftCurrencyChanged, handlers);
    save->Items().HardCurrencyAdded.Connect(this, &EventTracker::OnHardCurrencyAdded, handlers);
    save->Items().ConsumableItemAdded.Connect(this, &EventTracker::OnConsumableItemAdded, handlers);
  }
  Store::SubscriptionItemBinding::LogSubscriptionTrial().Connect(
      [this](std::string productId) { LogSubscriptionTrial(productId); }, handlers);
  if (Tutorial::ITutorialModule* tutorial = Modules::Modules::Tutorial())
    tutorial->TutorialStepStarted.Connect(this, &EventTracker::OnTutorialStepStarted, handlers);
  if (Addons::IAddonsModule* addons = Modules::Modules::Addons())
    if (Addons::Adverts* adverts = addons->Adverts())
      adverts->AdsTrackEvents.Connect(
          [this](std::string action, std::string location, std::string type, int amount) {
            AdView(action, location, type, amount);
          },
          handlers);
  isInitialized = true;
  if (callback) callback(true);
}

// Restarts both lifetimes, since the booster connection hangs on levelEvents and not on handlers.
// The collected log lines and the upgrade total are kept.
void EventTracker::Deinitialize() {
  handlers.Restart();
  levelEvents.Restart();
  isInitialized = false;
}

// Adds the heading line on first use. The separate flag, rather than a test for an empty list,
// keeps the heading from being added again. The result refers to the live list, so it changes with
// later events.
const std::vector<std::string>& EventTracker::Logs() {
  if (!logsStarted) {
    logsStarted = true;
    logs.push_back(Base::DateTime::Now().ToString(
        "'Starting console at 'yyyy'-'MM'-'dd', 'HH':'mm':'ss tt", Base::Culture::Invariant()));
  }
  return logs;
}

void EventTracker::ReportEvent(const EventData& event) { LogEvent(event.id, event.parameters); }

// The common attributes are gathered anew for each event, so the balances are those at the time of
// logging. The event's own parameters follow in a second block; a key present in both is printed
// twice, not merged.
void EventTracker::LogEvent(const std::string& id, const Parameters& parameters) {
  auto line = [](const std::string& key, const Value& value) {
    return "<color=yellow>\"" + key + "\" -> " + Text(value) + "</color>\n";
  };
  std::string text = "<color=#00ffffff><size=40>" + id + "</size></color>\n" +
                     "<color=#c0c0c0ff>------------ default parameters ------------</color>\n";
  const Parameters common = GetCommonAttributes();
  for (const auto& [key, value] : common.Entries()) text += line(key, value);
  text += "<color=#c0c0c0ff>--------- end of default parameters ---------</color>\n";
  for (const auto& [key, value] : parameters.Entries()) text += line(key, value);
  Tarvello::Log::Info(text);
  // Called for its side effect: the heading has to be in the list before the first event is added.
  Logs();
  logs.push_back(Base::DateTime::Now().ToString("HH:mm:ss tt", Base::Culture::Invariant()) + "\n" +
                 text);
  // Drops the oldest entries from the front, so the heading is the first to go. One entry over the
  // limit removes exactly one.
  if (logs.size() > MaxLogEntries)
    logs.erase(logs.begin(),
               logs.begin() + static_cast<std::ptrdiff_t>(logs.size() - MaxLogEntries));
  // Raised after trimming, so listeners do not see a list longer than the limit.
  LogChanged.Raise(logs);
}

// Walks the upgrades of every restaurant in the configuration. GetCommonAttributes runs for each
// event, and keeping the result in totalUpgrades spares it this walk.
int EventTracker::CountUnlockedUpgrades() {
  auto* configuration = Config();
  auto* upgrades = configuration ? configuration->Upgrades() : nullptr;
  if (!upgrades) return 0;
  int count = 0;
  for (const auto& [restaurant, ids] : upgrades->GetPossibleUpgradesForAllRestaurants())
    count += CountUnlocked(ids);
  return count;
}

// Not const in effect: the first call may fill totalUpgrades. Without a save, store or
// configuration the keys are still set, with 0, an empty string or false, so every event shows the
// same set of common keys.
Parameters EventTracker::GetCommonAttributes() {
  Parameters attributes;
  Save::SaveData* save = Save::Current();
  // All listed cities are reported, whichever one is being played.
  for (const CityBalance& balance : cityBalances)
    attributes.Set(balance.key, save ? save->Items().GetSoftCurrencyCount(balance.cityId) : 0);
  attributes.Set("gem_balance", save ? save->Items().HardCurrency() : 0);
  attributes.Set("heart_balance", save ? save->Items().Lives() : 0);
  auto* configuration = Config();
  auto* cities = configuration ? configuration->Cities() : nullptr;
  attributes.Set("max_level", cities ? cities->GetUnlockedCityRestaurantLevel() : std::string());
  Modules::IDataModule* data = Modules::Modules::Data();
  Modules::ABTestModule* tests = data ? data->ABTestModule() : nullptr;
  auto* restaurants = configuration ? configuration->Restaurants() : nullptr;
  // The data version and the test group are joined without a separator: "12" and "B" give "12B",
  // and without a test module only "12" remains.
  attributes.Set("balance_version",
                 (restaurants ? restaurants->GetRestaurantDataVersion() : std::string()) +
                     (tests ? tests->GetBalanceGroup() : std::string()));
  // False both without the test module and for any group other than "offers_visible".
  attributes.Set("offers_on",
                 tests && tests->GetGroupIdBelongingForFlag("special_offers") == "offers_visible");
  // The explicit std::string matters: with older std::variant rules a bare literal converts to
  // bool and would be printed as "True".
  attributes.Set("subscription_type", std::string("none"));
  Store::IStoreModule* store = Modules::Modules::Store();
  // Summed over the same table as the single counts below: 2, 0, 1, 0, 0 and 3 give a
  // booster_count of 6.
  int boosters = 0;
  for (const BoosterCount& booster : boosterCounts)
    boosters += store ? store->GetItemCount(booster.itemId) : 0;
  attributes.Set("booster_count", boosters);
  for (const BoosterCount& booster : boosterCounts)
    attributes.Set(booster.key, store ? store->GetItemCount(booster.itemId) : 0);
  // -1 marks a total that has not been counted yet; afterwards OnUpgradeTracked keeps it current.
  if (totalUpgrades == -1) totalUpgrades = CountUnlockedUpgrades();
  attributes.Set("total_upgrades", totalUpgrades);
  return attributes;
}

// Shared by level_start and level_end, so both describe the level with the same keys. Returns an
// empty list when no game is running, and callers still log their event with it.
Parameters EventTracker::LevelParameters() const {
  Parameters parameters;
  Flow::IGameplayModule* gameplay = Modules::Modules::Gameplay();
  Gameplay::Restaurants::Restaurant* restaurant =
      gameplay ? gameplay->CurrentRestaurant() : nullptr;
  if (!restaurant || !restaurant->HasGame()) return parameters;
  const Data::LevelData& level = *restaurant->Game().LevelData;
  auto* configuration = Config();
  auto* restaurants = configuration ? configuration->Restaurants() : nullptr;
  auto data = restaurants ? restaurants->GetRestaurantData(restaurant->Id()) : nullptr;
  parameters.Set("start_cause",
                 gameplay->CurrentRestaurantTransitionType() == Flow::TransitionType::Retry
                     ? std::string("retry")
                     : std::string("levelselect"));
  parameters.Set("game_mode",
                 std::string(data && data->IsFoodFestival() ? "foodFestival" : "standard"));
  // Indexes are reported one-based: stage index 0 and level index 4 become stage 1 and level 5.
  parameters.Set("stage", level.StageIndex() + 1);
  parameters.Set("level_number", level.LevelIndex() + 1);
  parameters.Set("city_name", gameplay->CurrentCityId());
  parameters.Set("restaurant_name", data ? data->NameLocaleKey() : std::string());
  parameters.Set("city_number", CityNumber(gameplay->CurrentCityId()));
  parameters.Set("restaurant_number", restaurants ? restaurants->CurrentRestaurantNumber() + 1 : 0);
  parameters.Set("special_customer", restaurant->CurrentSettings().SpecialClientId());
  // Counts unlocked upgrades of this restaurant only, unlike total_upgrades, which covers all of
  // them.
  const int unlocked = CountUnlocked(PossibleUpgrades(restaurant->Id()));
  int expected = 0;
  int missing = 0;
  auto* upgrades = configuration ? configuration->Upgrades() : nullptr;
  // Both counters stay 0 if the lookup below does not reach a stage, so expected_upgrades is then
  // 0 and correct_layout is true.
  if (upgrades && data) {
    // Level groups are keyed by the zero-based level index, and the stage index picks the entry
    // inside. The group, the index range and the entry are each checked before use, as a gap in
    // the data would otherwise end in an invalid access.
    auto group = data->LevelGroupsData().find(level.LevelIndex());
    if (group != data->LevelGroupsData().end() && group->second && level.StageIndex() >= 0 &&
        level.StageIndex() < static_cast<int>(group->second->Levels().size()))
      if (auto stage = group->second->Levels()[static_cast<std::size_t>(level.StageIndex())])
        expected = upgrades->GetExpectedRecommendedUpgradesAll(*stage, missing);
  }
  parameters.Set("upgrades", unlocked);
  parameters.Set("expected_upgrades", expected);
  // Negative when the player is behind the recommendation: 5 unlocked against 7 expected gives -2.
  parameters.Set("upgrade_difference", unlocked - expected);
  parameters.Set("correct_layout", missing == 0);
  parameters.Set("goal_type", GoalName(level.GoalType()));
  if (upgrades) {
    Save::SaveData* save = Save::Current();
    // Keys are numbered from 1 in the order the configuration returns the machines, so
    // machine_upgrade_1 means a different machine in each restaurant and moves if that order
    // changes.
    int k = 0;
    for (const std::string& id :
         upgrades->GetPossibleUpgradesWithoutLevelsForRestaurantId(restaurant->Id()))
      parameters.Set("machine_upgrade_" + std::to_string(++k),
                     save ? save->UnlockedContent().HighestUnlockedLevel(id) : 0);
  }
  return parameters;
}

// Reads the restaurant from the gameplay module and ignores the id passed in.
void EventTracker::OnRestaurantInitialized(std::string) {
  // Reset before the new game is connected, so boosters of the previous level do not count towards
  // this one.
  boostersUsedInLevel = 0;
  // Cuts the connection to the previous game; otherwise a restart of the same game would count
  // each booster twice.
  levelEvents.Restart();
  Flow::IGameplayModule* gameplay = Modules::Modules::Gameplay();
  if (auto* restaurant = gameplay ? gameplay->CurrentRestaurant() : nullptr;
      restaurant && restaurant->HasGame())
    restaurant->Game().BoosterUsed.Connect([this] { ++boostersUsedInLevel; }, levelEvents);
  LogEvent("level_start", LevelParameters());
}

// Reads the game's progress directly, so the game must still exist when the signal comes. Without
// one, the result and the booster values are logged and the progress keys are missing.
void EventTracker::OnLevelEnd(Flow::LevelEndType type) {
  Parameters parameters = LevelParameters();
  Flow::IGameplayModule* gameplay = Modules::Modules::Gameplay();
  auto* restaurant = gameplay ? gameplay->CurrentRestaurant() : nullptr;
  parameters.Set("result", LevelEndName(type));
  if (restaurant && restaurant->HasGame()) {
    const auto& progress = restaurant->Game().progress;
    // Multiplies before dividing, because integer division would otherwise drop the fraction: 7 of
    // 9 gives 700 / 9 = 77. A goal of 0 reports 0 and avoids dividing by zero. Progress beyond the
    // goal gives more than 100.
    parameters.Set("result_percent",
                   progress.ProgressToWin == 0
                       ? 0
                       : progress.CurrentProgress() * 100 / progress.ProgressToWin);
    parameters.Set("customers_served", progress.ServedCustomers());
    parameters.Set("special_customers_served", progress.ServedSpecialCustomers);
    parameters.Set("unserved_customers", progress.UnservedCustomers);
    parameters.Set("food_served", progress.ServedDishes());
    parameters.Set("food_burned", progress.FoodBurned);
    parameters.Set("food_trashed", progress.FoodTrashed);
  }
  // Derived from the counter that the BoosterUsed connection raises, so the flag and the count
  // below cannot disagree.
  parameters.Set("booster_used", boostersUsedInLevel > 0);
  parameters.Set("booster_used_count", boostersUsedInLevel);
  LogEvent("level_end", parameters);
}

// The amounts arrive as text and are passed on unchanged, without parsing or rounding.
void EventTracker::OnInAppPurchase(std::string type, std::string itemId, std::string baseCost,
                                   std::string grossAmount, std::string currency,
                                   std::string placement) {
  Parameters parameters;
  parameters.Set("type", type);
  parameters.Set("productID", itemId);
  parameters.Set("base_cost", baseCost);
  parameters.Set("gross_amount", grossAmount);
  parameters.Set("currency", currency);
  parameters.Set("placement", placement);
  LogEvent("payment", parameters);
}

// The price carries no currency of its own; `type` is passed on as the sender gave it.
void EventTracker::OnVirtualPayment(std::string item, int price, std::string location,
                                    std::string type) {
  Parameters parameters;
  parameters.Set("purchased_item", item);
  parameters.Set("price", price);
  parameters.Set("location", location);
  parameters.Set("type", type);
  LogEvent("virtual_payment", parameters);
}

void EventTracker::OnUpgradeTracked(std::string id, int costAmount, int coinPrice, int gemPrice) {
  // Counted from the save first, so the running total starts from what the player owns.
  if (totalUpgrades == -1) totalUpgrades = CountUnlockedUpgrades();
  // Raised before LogEvent, so total_upgrades among the common attributes of this very event
  // includes it: 12 goes out as 13.
  ++totalUpgrades;
  // The restaurant comes from the upgrade's id, the city from the running gameplay.
  const std::string restaurantId = Data::IdUtility::GetRestaurantId(id);
  const std::string cityId = CurrentCityId();
  Parameters parameters;
  parameters.Set("id", id);
  parameters.Set("cost_amount", costAmount);
  parameters.Set("coin_price", coinPrice);
  parameters.Set("gem_price", gemPrice);
  parameters.Set("city_name", cityId);
  parameters.Set("restaurant_name", RestaurantName(restaurantId));
  parameters.Set("city_number", CityNumber(cityId));
  // Stays -1 when the current city's list does not contain the restaurant. Null entries are
  // skipped but keep their place in the numbering.
  int index = -1;
  auto* configuration = Config();
  auto* cities = configuration ? configuration->Cities() : nullptr;
  if (auto city = cities ? cities->GetCityData(cityId) : nullptr) {
    const auto& list = city->RestaurantsData();
    for (std::size_t i = 0; i < list.size(); ++i)
      if (list[i] && list[i]->Id() == restaurantId) index = static_cast<int>(i);
  }
  // Zero-based here, unlike the level events; the reports were built on it.
  parameters.Set("restaurant_number", index);
  parameters.Set("upgrades", CountUnlocked(PossibleUpgrades(restaurantId)));
  LogEvent("upgrade", parameters);
}

// The city and the new balance are ignored; only the change is reported.
void EventTracker::OnSoftCurrencyChanged(std::string, int, int change, std::string source) {
  // The signal also covers spending, which is no reward: +50 is logged with amount 50, while -50
  // and 0 are dropped.
  if (change <= 0) return;
  Parameters parameters;
  parameters.Set("name", std::string("Coins"));
  parameters.Set("source", source);
  parameters.Set("amount", change);
  parameters.Set("type", std::string("coins"));
  LogEvent("reward", parameters);
}

// Needs no sign check like the one for coins, as it is connected to a signal for additions only.
void EventTracker::OnHardCurrencyAdded(int amount, std::string source) {
  Parameters parameters;
  parameters.Set("name", std::string("Gems"));
  parameters.Set("source", source);
  parameters.Set("amount", amount);
  parameters.Set("type", std::string("gems"));
  LogEvent("reward", parameters);
}

// Uses the same reward event as the currencies, with the raw item id as the name and "item" as the
// type to tell them apart.
void EventTracker::OnConsumableItemAdded(std::string itemId, int amount, std::string source) {
  Parameters parameters;
  parameters.Set("name", itemId);
  parameters.Set("source", source);
  parameters.Set("amount", amount);
  parameters.Set("type", std::string("item"));
  LogEvent("reward", parameters);
}

void EventTracker::OnTutorialStepStarted(const std::string& stepName, int stepNumber) {
  Parameters parameters;
  parameters.Set("step_name", stepName);
  parameters.Set("step_number", stepNumber);
  LogEvent("tutorial_step", parameters);
}

// Reached from both the store and the adverts signals.
void EventTracker::AdView(const std::string& action, const std::string& location,
                          const std::string& rewardType, int rewardAmount) {
  // Other actions are dropped, so ad_view counts videos played to the end, not those merely
  // offered or started.
  if (action != "finished") return;
  Parameters parameters;
  parameters.Set("action", action);
  parameters.Set("location", location);
  parameters.Set("reward_type", rewardType);
  parameters.Set("reward_amount", rewardAmount);
  // The provider is not an argument; it is taken from the member as it stands when the video
  // finishes.
  parameters.Set("ad_source", lastDisplayedVideoProvider);
  parameters.Set("ad_type", std::string("video"));
  LogEvent("ad_view", parameters);
}

void EventTracker::RateUsPopupShow(int order, const std::string& version) {
  Parameters parameters;
  parameters.Set("order", order);
  parameters.Set("version", version);
  LogEvent("rate_us_popup", parameters);
}

void EventTracker::RateUsClicked(const std::string& clickType, const std::string& version) {
  Parameters parameters;
  parameters.Set("click_type", clickType);
  parameters.Set("version", version);
  LogEvent("rate_us_clicked", parameters);
}

// Has no parameters of its own, yet the entry still shows the common attributes that LogEvent
// adds.
void EventTracker::ShopOpened() { LogEvent("shop_opened", {}); }

void EventTracker::ShopItemClicked(const std::string& currency, const std::string& price,
                                   const std::string& productId) {
  Parameters parameters;
  parameters.Set("currency", currency);
  parameters.Set("price", price);
  parameters.Set("productID", productId);
  LogEvent("shop_item_clicked", parameters);
}

// Uses the productID key, as the payment and shop click events do, so the three can be matched by
// product.
void EventTracker::LogSubscriptionTrial(const std::string& productId) {
  Parameters parameters;
  parameters.Set("productID", productId);
  LogEvent("subscription_trial", parameters);
}

}  // namespace Simmerak::Tracking
