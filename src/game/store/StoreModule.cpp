/*
 * Runs the game's side of the store: purchases with currency or real money, upgrade payments,
 * video-advert rewards, price texts and the events that report them. The store service takes
 * payments, the save records hold lives, coins and unlocked levels, and this module orders the
 * steps between them. A real-money purchase is answered later, so its id waits in
 * purchaseInProgressInApps and a lifetime token guards the answer. Initialize must run first, as
 * it creates the reward manager, connects the advert signal and asks for paid offers to be
 * granted.
 */
#include "game/store/StoreModule.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "base/reflection/Registry.h"
#include "base/reflection/TypeBuilder.h"
#include "framework/data/saving/SaveTransaction.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/offers/LiveOffersService.h"
#include "framework/states/IStateService.h"
#include "framework/store/IStoreService.h"
#include "framework/store/StoreConfig.h"
#include "framework/ui/service/IUIService.h"
#include "framework/ui/windows/Window.h"
#include "game/addons/Adverts.h"
#include "game/addons/IAddonsModule.h"
#include "game/addons/VideoPlaybackResult.h"
#include "game/config/Configuration.h"
#include "game/config/GlobalConfig.h"
#include "game/config/ItemTypesConfig.h"
#include "game/config/ShopConfig.h"
#include "game/config/UpgradeData.h"
#include "game/modules/Modules.h"
#include "game/save/AdvertsSave.h"
#include "game/save/ProgressSections.h"
#include "game/save/SaveData.h"
#include "game/save/WealthSections.h"
#include "game/store/DishProcessor.h"
#include "game/store/RewardManager.h"
#include "game/ui/level/UIOutOfLives.h"

namespace Simmerak::Store {
namespace {

// Looked up in the registry as text, so it must match the name under which the state is
// registered; otherwise IsRestaurantStateCurrent answers false.
constexpr const char* RestaurantStateTypeName = "Simmerak.Flow.RestaurantState";
constexpr const char* NoFocusedWindowLocation = "none";
constexpr const char* CurrencyVideoKey = "VideoForCurrency";
constexpr const char* LivesVideoKey = "VideoForLifes";

RuvexStore::IStoreService* StoreService() { return Tarvello::Core::Store(); }

// Null while no save is loaded; callers have to check it.
Save::ItemsSave* Items() {
  Save::SaveData* save = Save::Current();
  return save ? &save->Items() : nullptr;
}

// Compares through the registry, so a state derived from the restaurant state counts as well. No
// current state or an unregistered type gives false.
bool IsRestaurantStateCurrent() {
  auto* states = Tarvello::Core::States();
  Tarvello::States::IState* current = states ? states->CurrentState() : nullptr;
  if (!current) return false;
  const Base::Registry& registry = Base::Registry::Global();
  const Base::Type* restaurantState = registry.Find(RestaurantStateTypeName);
  const Base::Type* type = registry.TypeOfObject(*current);
  return restaurantState && type && type->IsAssignableTo(*restaurantState);
}

// Searches again from the place of the replacement, so the new text must not contain the old one
// and the old one must not be empty, or the loop would not end.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at))
    text.replace(at, from.size(), to);
}

}  // namespace

void StoreModule::Describe(Base::TypeBuilder<StoreModule> type) {
  type.Named("Simmerak.Store.StoreModule")
      .Implements<IStoreModule>()
      .Implements<Modules::IAsyncInit>();
}

StoreModule::StoreModule() = default;
StoreModule::~StoreModule() = default;

