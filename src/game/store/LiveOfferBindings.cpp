/*
 * Connects the live-offers framework to this game: it supplies the time, sends an offer's purchase
 * to the store, writes its contents into the player's records and decides whether an offers group
 * applies. The classes keep almost no state and look up the save, the configuration, the store and
 * the modules through global accessors when called, so a missing one leads to a fallback, a false
 * or a failed callback. Buying and granting are separate steps: ProcessOfferPurchase reports only
 * the payment, while GrantOfferContents needs loaded records and, for random boosters, a store
 * module that has already been initialized.
 */
#include "game/store/LiveOfferBindings.h"

#include "base/Clock.h"
#include "base/OrderedMap.h"
#include "base/Random.h"
#include "base/reflection/TypeBuilder.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/store/IStoreService.h"
#include "framework/store/StoreConfig.h"
#include "game/config/Buildings.h"
#include "game/config/Cities.h"
#include "game/config/Configuration.h"
#include "game/config/IBuildingData.h"
#include "game/config/IdUtility.h"
#include "game/flow/IGameplayModule.h"
#include "game/modules/Modules.h"
#include "game/save/SaveData.h"
#include "game/save/WealthSections.h"
#include "game/store/IStoreModule.h"
#include "game/store/RewardManager.h"
#include "game/tracking/ITrackingModule.h"
#include "game/tracking/ServerTime.h"

