/*
 * Runs the live offer bindings against a real store library and save records. The fixture puts its
 * own library in the store slot before it starts the store module, and Grant sends a list of
 * content items through the grant binding so that tests can read the resulting gems, boosters and
 * coin signals. The remaining tests cover purchases for gems, the payment range requirement and
 * the clock that offers read.
 */
#include <gtest/gtest.h>

#include <set>

#include "framework/kernel/Core.h"
#include "framework/offers/Metrics.h"
#include "framework/store/StoreService.h"
#include "game/modules/ModuleDoubles.h"
#include "game/save/WealthSections.h"
#include "game/store/LiveOfferBindings.h"
#include "game/store/RewardManager.h"
#include "game/store/StoreModule.h"
#include "game/support/GameFixture.h"

namespace Simmerak::Testing {
namespace {

namespace Offers = Tarvello::LiveOps::Offers;
using LiveOps::GameBooster;
using LiveOps::RandomBooster;

std::string Document() {
  return R"({
    "CitiesConfig":{"citiesData":[{"id":"sf","sceneName":"sf"},{"id":"ny","sceneName":"ny","unlockedByCity":"sf"}]},
    "storeConfig":{"defaultCurrency":"Gems",
      "currencies":[{"currencyID":"Gems","isConsumable":true,"initialAmount":3}],
      "storeItems":[
        {"itemID":"BoostInstaCook","isConsumable":true},
        {"itemID":"BoostNextChance","isConsumable":true},
        {"itemID":"bundle","isConsumable":true,"itemsCurrencyCosts":[{"cost":2,"currencyID":"Gems"}]},
        {"itemID":"starter","isInapp":true,"valueInCents":499}]}
  })";
}

template <typename T>
std::shared_ptr<T> Item(std::string identifier, int amount) {
  auto item = std::make_shared<T>();
  // Content types without an identifier member still compile here; for those the name passed in is
  // ignored.
  if constexpr (requires { item->identifier; }) item->identifier = std::move(identifier);
  item->amount = amount;
  return item;
}

/// The game's grant and purchase bindings over the store library and the save records.
class LiveOfferBindingsTest : public GameTest {
 protected:
  LiveOfferBindingsTest() {
    LoadConfiguration(Document());
    save = &StartSave();
    // The slot is switched before the library and module start, so lookups made while they start
    // already find this library.
    Tarvello::Core::SetSlot("RuvexStore.IStoreService",
                            static_cast<RuvexStore::IStoreService*>(&library));
    library.Initialize();
    module->Initialize({});
    // Both names are store items in Document(), so drawn boosters can be counted in the library
    // afterwards.
    module->RewardManager().RandomBoosters = {"BoostInstaCook", "BoostNextChance"};
    Modules::ModulesTestAccess::SetStore(module);
  }
  // The slot gets the fixture's shop back here because the library is a member and is destroyed
  // right after this body; the slot would otherwise keep a dangling pointer.
  ~LiveOfferBindingsTest() override {
    library.Deinitialize();
    Tarvello::Core::SetSlot("RuvexStore.IStoreService",
                            static_cast<RuvexStore::IStoreService*>(&shop));
  }
  /// Grants `items` and answers whether the binding reported success.
  bool Grant(std::vector<std::shared_ptr<Offers::GameContentItem>> items) {
    Offers::OfferContents contents;
    auto content = std::make_shared<Offers::Presets::SimpleGameContent>();
    content->items = std::move(items);
    contents.gameContent = content;
    // Stays empty if the callback is not called, which tells a silent binding apart from one that
    // answers false.
    std::optional<bool> answer;
    LiveOps::SimmerakOfferContentsGrantBinding().GrantOfferContents(
        contents, [&](const Offers::OfferContents&, bool success) { answer = success; });
    EXPECT_TRUE(answer.has_value()) << "the grant answers before it returns";
    return answer.value_or(false);
  }

  Save::SaveData* save = nullptr;
  RuvexStore::StoreService library;
  std::shared_ptr<Store::StoreModule> module = std::make_shared<Store::StoreModule>();
  Base::Lifetime lifetime;
};