void StoreModule::Initialize(Callback callback) {
  dishProcessor = std::make_unique<DishProcessors::DishProcessor>();
  // Has to exist before GrantPaidOffers below, because granting an offer's random boosters reads
  // the pool through RewardManager(), which throws while this is unset.
  rewardManager = std::make_unique<Store::RewardManager>();
  // Answers to purchases begun before the restart are dropped by their lifetime check and would
  // not clear their ids, so ids left here would block those items from being bought again.
  purchaseInProgressInApps.clear();
  // Comes before the connection below, so that the advert handler is tied to the new lifetime and
  // a repeated Initialize does not leave the earlier one connected.
  lifetime.Restart();
  isInitialized = true;
  if (auto* addons = Modules::Modules::Addons())
    if (Addons::Adverts* adverts = addons->Adverts())
      adverts->VideosPlaybackFinished.Connect(this, &StoreModule::GiveRewardForVideoAds, lifetime);
  // Offers paid for in an earlier run, or while the records were not loaded, are granted now.
  if (auto* offers = Tarvello::Core::GetService<Tarvello::LiveOps::Offers::LiveOffersService>())
    offers->GrantPaidOffers();
  if (callback) callback(true);
}

void StoreModule::Deinitialize() {
  // Ends the advert connection and makes pending real-money answers stale. The reward manager is
  // kept, so RewardManager() still works afterwards.
  lifetime.Restart();
  isInitialized = false;
}

// The reference is valid until the next Initialize, which replaces the object, so callers should
// fetch it again instead of storing it.
RewardManager& StoreModule::RewardManager() {
  if (!rewardManager)
    throw std::logic_error("The store module's reward manager is made when the module starts.");
  return *rewardManager;
}

bool StoreModule::IsItemAffordable(const std::string& id) const {
  RuvexStore::IStoreService* store = StoreService();
  return store && store->IsItemAffordable(id);
}

bool StoreModule::TryPurchaseLives() {
  RuvexStore::IStoreService* store = StoreService();
  if (!store || !store->TryItemPurchaseForCurrency(LivesRefillItemId, 1)) return false;
  Data::Configuration* configuration = Data::Configuration::Current();
  // Lives are set to the maximum, not added: with a maximum of 5, a player who has 3 ends with 5.
  if (Save::ItemsSave* items = Items(); items && configuration && configuration->Global())
    items->SetLives(configuration->Global()->MaximumPlayerLivesCount());
  ItemPurchaseSucceeded(LivesRefillItemId, GetItemCost(LivesRefillItemId), UILocation(), "gems");
  return true;
}

// Reports the purchase once the store has accepted it; a refusal or a missing store gives false
// and no event.
bool StoreModule::TryPurchaseItem(const std::string& id) {
  RuvexStore::IStoreService* store = StoreService();
  if (!store || !store->TryItemPurchaseForCurrency(id, 1)) return false;
  ItemPurchaseSucceeded(id, GetItemCost(id), UILocation(), "gems");
  return true;
}

// Starts a real-money purchase whose result comes through the callback, possibly much later.
// OnInAppPurchaseAnswered finishes the work.
void StoreModule::TryPurchaseInApp(const std::string& id, PurchaseCallback callback) {
  RuvexStore::IStoreService* store = StoreService();
  std::shared_ptr<RuvexStore::IStoreItem> item = store ? store->GetStoreItem(id) : nullptr;
  if (!item) {
    // An unknown item can never be bought; say so rather than leave the caller waiting.
    Tarvello::Log::Error("Item " + id + " is not defined in the store.");
    if (callback) callback(id, false);
    return;
  }
  if (!item->IsInapp()) {
    Tarvello::Log::Error("Item " + id + " is not an InApp.");
    return;
  }
  // One purchase per id at a time. A repeated request is dropped without calling its callback; the
  // first request's callback gets the answer.
  if (std::ranges::find(purchaseInProgressInApps, id) != purchaseInProgressInApps.end()) return;
  // Entered before the store is called, so that an answer given during the call itself still finds
  // the id.
  purchaseInProgressInApps.push_back(id);
  // The store may answer after the module was stopped or restarted. The token is then no longer
  // alive, and the answer is dropped before this object is touched.
  Base::LifetimeToken alive = lifetime.GetToken();
  store->TryItemPurchaseForRealMoney(id, [this, alive, id, callback = std::move(callback)](
                                             const std::string& answeredId, bool success) {
    if (alive.Alive()) OnInAppPurchaseAnswered(id, callback, answeredId, success);
  });
}

