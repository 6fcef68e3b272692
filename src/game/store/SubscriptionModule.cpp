/*
 * Watches the purchases of one configured product and pays out daily rewards while one of them is
 * active. Signals of the purchase service lead to a fresh look at the purchases, and only a
 * changed answer is passed on to listeners. A bought item goes through the binding to the claim,
 * which checks the purchase and the game state before it marks the save and applies the rewards.
 * Claim flags, saved days and the tier live in the save section; the configuration node, the
 * binding and a given purchase service are shared statics. A purchase reaches no binding until
 * initialization has made one.
 */
#include "game/store/SubscriptionModule.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "base/reflection/Registry.h"
#include "base/reflection/TypeBuilder.h"
#include "framework/data/IDataService.h"
#include "framework/data/saving/SaveTransaction.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/reflection/ReflectionUtility.h"
#include "framework/purchases/IInAppPurchasesService.h"
#include "framework/states/IStateService.h"
#include "game/config/ConfigNodeBases.h"
#include "game/flow/FlowSupport.h"
#include "game/modules/Modules.h"
#include "game/save/MetaSections.h"
#include "game/save/SaveData.h"
#include "game/store/IStoreModule.h"
#include "game/store/RewardManager.h"
#include "game/store/SubscriptionItemBinding.h"
#include "game/tracking/ITrackingModule.h"
#include "game/tracking/ServerTime.h"