TEST_F(LiveOfferBindingsTest, CurrenciesAndBoostersReachTheRecords) {
  std::vector<std::string> sources;
  save->Items().SoftCurrencyChanged.Connect(
      [&](std::string city, int, int, std::string source) {
        sources.push_back(city + ":" + source);
      },
      lifetime);
  // Neither this currency id nor the null entry in the list below may turn the grant into a
  // failure or disturb the other items.
  auto other = std::make_shared<Offers::Presets::GameCurrency>();
  other->identifier = "stars";
  other->amount = 9;
  EXPECT_TRUE(Grant({Item<Offers::Presets::GameCurrency>("softCurrency", 500),
                     Item<Offers::Presets::GameCurrency>("hardCurrency", 7), other,
                     Item<GameBooster>("BoostInstaCook", 2), nullptr}));
  // The 3 initial gems plus the 7 granted.
  EXPECT_EQ(library.GetCurrencyCount("Gems"), 10);
  EXPECT_EQ(library.GetItemCount("BoostInstaCook"), 2);
  EXPECT_EQ(sources, (std::vector<std::string>{"sf:SpecialOffer"})) << "the last unlocked city";
}

TEST_F(LiveOfferBindingsTest, RandomBoostersAreDrawnWithReplacementFromThePool) {
  // Five draws from a pool of two are possible only with replacement. Which booster comes up is
  // random, so just the sum is checked.
  EXPECT_TRUE(Grant({Item<RandomBooster>("", 5)}));
  EXPECT_EQ(library.GetItemCount("BoostInstaCook") + library.GetItemCount("BoostNextChance"), 5);
}

TEST_F(LiveOfferBindingsTest, AGrantWithoutRecordsFailsAndGrantsNothing) {
  // With the save records gone the binding has to refuse before it touches the library, hence the
  // count of 0 below.
  dataModule->save->Deinitialize();
  dataModule->save.reset();
  EXPECT_FALSE(Grant({Item<GameBooster>("BoostInstaCook", 2)}));
  EXPECT_EQ(library.GetItemCount("BoostInstaCook"), 0);
}

TEST_F(LiveOfferBindingsTest, AnOfferOfAnItemSoldForGemsIsDecidedAtOnce) {
  Offers::Offer offer;
  offer.contents->iapId = "bundle";
  std::vector<bool> answers;
  LiveOps::SimmerakStoreOfferInAppPurchaseBinding binding;
  auto remember = [&](Offers::Offer&, bool success) { answers.push_back(success); };
  // Starting from 3 gems, the first purchase at 2 gems leaves 1, which is too little for the
  // second. The unknown id is refused as well, and all three answers arrive without stepping a
  // frame.
  binding.ProcessOfferPurchase(offer, remember);
  binding.ProcessOfferPurchase(offer, remember);  // one gem left
  offer.contents->iapId = "nowhere";
  binding.ProcessOfferPurchase(offer, remember);
  EXPECT_EQ(answers, (std::vector<bool>{true, false, false}));
  EXPECT_EQ(library.GetItemCount("bundle"), 1);
}

TEST_F(LiveOfferBindingsTest, ThePaymentRangeExcludesItsMaximum) {
  Tarvello::Metrics::Recorders::InAppPurchasesRecorder recorder;
  recorder.Initialize("Local");
  auto record = std::make_shared<Tarvello::Metrics::InAppPurchaseRecord>("starter", 500);
  recorder.AddRecord(record);
  LiveOps::PurchasedInAppsValueInCentsGroupRequirement range;
  range.inAppPurchasesMetric->recorder = &recorder;
  Offers::OffersGroup group;
  struct Case {
    int min, max;
    bool met;
  };
  // The single payment on record is 500 cents. The minimum is inclusive, so 500..1000 is met, and
  // the maximum is exclusive, so 0..500 is not. A maximum of 0 means no upper limit: 500..0 is
  // met, and 501..0 fails on its minimum alone.
  for (const Case& test :
       {Case{0, 500, false}, Case{500, 1000, true}, Case{500, 0, true}, Case{501, 0, false}}) {
    range.requiredPurchasesValueInCentsMin = test.min;
    range.requiredPurchasesValueInCentsMax = test.max;
    range.Initialize();
    EXPECT_EQ(range.IsMet(group), test.met) << test.min << ".." << test.max;
  }
  recorder.Deinitialize();
}

TEST_F(LiveOfferBindingsTest, TheClockIsTheDeviceClockUntilTheModulesRun) {
  // The tracking clock gets a value of its own, so a provider that read it would not match UtcNow.
  tracking->clock.now = Base::DateTime(2031, 1, 1);
  LiveOps::SimmerakDateTimeProvider provider;
  EXPECT_EQ(provider.Current(), Base::DateTime::UtcNow()) << "the modules have not started";
}

}  // namespace
}  // namespace Simmerak::Testing