void StoreModule::OnInAppPurchaseAnswered(const std::string& requestedId,
                                          const PurchaseCallback& callback,
                                          const std::string& answeredId, bool success) {
  // Searched by the requested id, the one that was entered, since the store's answer carries an id
  // of its own.
  auto pending = std::ranges::find(purchaseInProgressInApps, requestedId);
  if (pending == purchaseInProgressInApps.end())
    Tarvello::Log::Error(
        "Tried to unregister inApp from purchase in progress list but it was not found");
  else
    purchaseInProgressInApps.erase(pending);
  // Runs after the id was removed, so the callback may start the same purchase again. It hears of
  // failures too, while the event below is sent for successes alone.
  if (callback) callback(answeredId, success);
  if (!success) return;
  InAppPurchaseSucceeded(ItemType(answeredId), answeredId, GetFormattedBaseCostForItem(requestedId),
                         RawPrice(answeredId), "", "");
}

// Tries the full coin price first and then the mix of coins and gems. The level is unlocked after
// a payment has gone through, and false means that neither way of paying worked or that an earlier
// check failed.
bool StoreModule::TryPurchaseUpgrade(const Data::IUpgradeData& upgrade) {
  Save::SaveData* save = Save::Current();
  Save::ItemsSave* items = Items();
  if (!save || !items) return false;
  // Names the level in the purchase event: item x at level 2 becomes x_level_2.
  const std::string upgradeName =
      upgrade.ItemId() + "_level_" + std::to_string(upgrade.ItemLevel());
  // Owning the level already would take the payment for nothing.
  if (save->UnlockedContent().IsUnlocked(upgrade.ItemId(), upgrade.ItemLevel())) {
    Tarvello::Log::Error("Upgrading item " + upgrade.ItemName() + " to level " +
                         std::to_string(upgrade.ItemLevel()) + " failed - item already unlocked.");
    return false;
  }
  // The price and the level bought reach the disk together.
  const Tarvello::Data::SaveTransaction whole;
  const int price = upgrade.SoftCurrencyPrice();
  // The affordability check comes first, so no coins are touched when it fails. If taking the
  // coins fails, control goes on to the alternative price.
  if (upgrade.CanAffordDefaultPurchase() && items->TryReduceSoftCurrency(price)) {
    UnlockUpgrade(upgrade);
    UpgradePurchaseSucceeded(upgradeName, price, UILocation(), "Coins");
    UpgradePurchaseTrackSucceeded(upgrade.ItemId(), price, price, 0);
    return true;
  }
  if (!upgrade.CanAffordAlternativePurchase()) return false;
  const int coins = upgrade.AlternativeSoftCurrencyPrice();
  const int gems = upgrade.AlternativeHardCurrencyPrice();
  if (!TryPayAlternativePrice(coins, gems)) return false;
  UpgradePurchaseSucceeded(upgradeName, price, UILocation(), "Coins");
  UnlockUpgrade(upgrade);
  // Tracking gets the full price and then what was really paid. For a price of 500 with an
  // alternative of 300 coins and 4 gems it receives 500, 300, 4, whereas the coin purchase above
  // sends 500, 500, 0.
  UpgradePurchaseTrackSucceeded(upgrade.ItemId(), price, coins, gems);
  return true;
}

// Takes both parts or neither: gems already taken are returned if the coins then fail.
bool StoreModule::TryPayAlternativePrice(int coins, int gems) {
  Save::ItemsSave* items = Items();
  // A negative part is refused, since reducing a balance by it could raise the balance instead.
  if (!items || coins < 0 || gems < 0) return false;
  if (coins > 0 && items->GetSoftCurrencyCount() < coins) return false;
  // Gems first: the store may refuse them, while coins already checked cannot fail.
  if (gems > 0 && !items->TryReduceHardCurrency(gems)) return false;
  // Also called when the coin part is 0, so a price in gems alone depends on a reduction by 0
  // being accepted.
  if (items->TryReduceSoftCurrency(coins)) return true;
  Tarvello::Log::Error("The coins of an upgrade could not be taken; its gems are given back.");
  if (RuvexStore::IStoreService* store = StoreService(); store && gems > 0)
    store->AddCurrency(HardCurrencyId, gems);
  return false;
}