namespace Simmerak::Store {
namespace {

// An empty pointer means the node has to be read; `Instance` fills it and `ResetInstance` empties
// it.
std::shared_ptr<SubscriptionConfig>& CachedInstance() {
  static std::shared_ptr<SubscriptionConfig> cached;
  return cached;
}

// Null while no save is current. Claims and availability checks then do nothing, and the timers
// count from day 0.
Save::SubscriptionSave* Section() {
  Save::SaveData* save = Save::Current();
  return save ? &save->SubscriptionSave() : nullptr;
}

// Without a tracking module the day is taken from the local UTC clock, so day numbers still come
// out.
Base::DateTime ServerDate() {
  Tracking::ITrackingModule* tracking = Modules::Modules::Tracking();
  return tracking ? tracking->ServerTime().ServerDate() : Base::DateTime::UtcNow();
}

void SaveAll() {
  if (auto* data = Tarvello::Core::Data()) data->SaveAll();
}

constexpr const char* SubscriptionRewardSource = "subscription";

/// The purchase's base cost as a number: a decimal comma reads as a point; 0 when it is no
/// number.
float ParseBaseCost(std::string text) {
  // `from_chars` knows only the point as decimal mark, whatever the locale, so "4,99" has to
  // become "4.99" first.
  for (char& c : text)
    if (c == ',') c = '.';
  // `from_chars` does not skip leading blanks itself. The cast keeps `isspace` defined for
  // characters with negative values.
  std::size_t start = 0;
  while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
  float value = 0.0f;
  const char* begin = text.data() + start;
  // Parsing stops at the first character that does not fit, so "4.99 EUR" gives 4.99, while a
  // currency sign in front gives an error and thus 0.
  const auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
  if (error != std::errc() || end == begin) return 0.0f;
  return value;
}

}  // namespace

void SubscriptionItemBinding::Describe(Base::TypeBuilder<SubscriptionItemBinding> type) {
  type.Named("Subscriptions.SubscriptionItemBinding").Implements<RuvexStore::IStoreItemBinding>();
}

// The signal is static, so listeners can connect before a binding exists and stay connected when
// it is replaced.
Base::Signal<std::string>& SubscriptionItemBinding::LogSubscriptionTrial() {
  static Base::Signal<std::string> event;
  return event;
}

void SubscriptionItemBinding::ItemPurchased(const RuvexStore::StoreItem& storeItem,
                                            const Tarvello::InAppPurchases::IPurchase& purchase) {
  SubscriptionModule* module = Modules::Modules::Subscription();
  if (!module) return;
  if (storeItem.isInapp) {
    const std::string baseCost = purchase.BaseCost();
    Save::SubscriptionSave* save = Section();
    // Read before `ClaimRewards` below, which may set this very flag. Without a save the one-time
    // reward counts as not taken.
    const bool oneTimeRewardTaken = save && save->OneTimeReward();
    // Once the flag is set, the cost decides: "4,99" is no trial, while "0", an empty text or an
    // unreadable one is. The negated comparison also lets a NaN count as a trial.
    if (!oneTimeRewardTaken || baseCost.empty() || !(ParseBaseCost(baseCost) > 0.0f))
      LogSubscriptionTrial()(storeItem.itemID);
  }
  // Runs for items that are not in-app too; the claim makes its own checks of the purchase and the
  // game state.
  module->ClaimRewards();
}

void SubscriptionTier::Describe(Base::TypeBuilder<SubscriptionTier> type) {
  type.Named("Simmerak.Store.SubscriptionTier")
      .Struct()
      .Field("DailyRewards", &SubscriptionTier::DailyRewards);
}

void SubscriptionConfig::Describe(Base::TypeBuilder<SubscriptionConfig> type) {
  type.Named("Simmerak.Store.SubscriptionConfig")
      .Inherits<Tarvello::ConfigNode>()
      .Field("Tiers", &SubscriptionConfig::Tiers)
      .Field("SubscriptionStoreItemKey", &SubscriptionConfig::SubscriptionStoreItemKey)
      .Field("AdditionalSubscriptionsCoinsPercents",
             &SubscriptionConfig::AdditionalSubscriptionsCoinsPercents);
}

// `ResetInstance` drops the cached node, so take the reference anew at each use instead of keeping
// it.
const SubscriptionConfig& SubscriptionConfig::Instance() {
  auto& cached = CachedInstance();
  if (!cached) cached = Data::ConfigNodes::ReadNode<SubscriptionConfig>(DefaultConfigKey);
  return *cached;
}

void SubscriptionConfig::ResetInstance() { CachedInstance().reset(); }

Base::DateTime SubscriptionModule::DayZero() { return Base::DateTime(1990, 9, 6); }

// Follows the service from construction on, without waiting for `Initialize`. It is looked up once
// for the signals, so it has to exist before the module does.
SubscriptionModule::SubscriptionModule() { Follow(PurchaseService()); }

SubscriptionModule::SubscriptionModule(
    Tarvello::InAppPurchases::IInAppPurchasesService* purchases) {
  // Set before `Follow`, which asks `IsSubscriptionActive` for its starting value; that call finds
  // its service through this static.
  givenPurchases = purchases;
  Follow(purchases);
}

SubscriptionModule::~SubscriptionModule() {
  // Cleared only while it is still the service followed here, so one that a later module has put
  // in its place stays.
  if (givenPurchases && givenPurchases == followed) givenPurchases = nullptr;
}

Tarvello::InAppPurchases::IInAppPurchasesService* SubscriptionModule::PurchaseService() {
  if (givenPurchases) return givenPurchases;
  return Tarvello::Core::GetService<Tarvello::InAppPurchases::IInAppPurchasesService>();
}

void SubscriptionModule::Follow(Tarvello::InAppPurchases::IInAppPurchasesService* purchases) {
  followed = purchases;
  if (!purchases) return;
  // The starting answer is taken before connecting, so a subscription already active raises
  // nothing. If the service is not initialized yet the answer is false, and the end of product
  // initialization then raises `SubscriptionStarted` for an active one.
  wasActive = IsSubscriptionActive();
  purchases->PurchaseUpdated.Connect(
      [this](Tarvello::InAppPurchases::IInAppPurchasesService::PurchasePtr) {
        RefreshSubscriptionState();
      },
      lifetime);
  purchases->RestorePurchasesFinished.Connect([this] { RefreshSubscriptionState(); }, lifetime);
  purchases->ProductsInitializationFinished.Connect([this] { RefreshSubscriptionState(); },
                                                    lifetime);
}

std::shared_ptr<SubscriptionItemBinding>& SubscriptionModule::Binding() {
  static std::shared_ptr<SubscriptionItemBinding> binding;
  return binding;
}

// Without a store, a matching item or a class name, an existing binding is left as it is. The
// module counts as initialized in every case, with or without a binding.
void SubscriptionModule::Initialize(Callback) {
  const std::string& key = SubscriptionConfig::Instance().SubscriptionStoreItemKey;
  RuvexStore::IStoreService* store = Tarvello::Core::Store();
  auto item =
      store ? std::dynamic_pointer_cast<RuvexStore::StoreItem>(store->GetStoreItem(key)) : nullptr;
  if (item && !item->bindingClassName.empty()) {
    // The class name is configuration: only a registered subscription binding is made.
    const Base::Type* type = Tarvello::ReflectionUtility::GetType(item->bindingClassName);
    const Base::Type* expected = Base::Registry::Global().Of<SubscriptionItemBinding>();
    // Emptied before the check, so a class name that does not pass leaves no binding rather than
    // the previous one.
    Binding() = nullptr;
    if (type && expected && Tarvello::ReflectionUtility::InheritsOrImplements(*type, *expected))
      Binding() = Tarvello::ReflectionUtility::CreateInstance<SubscriptionItemBinding>(*type);
  }
  isInitialized = true;
}

// False also means "not known yet": until the service is initialized its purchases are not looked
// at. One active purchase of the product is enough.
bool SubscriptionModule::IsSubscriptionActive() {
  auto* purchases = PurchaseService();
  if (!purchases || !purchases->IsInitialized()) return false;
  const std::string& key = SubscriptionConfig::Instance().SubscriptionStoreItemKey;
  for (const auto& purchase : purchases->Purchases()) {
    if (!purchase || !purchase->Product() || purchase->Product()->Id() != key) continue;
    const auto info = purchase->SubscriptionInfo();
    if (info && info->Active()) return true;
  }
  return false;
}

Base::TimeSpan SubscriptionModule::GetSubscriptionTimeLeft() const {
  // Starting from zero keeps expired purchases from giving a negative time: expiries 2 days ago
  // and 5 days ahead give 5 days, the first alone gives zero.
  Base::TimeSpan longest = Base::TimeSpan::Zero();
  auto* purchases = PurchaseService();
  if (!purchases) return longest;
  const std::string& key = SubscriptionConfig::Instance().SubscriptionStoreItemKey;
  const Base::DateTime now = ServerDate();
  for (const auto& purchase : purchases->Purchases()) {
    if (!purchase || !purchase->Product() || purchase->Product()->Id() != key) continue;
    if (const auto info = purchase->SubscriptionInfo())
      longest = std::max(longest, info->ExpiryDate() - now);
  }
  return longest;
}

void SubscriptionModule::ProcessBuySubscription(
    const RuvexStore::StoreItem& storeItem, const Tarvello::InAppPurchases::IPurchase& purchase) {
  // The local copy of the shared pointer keeps the binding alive through the call, even if the
  // shared one is replaced meanwhile.
  if (const auto binding = Binding()) binding->ItemPurchased(storeItem, purchase);
}

void SubscriptionModule::RefreshSubscriptionState() {
  const bool active = IsSubscriptionActive();
  if (active == wasActive) return;
  // Stored before the signal is raised, so a listener that causes another refresh finds no change
  // and the signal is not repeated.
  wasActive = active;
  if (active)
    SubscriptionStarted();
  else
    SubscriptionStopped();
}

void SubscriptionModule::ClaimRewards() {
  if (!IsSubscriptionActive()) return;
  auto* states = Tarvello::Core::States();
  // Leaving here marks nothing, so the same day can still be claimed by a later call from a city.
  if (!states || states->IsSwitchingState() || !Flow::IsCityStateCurrent()) return;
  Save::SubscriptionSave* save = Section();
  if (!save) return;
  // The claims and the rewards reach the disk together.
  const Tarvello::Data::SaveTransaction whole;
  // The availability checks call `SaveAll` themselves when a new window begins, so they have to
  // stay inside the transaction. The weekly window only sets flags here; the rewards come from the
  // daily list.
  if (WeeklyRewardAvailable()) {
    save->SetWeeklyRewardClaimed(true);
    save->SetOneTimeReward(true);
  }
  std::vector<Data::Reward> taken;
  if (DailyRewardAvailable()) {
    // Assigned as a copy, so a refill of `currentRewardsList` while rewards are applied does not
    // disturb the loop below.
    taken = GetCurrentDailyRewards();
    // A tier without rewards (or not configured) leaves the day unclaimed for a later fix.
    if (!taken.empty()) save->SetDailyRewardClaimed(true);
  }
  // Also the way out when today's rewards were claimed before; `RewardClaimed` is then not raised.
  if (taken.empty()) return;
  Store::IStoreModule* store = Modules::Modules::Store();
  if (!store) {
    Tarvello::Log::Error("Subscription rewards were claimed without a store module.");
    return;
  }
  for (const Data::Reward& reward : taken)
    store->RewardManager().ApplyReward(reward, SubscriptionRewardSource, false, 1);
  RewardClaimed();
}

Base::TimeSpan SubscriptionModule::GetCurrentDayTimeSpan() const {
  return ServerDate() - DayZero();
}

std::int32_t SubscriptionModule::GetCurrentDay() const {
  // Between 8192 and 16384 days a float moves in steps of 1/1024 day, about 84 seconds, so the
  // number can turn up to about 42 seconds before the full day. Changing the precision would shift
  // that moment against the saved days.
  const float days = static_cast<float>(GetCurrentDayTimeSpan().TotalDays());
  return static_cast<std::int32_t>(std::floor(days));
}

// Asking can write the save. With day 100 saved and claimed, day 100 answers false; day 101 is
// stored, clears the claim and answers true, and further calls that day stay true until the claim
// is marked.
bool SubscriptionModule::DailyRewardAvailable() {
  Save::SubscriptionSave* save = Section();
  if (!save) return false;
  const std::int32_t today = GetCurrentDay();
  if (today == save->LastSavedDay()) return !save->DailyRewardClaimed();
  save->SetLastSavedDay(today);
  save->SetDailyRewardClaimed(false);
  SaveAll();
  return true;
}

bool SubscriptionModule::WeeklyRewardAvailable() {
  Save::SubscriptionSave* save = Section();
  if (!save) return false;
  const std::int32_t today = GetCurrentDay();
  // With day 100 saved, days up to 107 read the flag, and day 108 opens a new window with 108 as
  // its saved day. The sum is taken in 64 bits so that a large saved day cannot overflow.
  if (static_cast<std::int64_t>(save->LastSavedDayWeekly()) + 7 >= today)
    return !save->WeeklyRewardClaimed();
  save->SetLastSavedDayWeekly(today);
  save->SetWeeklyRewardClaimed(false);
  SaveAll();
  return true;
}

Base::TimeSpan SubscriptionModule::GetTimeToNextDailyReward() const {
  Save::SubscriptionSave* save = Section();
  const int saved = save ? save->LastSavedDay() : 0;
  // With day 100 saved, day 100.75 leaves 0.25 days. On day 101.5 the result is -0.5 until
  // `DailyRewardAvailable` has stored the new day.
  return Base::TimeSpan::FromDays(1) - (GetCurrentDayTimeSpan() - Base::TimeSpan::FromDays(saved));
}

Base::TimeSpan SubscriptionModule::GetTimeToNextWeeklyReward() const {
  Save::SubscriptionSave* save = Section();
  const int saved = save ? save->LastSavedDayWeekly() : 0;
  return Base::TimeSpan::FromDays(7) - (GetCurrentDayTimeSpan() - Base::TimeSpan::FromDays(saved));
}

void SubscriptionModule::SetupCurrentDailyRewards() {
  // Cleared before the tier is checked, so an unknown tier leaves the list empty and
  // `ClaimRewards` keeps the day unclaimed.
  currentRewardsList.clear();
  Save::SubscriptionSave* save = Section();
  const auto& tiers = SubscriptionConfig::Instance().Tiers;
  const int tier = save ? save->CurrentTier() : 0;
  if (tier < 0 || static_cast<std::size_t>(tier) >= tiers.size()) {
    Tarvello::Log::Error("Subscription tier " + std::to_string(tier) +
                         " is not configured; no daily rewards.");
    return;
  }
  for (const Data::Reward& reward : tiers[static_cast<std::size_t>(tier)].DailyRewards)
    currentRewardsList.push_back(Data::Reward::CopyDefinition(reward));
}

const std::vector<Data::Reward>& SubscriptionModule::GetCurrentDailyRewards() {
  // Empty stands for "not drawn yet", so a tier without rewards is looked up again at each call. A
  // filled list is not redrawn here when the day changes.
  if (currentRewardsList.empty()) SetupCurrentDailyRewards();
  return currentRewardsList;
}

}  // namespace Simmerak::Store
