/*
 * Keeps the player's coins, lives, gems, consumables and infinite-lives time behind two save
 * sections. Coins sit in a record keyed by city, and lives and the special-pack flag are
 * properties of their own, while gems and consumable counts stay in the store service and are
 * asked for on each call. A change to coins or lives updates the value, raises the event and then
 * saves. The sections reach each other through the current SaveData, because having lives depends
 * on both.
 */
#include "game/save/WealthSections.h"

#include <algorithm>

#include "framework/data/IDataService.h"
#include "framework/kernel/Core.h"
#include "framework/store/IStoreService.h"
#include "game/config/Cities.h"
#include "game/config/Configuration.h"
#include "game/config/GlobalConfig.h"
#include "game/flow/IGameplayModule.h"
#include "game/modules/Modules.h"
#include "game/save/ProgressSections.h"
#include "game/save/RecordLoad.h"
#include "game/save/SaveData.h"

namespace Simmerak::Save {

namespace {

int MaximumLives() {
  Data::Configuration* configuration = Data::Configuration::Current();
  return configuration && configuration->Global()
             ? configuration->Global()->MaximumPlayerLivesCount()
             : 0;
}

// The gameplay module knows the city being played; before it exists the last played city from the
// save stands in, and without a save the default city.
std::string CurrentCityId() {
  if (auto* gameplay = Modules::Modules::Gameplay()) return gameplay->CurrentCityId();
  if (SaveData* save = Current()) return save->Cities().LastPlayedCityId();
  return CitiesContainer::DefaultCityId;
}

}  // namespace

ItemsSave::ItemsSave()
    : SaveSection(SoftCurrencyKey), record(LoadRecord<SoftCurrencyContainer>(SoftCurrencyKey)) {
  if (RuvexStore::IStoreService* store = Tarvello::Core::Store()) {
    // Both connections are tied to `lifetime`, which is declared last and so destroyed first,
    // before the signals that the handlers raise.
    store->CurrencyCountChangedFrom.Connect(this, &ItemsSave::OnCurrencyCountChangedFrom, lifetime);
    store->ItemCountChanged.Connect(this, &ItemsSave::OnItemCountChanged, lifetime);
  }
  // Without a data service both pointers stay null: Lives() then answers 0 and the setters return
  // early.
  if (Tarvello::Data::IDataService* data = Tarvello::Core::Data()) {
    lives = data->GetProperty<std::int32_t>(LivesKey, MaximumLives());
    specialCoinsPackBought = data->GetProperty<bool>(SpecialCoinsPackBoughtKey, false);
  }
}

ItemsSave::~ItemsSave() = default;

// Other currencies are ignored. The new count is read back from the store through HardCurrency(),
// while the change comes from the arguments: going from 50 to 80 gems raises a change of 30.
void ItemsSave::OnCurrencyCountChangedFrom(std::string currencyId, std::int64_t count,
                                           std::int64_t previousCount) {
  if (currencyId != HardCurrencyId) return;
  HardCurrencyChanged.Raise(HardCurrency(), static_cast<int>(count - previousCount));
}

void ItemsSave::OnItemCountChanged(std::string itemId) {
  RuvexStore::IStoreService* store = Tarvello::Core::Store();
  ItemCountChanged.Raise(itemId, store ? store->GetItemCount(itemId) : 0);
}

int ItemsSave::Lives() const { return lives ? lives->Value() : 0; }

// With a maximum of 5, a value of 7 is stored as 5 and -1 as 0. The inner max keeps the upper
// bound from falling below 0, since std::clamp is undefined for reversed bounds. The value is set
// before the event, so a listener that calls Lives() reads the new count.
void ItemsSave::SetLives(int value) {
  if (!lives) return;
  const int clamped = std::clamp(value, 0, std::max(0, MaximumLives()));
  if (clamped == lives->Value()) return;
  lives->SetValue(clamped);
  LivesChanged.Raise(clamped);
  SaveAll();
}

// Save() covers only the section's own key, the coins record. Lives are a separate property and
// need their own request; the special-pack flag is saved by its setter.
void ItemsSave::SaveAll() const {
  Save();
  if (auto* data = Tarvello::Core::Data()) data->SaveProperty(LivesKey);
}

// Infinite lives win over the count, so a player with 0 lives can still play. The booster check
// may clear an expired end and save it, so this const query can write to the other section.
bool ItemsSave::HasLives() const {
  if (SaveData* save = Current(); save && save->Boosters().IsInifinityLifeEnabled()) return true;
  return Lives() > 0;
}

int ItemsSave::HardCurrency() const {
  RuvexStore::IStoreService* store = Tarvello::Core::Store();
  if (!store) return 0;
  // The store answers -1 while it has no data for the currency: the player has none.
  return static_cast<int>(std::max<std::int64_t>(0, store->GetCurrencyCount(HardCurrencyId)));
}

bool ItemsSave::SpecialCoinsPackBought() const {
  return specialCoinsPackBought && specialCoinsPackBought->Value();
}

// The flag only goes from false to true here, and only its own property is saved.
void ItemsSave::SetSpecialCoinsPackBought() {
  if (!specialCoinsPackBought) return;
  specialCoinsPackBought->SetValue(true);
  if (auto* data = Tarvello::Core::Data()) data->SaveProperty(SpecialCoinsPackBoughtKey);
}

void ItemsSave::AddHardCurrency(int amount, const std::string& source) {
  RuvexStore::IStoreService* store = Tarvello::Core::Store();
  if (!store) return;
  const std::int64_t before = store->GetCurrencyCount(HardCurrencyId);
  store->AddCurrency(HardCurrencyId, amount);
  // A refused change (undefined currency, store not ready) is the store's to log: announce
  // only what really arrived.
  if (store->GetCurrencyCount(HardCurrencyId) != before) HardCurrencyAdded.Raise(amount, source);
}

bool ItemsSave::TryReduceHardCurrency(int amount) {
  RuvexStore::IStoreService* store = Tarvello::Core::Store();
  return store && store->TryReduceCurrency(HardCurrencyId, amount);
}

int ItemsSave::GetSoftCurrencyCount() const { return GetSoftCurrencyCount(CurrentCityId()); }

int ItemsSave::GetSoftCurrencyCount(const std::string& cityId) const {
  const std::int32_t* found = record->softCurrency.TryGet(cityId);
  return found ? *found : 0;
}

void ItemsSave::AddSoftCurrency(int amount, const std::string& source) {
  AddSoftCurrency(CurrentCityId(), amount, source);
}

void ItemsSave::AddSoftCurrency(const std::string& cityId, int amount, const std::string& source) {
  // A city without an entry starts at 0, and the reference then updates the record in place: 120
  // coins plus 30 raises the event with 150 and 30.
  std::int32_t& coins = record->softCurrency.Insert(cityId, 0).first->second;
  coins += amount;
  SoftCurrencyChanged.Raise(cityId, coins, amount, source);
  Save();
}

void ItemsSave::AddSoftCurrencyToAllUnlockedCities(int amount, const std::string& source) {
  Data::Configuration* configuration = Data::Configuration::Current();
  if (configuration && configuration->Cities()) {
    for (const std::string& cityId : configuration->Cities()->AllCitiesIds()) {
      auto city = configuration->Cities()->GetCityData(cityId);
      if (!city || !city->IsUnlocked()) continue;
      std::int32_t& coins = record->softCurrency.Insert(cityId, 0).first->second;
      coins += amount;
      SoftCurrencyChanged.Raise(cityId, coins, amount, source);
    }
  }
  // One save after the loop covers every city changed, since all balances share one record.
  Save();
}

bool ItemsSave::TryReduceSoftCurrency(int amount) {
  return TryReduceSoftCurrency(CurrentCityId(), amount);
}

// An amount of 0 succeeds even for a city without an entry, and raises and saves nothing. With 100
// coins, a price of 30 leaves 70 and raises a change of -30; with 20 coins the same price returns
// false and leaves the record untouched.
bool ItemsSave::TryReduceSoftCurrency(const std::string& cityId, int amount) {
  if (amount == 0) return true;
  std::int32_t* coins = record->softCurrency.TryGet(cityId);
  if (!coins || *coins < amount) return false;
  *coins -= amount;
  SoftCurrencyChanged.Raise(cityId, *coins, -amount, "");
  Save();
  return true;
}

void ItemsSave::AddConsumableItems(const std::string& itemId, int amount,
                                   const std::string& source) {
  RuvexStore::IStoreService* store = Tarvello::Core::Store();
  if (!store) return;
  const std::int32_t before = store->GetItemCount(itemId);
  store->AddConsumableItems(itemId, amount);
  if (store->GetItemCount(itemId) != before) ConsumableItemAdded.Raise(itemId, amount, source);
}

void ItemsSave::ForceLivesUpdate() { LivesChanged.Raise(Lives()); }

// The base class is constructed before `record`, so `key` already holds the boosters key when the
// record is loaded.
BoostersSave::BoostersSave()
    : SaveSection(BoostersDataKey), record(LoadRecord<BoostersSaveDataContainer>(key)) {}

bool BoostersSave::IsInifinityLifeEnabled() {
  // The comparison is strict, so an end equal to the current time still counts as running. The
  // minimum date-time marks "none", which is why the result is a test against it.
  if (record->infinityLifeEndDateTime < ServerNow()) {
    record->infinityLifeEndDateTime = Base::DateTime::MinValue();
    Save();
  }
  return record->infinityLifeEndDateTime != Base::DateTime::MinValue();
}

void BoostersSave::ResetInfinityLifeDateTime() {
  record->infinityLifeEndDateTime = Base::DateTime::MinValue();
  Save();
}

void BoostersSave::AddTimeToInfinityLife(const std::string& itemId) {
  // The clock is read once, so the check for an expired end and the new start use the same moment.
  const Base::DateTime now = ServerNow();
  int seconds = 0;
  if (Data::Configuration* configuration = Data::Configuration::Current();
      configuration && configuration->Boosters()) {
    const Data::IBoostersConfig& boosters = *configuration->Boosters();
    seconds = itemId == "BoostInfinityLifeSmall" ? boosters.InfinityLifeTimeSmallAmount()
              : itemId == "BoostInfinityLifeBig" ? boosters.InfinityLifeTimeBigAmount()
                                                 : boosters.InfinityLifeTimeAmount();
  }
  const Base::DateTime stored = record->infinityLifeEndDateTime;
  // Time is added to a running end and otherwise counts from now. At 10:00 with 1800 seconds to
  // add, a stored end of 10:20 becomes 10:50, while one of 9:00 becomes 10:30.
  const Base::DateTime start = stored == Base::DateTime::MinValue() || stored < now ? now : stored;
  record->infinityLifeEndDateTime = start + Base::TimeSpan::FromSeconds(seconds);
  Save();
  // The number of lives has not changed, so SetLives() would raise nothing; the forced event lets
  // listeners of `LivesChanged` refresh.
  if (SaveData* save = Current()) save->Items().ForceLivesUpdate();
}

}  // namespace Simmerak::Save