bool StoreModule::UnlockUpgrade(const Data::IUpgradeData& upgrade) {
  Save::SaveData* save = Save::Current();
  if (save && save->UnlockedContent().TryUnlock(upgrade.ItemId(), upgrade.ItemLevel())) return true;
  Tarvello::Log::Error("Upgrading item " + upgrade.ItemName() + " to level " +
                       std::to_string(upgrade.ItemLevel()) + " failed - item already unlocked.");
  return false;
}

bool StoreModule::TryConsumeItem(const std::string& id, int amount) {
  RuvexStore::IStoreService* store = StoreService();
  return store && store->ConsumeItem(id, amount);
}

// Gives -1 without a store, which sets an unknown cost apart from a free item. Any fraction of the
// cost is cut off by the cast.
int StoreModule::GetItemCost(const std::string& id) const {
  RuvexStore::IStoreService* store = StoreService();
  return store ? static_cast<int>(store->GetItemCurrencyCost(id)) : -1;
}

int StoreModule::GetItemCount(const std::string& id) const {
  RuvexStore::IStoreService* store = StoreService();
  return store ? store->GetItemCount(id) : 0;
}

// Turns cents into a text with two decimals: 499 gives 4.99. An item that the store does not know
// gives 0.00.
std::string StoreModule::GetFormattedBaseCostForItem(const std::string& id) const {
  std::shared_ptr<RuvexStore::IStoreItem> item = GetStoreItem(id);
  const float value = item ? static_cast<float>(item->ValueInCents()) / 100.0f : 0.0f;
  return fmt::format("{:.2f}", value);
}

std::string StoreModule::GetInAppFormattedCost(const std::string& id) const {
  RuvexStore::IStoreService* store = StoreService();
  if (!store) return "";
  const std::string raw = store->GetItemFormattedPrice(id, "", RuvexStore::PriceFormat::Raw);
  const std::string named = store->GetItemFormattedPrice(id, "", RuvexStore::PriceFormat::Name);
  // An empty raw price means there is no amount to show, so a zero is put before the named form.
  std::string text = raw.empty() ? "0.00 " + named : named;
  // Yen and won have no decimal places. If the named form is JPY alone, the text goes from 0.00
  // JPY to 0 JPY.
  if (text.find("JPY") != std::string::npos || text.find("KRW") != std::string::npos)
    ReplaceAll(text, ".00", "");
  return text;
}

std::shared_ptr<RuvexStore::IStoreItem> StoreModule::GetStoreItem(const std::string& id) const {
  RuvexStore::IStoreService* store = StoreService();
  return store ? store->GetStoreItem(id) : nullptr;
}

void StoreModule::HandleNotEnoughGems(int gemsRequired, Action hiddenCallback) {
  RuvexStore::IStoreService* store = StoreService();
  // A balance never stored reads -1; it holds no gems.
  const std::int64_t balance =
      store ? std::max<std::int64_t>(0, store->GetCurrencyCount(HardCurrencyId)) : 0;
  // Passes on the shortfall, not the price: 50 needed with 20 held gives 30, and a stored -1
  // counts as 0 and gives 50 instead of 51. Callers should come here when the gems really are
  // short, as otherwise the result is zero or negative.
  NotEnoughGems(static_cast<int>(gemsRequired - balance), std::move(hiddenCallback));
}

// Just starts the video. The reward is given by GiveRewardForVideoAds when the adverts object
// signals that playback has finished. A locked video returns without calling the callback, while
// missing adverts are answered with Failed.
void StoreModule::WatchAdvertForReward(const std::string& videoKey, VideoCallback callback) {
  if (Save::SaveData* save = Save::Current(); save && save->Adverts().IsVideoAdLocked(videoKey))
    return;
  auto* addons = Modules::Modules::Addons();
  Addons::Adverts* adverts = addons ? addons->Adverts() : nullptr;
  if (!adverts) {
    if (callback) callback(videoKey, Addons::VideoPlaybackResult::Failed);
    return;
  }
  adverts->ShowVideoAds(videoKey, std::move(callback));
}