namespace Simmerak::LiveOps {

namespace Offers = Tarvello::LiveOps::Offers;

namespace {

constexpr const char* HardCurrencyId = "hardCurrency";
constexpr const char* SoftCurrencyId = "softCurrency";
// Has to stay equal to the default of buildingId in the header; otherwise a requirement left unset
// would go on to look up a city and a building under that text.
constexpr const char* NoBuilding = "EMPTY";
// The largest std::int32_t. IsMet compares with a strict less-than, so every value below this one
// passes.
constexpr std::int32_t NoUpperBound = 2147483647;

// Gives an empty id while the configuration or its city list is missing, and callers pass that on
// unchanged.
std::string LastUnlockedCityId() {
  Data::Configuration* configuration = Data::Configuration::Current();
  return configuration && configuration->Cities() ? configuration->Cities()->GetLastUnlockedCityId()
                                                  : std::string();
}

/// Draws `amount` boosters from the reward manager's pool with replacement, counted per id in
/// first-draw order.
Base::OrderedMap<std::string, int> DrawBoosters(std::int32_t amount) {
  Base::OrderedMap<std::string, int> drawn;
  Store::IStoreModule* store = Modules::Modules::Store();
  if (!store || amount <= 0) return drawn;
  // The pool belongs to the reward manager, and RewardManager() throws until the store module has
  // been initialized, so a non-null store alone is not enough here.
  const std::vector<std::string> pool = store->RewardManager().RandomBoosters;
  if (pool.empty()) {
    Tarvello::Log::Error("An offer's random boosters have no pool to be drawn from.");
    return drawn;
  }
  Base::Random& random = Base::Random::Default();
  const Base::Clock& clock = Base::Clock::Current();
  // Seeds the shared default generator, which restarts the sequence for its other users too. The
  // cast keeps just the low bits of the tick count, which is enough for a seed.
  random.Seed(static_cast<int>(clock.UtcTicks() + clock.LocalOffsetTicks()));
  // Index needs a pool that is not empty, which the check above ensures. Since an id stays in the
  // pool after being drawn, an amount of 3 may give a, b, a, counted as a = 2 and b = 1; the
  // counts add up to the amount.
  for (std::int32_t i = 0; i < amount; ++i) ++drawn[pool[random.Index(pool.size())]];
  return drawn;
}

}  // namespace

void SimmerakDateTimeProvider::Describe(Base::TypeBuilder<SimmerakDateTimeProvider> type) {
  type.Named("Simmerak.LiveOps.SimmerakDateTimeProvider")
      .Implements<Tarvello::IDateTimeProviderService>();
}

// Falls through to the device clock both while the modules are not initialized and when they have
// no tracking module, so callers get a time in either case. The two sources may differ, so the
// time can jump once the modules run.
Base::DateTime SimmerakDateTimeProvider::Current() const {
  if (Modules::Modules::Initialized())
    if (Tracking::ITrackingModule* tracking = Modules::Modules::Tracking())
      return tracking->ServerTime().ServerDate();
  return Base::DateTime::UtcNow();
}

void SimmerakOfferContentsGrantBinding::Describe(
    Base::TypeBuilder<SimmerakOfferContentsGrantBinding> type) {
  type.Named("Simmerak.LiveOps.SimmerakOfferContentsGrantBinding")
      .Implements<Offers::IOfferContentsGrantBinding>();
}

void SimmerakOfferContentsGrantBinding::GrantOfferContents(const Offers::OfferContents& contents,
                                                           Callback callback) {
  Save::SaveData* save = Save::Current();
  if (!save) {
    // Reporting success here would lose goods already paid for. A purchase that the store
    // brings back at start comes before the records; the offer stays due and is granted once
    // they are loaded, so this is no error.
    Tarvello::Log::Warning(
        "Offer contents cannot be granted before the player's records are loaded; they stay due.");
    if (callback) callback(contents, false);
    return;
  }
  // The records are known to be loaded from here on. Each item is matched by its dynamic type, and
  // the casts yield null for a type that does not fit, which moves on to the next branch.
  Save::ItemsSave& items = save->Items();
  for (const auto& item : contents.Items()) {
    if (auto currency = std::dynamic_pointer_cast<Offers::Presets::GameCurrency>(item)) {
      if (currency->identifier == HardCurrencyId)
        items.AddHardCurrency(currency->amount, Source);
      else if (currency->identifier == SoftCurrencyId)
        items.AddSoftCurrency(LastUnlockedCityId(), currency->amount, Source);
    } else if (auto booster = std::dynamic_pointer_cast<GameBooster>(item)) {
      items.AddConsumableItems(booster->identifier, booster->amount, Source);
    } else if (auto random = std::dynamic_pointer_cast<RandomBooster>(item)) {
      // Repeated draws of one id arrive as a single entry, so the records get one call per
      // distinct booster instead of one per unit.
      for (const auto& [id, count] : DrawBoosters(random->amount))
        items.AddConsumableItems(id, count, Source);
    }
  }
  // Reported after the loop has written every item, so the callback already sees the new balances.
  // Contents without items also end here with true.
  if (callback) callback(contents, true);
}

void SimmerakStoreOfferInAppPurchaseBinding::Describe(
    Base::TypeBuilder<SimmerakStoreOfferInAppPurchaseBinding> type) {
  type.Named("Simmerak.LiveOps.SimmerakStoreOfferInAppPurchaseBinding")
      .Implements<Offers::IOfferInAppPurchaseBinding>();
}

// Pays for the offer's store item and passes the outcome to the callback; it writes no contents
// itself. The callback may run before this method returns, as it does for an unknown item or a
// currency purchase, so callers must be ready for the answer before they call.
void SimmerakStoreOfferInAppPurchaseBinding::ProcessOfferPurchase(Offers::Offer& offer,
                                                                  Callback callback) {
  RuvexStore::IStoreService* store = Tarvello::Core::Store();
  const std::string& itemId = offer.Contents().InAppId();
  auto item = store ? store->GetStoreItem(itemId) : nullptr;
  if (!item) {
    Tarvello::Log::Error("Offer " + offer.Id() + " names the store item '" + itemId +
                         "', which the store does not define.");
    callback(offer, false);
    return;
  }
  if (!item->IsInapp()) {
    callback(offer, store->TryItemPurchaseForCurrency(itemId, 1));
    return;
  }
  // The answer may come after this method has returned, so the lambda keeps a pointer to the offer
  // and owns the callback. The offer must stay alive and at the same address until the store
  // answers.
  Offers::Offer* bought = &offer;
  store->TryItemPurchaseForRealMoney(
      itemId, [bought, callback = std::move(callback)](const std::string&, bool success) {
        callback(*bought, success);
      });
}

void GameBooster::Describe(Base::TypeBuilder<GameBooster> type) {
  type.Named("Simmerak.LiveOps.GameBooster")
      .Inherits<Offers::GameContentItem>()
      .Field("identifier", &GameBooster::identifier)
      .Field("amount", &GameBooster::amount);
}

void RandomBooster::Describe(Base::TypeBuilder<RandomBooster> type) {
  type.Named("Simmerak.LiveOps.RandomBooster")
      .Inherits<Offers::GameContentItem>()
      .Field("amount", &RandomBooster::amount);
}

void ProgressiveBuildingUnlockEventRequirement::Describe(
    Base::TypeBuilder<ProgressiveBuildingUnlockEventRequirement> type) {
  type.Named("Simmerak.LiveOps.ProgressiveBuildingUnlockEventRequirement")
      .Implements<Offers::IOffersGroupRequirement>()
      .Field("buildingId", &ProgressiveBuildingUnlockEventRequirement::buildingId);
}

// Needs the building's city to be both the one being played and unlocked, and the building itself
// to be above level 0. Anything that cannot be looked up counts as not met.
bool ProgressiveBuildingUnlockEventRequirement::IsMet(const Offers::OffersGroup&) const {
  if (buildingId.empty() || buildingId == NoBuilding) return false;
  Data::Configuration* configuration = Data::Configuration::Current();
  Flow::IGameplayModule* gameplay = Modules::Modules::Gameplay();
  if (!configuration || !configuration->Cities() || !configuration->Buildings() || !gameplay)
    return false;
  const std::string cityId = Data::IdUtility::GetCityId(buildingId);
  // Compared before the data lookups, so a building of another city fails here whatever its level.
  if (gameplay->CurrentCityId() != cityId) return false;
  auto city = configuration->Cities()->GetCityData(cityId);
  auto building = configuration->Buildings()->GetBuildingData(buildingId);
  return city && city->IsUnlocked() && building && building->CurrentLevel() > 0;
}

void PurchasedInAppsValueInCentsGroupRequirement::Describe(
    Base::TypeBuilder<PurchasedInAppsValueInCentsGroupRequirement> type) {
  type.Named("Simmerak.LiveOps.PurchasedInAppsValueInCentsGroupRequirement")
      .Implements<Offers::IOffersGroupRequirement>()
      .Field("inAppPurchasesMetric",
             &PurchasedInAppsValueInCentsGroupRequirement::inAppPurchasesMetric)
      .Field("requiredPurchasesValueInCentsMin",
             &PurchasedInAppsValueInCentsGroupRequirement::requiredPurchasesValueInCentsMin)
      .Field("requiredPurchasesValueInCentsMax",
             &PurchasedInAppsValueInCentsGroupRequirement::requiredPurchasesValueInCentsMax);
}

// Has to run before IsMet when the maximum is left at 0: without the replacement the test would be
// highest < 0, which no payment of zero or more can pass.
void PurchasedInAppsValueInCentsGroupRequirement::Initialize() {
  if (requiredPurchasesValueInCentsMax == 0) requiredPurchasesValueInCentsMax = NoUpperBound;
}

bool PurchasedInAppsValueInCentsGroupRequirement::IsMet(const Offers::OffersGroup&) const {
  if (!inAppPurchasesMetric) return false;
  const std::int32_t highest = inAppPurchasesMetric->GetHighestInappPurchaseValueInCents();
  // The lower end is included and the upper one is not, so neighbouring ranges do not overlap:
  // with a minimum of 500 and a maximum of 1000, 500 and 999 pass, while 1000 belongs to a range
  // that starts there.
  return highest >= requiredPurchasesValueInCentsMin && highest < requiredPurchasesValueInCentsMax;
}

}  // namespace Simmerak::LiveOps