// Handles the signal connected in Initialize. The reward id decides the case: a store item is
// logged and not granted, a currency is added through the store, and any other id counts as lives
// if the video is the one for lives.
void StoreModule::GiveRewardForVideoAds(std::string videoKey) {
  Data::Configuration* configuration = Data::Configuration::Current();
  const Data::AdDataExternal* advert = configuration && configuration->Shop()
                                           ? configuration->Shop()->GetAdvertDataExternal(videoKey)
                                           : nullptr;
  RuvexStore::IStoreService* store = StoreService();
  if (!advert || !store) return;
  const std::string& rewardId = advert->RewardId();
  const int rewardCount = advert->RewardCount();
  if (store->IsItemDefined(rewardId)) {
    Tarvello::Log::Info("Video rewards of store items are not granted: " + rewardId);
    return;
  }
  if (store->GetCurrency(rewardId)) {
    store->AddCurrency(rewardId, rewardCount);
    // The event is sent for the currency video alone; other videos that pay a currency add it
    // without a report.
    if (videoKey == CurrencyVideoKey) AdViewed("finished", "shop", rewardId, rewardCount);
    return;
  }
  if (videoKey != LivesVideoKey) return;
  // Adds to the current lives, unlike TryPurchaseLives, which sets them to the maximum.
  if (Save::ItemsSave* items = Items()) items->SetLives(items->Lives() + rewardCount);
  // Tells apart where the player ran out: outOfLives_restaurant during a restaurant state,
  // outOfLives_menu otherwise.
  const std::string location =
      std::string("outOfLives") + (IsRestaurantStateCurrent() ? "_restaurant" : "_menu");
  AdViewed("finished", location, rewardId, rewardCount);
  auto* ui = Tarvello::Core::UI();
  if (auto* outOfLives = ui ? ui->GetWindow<UI::UIOutOfLives>() : nullptr)
    outOfLives->HideAfterReceiveAdsReward();
}

// The event carries the offer's own id, while the item type and both prices are looked up under
// the store item that the offer sells.
void StoreModule::ReportOfferPurchase(const Tarvello::LiveOps::Offers::Offer& offer,
                                      const std::string& location) {
  const std::string& id = offer.Contents().InAppId();
  InAppPurchaseSucceeded(ItemType(id), offer.Id(), GetFormattedBaseCostForItem(id), RawPrice(id),
                         "", location);
}

// Counterpart for offers paid in a store currency: it sends the currency cost, which is -1 without
// a store, instead of real-money prices.
void StoreModule::ReportOfferVirtualPurchase(const Tarvello::LiveOps::Offers::Offer& offer,
                                             const std::string& location) {
  const std::string& id = offer.Contents().InAppId();
  ItemPurchaseSucceeded(offer.Id(), GetItemCost(id), location, ItemType(id));
}

// Uses the key of the focused window as the place of purchase, or none when there is no UI or no
// focus.
std::string StoreModule::UILocation() {
  auto* ui = Tarvello::Core::UI();
  Tarvello::UI::FocusableWindow* window = ui ? ui->GetCurrentFocusedWindow() : nullptr;
  return window ? window->Key() : NoFocusedWindowLocation;
}

// Without loaded item types it gives the invalid type, so events can still be sent.
std::string StoreModule::ItemType(const std::string& id) const {
  Data::Configuration* configuration = Data::Configuration::Current();
  if (!configuration || !configuration->ItemTypes()) return Data::ItemTypesConfig::InvalidItemType;
  return configuration->ItemTypes()->GetType(id);
}

std::string StoreModule::RawPrice(const std::string& id) const {
  RuvexStore::IStoreService* store = StoreService();
  return store ? store->GetItemFormattedPrice(id, "", RuvexStore::PriceFormat::Raw) : "";
}

}  // namespace Simmerak::Store
