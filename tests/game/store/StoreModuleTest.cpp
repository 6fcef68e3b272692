/*
 * Sends purchases through the game's store module with the real store library beneath it, and
 * checks gems, coins, lives, unlocks and the signals that report a sale. The fixture puts the
 * library in the store slot, steps frames until it has started, then starts the module and writes
 * its signals as text into the events list. The in-app tests at the end switch the slot again, to
 * a store that holds back real-money answers until the test gives them, so the state between
 * request and answer can be checked.
 */
#include <gtest/gtest.h>

#include "framework/kernel/Core.h"
#include "framework/offers/OffersGroup.h"
#include "framework/store/StoreService.h"
#include "game/config/UpgradeData.h"
#include "game/modules/ModuleDoubles.h"
#include "game/save/ProgressSections.h"
#include "game/save/WealthSections.h"
#include "game/store/StoreModule.h"
#include "game/support/GameFixture.h"

namespace Simmerak::Testing {
namespace {

// "Pan" costs 10 gems; "LifesReplenish" 12 gems; "Coins" is a pack of 100 coins for 5 gems;
// "Special" gives 50 coins and 7 gems for 1 gem; "Starter" is sold for money only.
std::string Document() {
  // BoostInfinityLifeSmall costs 1 gem and adds the 900 seconds of InfinityLifeTimeSmallAmount.
  // The three videos differ in what they reward: a currency, a store item and a life. Starter is
  // the one id with an entry in ItemTypesConfig, which is where the type text bundle in later
  // tests comes from.
  return R"({
    "CitiesConfig":{"citiesData":[{"id":"sf","sceneName":"sf"}]},
    "GlobalExternalConfigNode":{"maximumPlayerLivesCount":5},
    "BoostersConfig":{"InfinityLifeTimeSmallAmount":900,"InfinityLifeTimeAmount":1800},
    "AdvertsExternalNode":{"adRewardDataExternals":[
      {"videoKey":"VideoForCurrency","rewardId":"Gems","rewardCount":2,"displayCount":5},
      {"videoKey":"VideoForPan","rewardId":"Pan","rewardCount":1,"displayCount":5},
      {"videoKey":"VideoForLifes","rewardId":"lives","rewardCount":1,"displayCount":3}]},
    "ItemTypesConfig":{"itemTypes":[{"itemId":"Starter","type":"bundle"}]},
    "storeConfig":{
      "defaultCurrency":"Gems",
      "currencies":[{"currencyID":"Gems","isConsumable":true,"initialAmount":0}],
      "storeItems":[
        {"itemID":"Pan","isConsumable":true,"itemsCurrencyCosts":[{"cost":10,"currencyID":"Gems"}]},
        {"itemID":"LifesReplenish","isConsumable":true,"autoconsumeOnPurchase":true,
         "itemsCurrencyCosts":[{"cost":12,"currencyID":"Gems"}]},
        {"itemID":"Coins","isConsumable":true,"autoconsumeOnPurchase":true,
         "itemsCurrencyCosts":[{"cost":5,"currencyID":"Gems"}],
         "bindingClassName":"Simmerak.Store.CoinsPackItemBinding",
         "bindingParameters":[{"name":"count","value":"100"}]},
        {"itemID":"Special","isConsumable":true,"autoconsumeOnPurchase":true,
         "itemsCurrencyCosts":[{"cost":1,"currencyID":"Gems"}],
         "bindingClassName":"Simmerak.Store.SpecialOfferItemBinding",
         "bindingParameters":[{"name":"count","value":"50"},{"name":"Gems","value":"7"}]},
        {"itemID":"Starter","isInapp":true,"valueInCents":499},
        {"itemID":"BoostInfinityLifeSmall","isConsumable":true,"autoconsumeOnPurchase":true,
         "itemsCurrencyCosts":[{"cost":1,"currencyID":"Gems"}],
         "bindingClassName":"Simmerak.Store.InfinityLifesItemBinding"}]}
  })";
}

/// An upgrade offer with fixed prices.
class Upgrade : public Data::IUpgradeData {
 public:
  Upgrade(int coins, int alternativeCoins, int alternativeGems)
      : coins(coins), alternativeCoins(alternativeCoins), alternativeGems(alternativeGems) {}
  const std::string& ItemId() const override { return id; }
  // Shows up in the purchase signal as the suffix _level_2, and is the level looked up in the
  // unlocked content after a purchase.
  std::int32_t ItemLevel() const override { return 2; }
  std::string ItemName() const override { return "Cooker"; }
  std::int32_t SoftCurrencyPrice() const override { return coins; }
  std::int32_t AlternativeSoftCurrencyPrice() const override { return alternativeCoins; }
  std::int32_t AlternativeHardCurrencyPrice() const override { return alternativeGems; }
  // Both affordability answers are fixed at true, so a refusal in these tests has to come from the
  // stored balances or from ownership.
  bool CanAffordDefaultPurchase() const override { return true; }
  bool CanAffordAlternativePurchase() const override { return true; }
  bool IncreasesCapacity() const override { return false; }
  bool IncreasesIncome() const override { return false; }
  bool IncreasesTime() const override { return false; }
  void GetBulkSizeData(std::int32_t&, std::int32_t&) const override {}
  void GetCapacityData(std::int32_t&, std::int32_t&) const override {}
  void GetIncomeData(std::int32_t&, std::int32_t&) const override {}
  void GetTimeData(std::int32_t&, std::int32_t&) const override {}
  void SetCapacityData(const IUpgradeData&) override {}
  void SetIncomeData(const IUpgradeData&) override {}
  void SetTimeData(const IUpgradeData&) override {}

  // Public and changeable, because the price table gives the upgrade of each round an id of its
  // own.
  std::string id = "sf.r1.cooker";
  int coins, alternativeCoins, alternativeGems;
};

/// The game's store module over the store library's service, on the configuration above.
class StoreModuleTest : public GameTest {
 protected:
  StoreModuleTest() {
    LoadConfiguration(Document());
    save = &StartSave();
    Modules::ModulesTestAccess::SetGameplay(std::make_shared<TestGameplayModule>());
    // The library must be in the slot before the module starts below, so that the module works on
    // it and not on the fixture's shop double.
    Tarvello::Core::SetSlot("RuvexStore.IStoreService",
                            static_cast<RuvexStore::IStoreService*>(&library));
    library.Initialize();
    // The library may need several frames to start. The loop gives up after 100 steps of 0.02 s, 2
    // s of game time, so a start that hangs fails the next check instead of blocking the run.
    for (int frame = 0; frame < 100 && !library.IsInitialized(); ++frame) Step(0.02);
    EXPECT_TRUE(library.IsInitialized());
    module.Initialize({});
    // The text holds item id, price and payment type. The unnamed third argument, the location, is
    // left out.
    module.ItemPurchaseSucceeded.Connect(
        [this](std::string item, int price, std::string, std::string type) {
          events.push_back("Item:" + item + ":" + std::to_string(price) + ":" + type);
        },
        lifetime);
    module.UpgradePurchaseSucceeded.Connect(
        [this](std::string item, int price, std::string, std::string type) {
          events.push_back("Upgrade:" + item + ":" + std::to_string(price) + ":" + type);
        },
        lifetime);
    // The three numbers are the default price, the coins paid and the gems paid, so the last two
    // show which of the two prices was used.
    module.UpgradePurchaseTrackSucceeded.Connect(
        [this](std::string item, int cost, int coins, int gems) {
          events.push_back("Track:" + item + ":" + std::to_string(cost) + ":" +
                           std::to_string(coins) + ":" + std::to_string(gems));
        },
        lifetime);
  }
  // The module stops before the library it was started on, and the slot returns to the fixture's
  // shop before the library member is destroyed.
  ~StoreModuleTest() override {
    module.Deinitialize();
    library.Deinitialize();
    Tarvello::Core::SetSlot("RuvexStore.IStoreService",
                            static_cast<RuvexStore::IStoreService*>(&shop));
  }
  std::int64_t Gems() { return library.GetCurrencyCount("Gems"); }
  // The document has a single city, so all coins in these tests belong to sf.
  int Coins() { return save->Items().GetSoftCurrencyCount("sf"); }

  Save::SaveData* save = nullptr;
  RuvexStore::StoreService library;
  Store::StoreModule module;
  std::vector<std::string> events;
  // Members are destroyed in reverse order, so this lifetime ends before the events list its
  // handlers write to and before the module that sends the signals.
  Base::Lifetime lifetime;
};

TEST_F(StoreModuleTest, AGemItemIsPaidAndGrantedOnceAndARefusalTakesNothing) {
  // With 15 gems the first Pan at 10 leaves 5 and the second is refused. Neither that refusal nor
  // the unknown id changes a balance or sends a signal, so events holds one entry.
  library.AddCurrency("Gems", 15);
  EXPECT_TRUE(module.IsItemAffordable("Pan"));
  EXPECT_TRUE(module.TryPurchaseItem("Pan"));
  EXPECT_EQ(Gems(), 5);
  EXPECT_EQ(module.GetItemCount("Pan"), 1);
  EXPECT_FALSE(module.TryPurchaseItem("Pan")) << "5 gems do not pay for 10";
  EXPECT_FALSE(module.TryPurchaseItem("Unknown"));
  EXPECT_EQ(Gems(), 5);
  EXPECT_EQ(module.GetItemCount("Pan"), 1);
  EXPECT_EQ(events, (std::vector<std::string>{"Item:Pan:10:gems"}));
}

TEST_F(StoreModuleTest, BoughtLivesAreAFullSet) {
  save->Items().SetLives(2);
  // Refused because there are no gems yet and the price is 12; the lives must stay as they were.
  EXPECT_FALSE(module.TryPurchaseLives());
  EXPECT_EQ(save->Items().Lives(), 2);
  library.AddCurrency("Gems", 12);
  EXPECT_TRUE(module.TryPurchaseLives());
  // Lives are set to maximumPlayerLivesCount, not raised by it, which would give 2 + 5 = 7.
  EXPECT_EQ(save->Items().Lives(), 5);
  EXPECT_EQ(Gems(), 0);
  EXPECT_EQ(events, (std::vector<std::string>{"Item:LifesReplenish:12:gems"}));
}

TEST_F(StoreModuleTest, PacksGrantTheirCoinsAndGemsThroughTheirBindings) {
  // Six gems pay for both packs exactly: 6 - 5 = 1 after Coins, then 1 - 1 + 7 = 7 after Special.
  // Special can be afforded only because its price equals the whole balance. The coins add up to
  // 100 + 50, taken from the count parameters of the two bindings.
  library.AddCurrency("Gems", 6);
  EXPECT_TRUE(module.TryPurchaseItem("Coins"));
  EXPECT_EQ(Coins(), 100);
  EXPECT_EQ(Gems(), 1);
  EXPECT_TRUE(module.TryPurchaseItem("Special"));
  EXPECT_EQ(Coins(), 150);
  EXPECT_EQ(Gems(), 7) << "one gem paid, seven granted";
}

TEST_F(StoreModuleTest, InfiniteLivesAddTheirTimeAfterTheCurrentEnd) {
  library.AddCurrency("Gems", 2);
  const Base::DateTime now = tracking->clock.now;
  ASSERT_TRUE(module.TryPurchaseItem("BoostInfinityLifeSmall"));
  EXPECT_EQ(save->Boosters().GetInfinityLifeEndDateTime(), now + Base::TimeSpan::FromSeconds(900));
  // Bought at the same time as the first, so an end of 1800 seconds can only come from adding 900
  // to the stored end. Counting from now again would leave it at 900.
  ASSERT_TRUE(module.TryPurchaseItem("BoostInfinityLifeSmall"));
  EXPECT_EQ(save->Boosters().GetInfinityLifeEndDateTime(), now + Base::TimeSpan::FromSeconds(1800));
  EXPECT_EQ(Gems(), 0);
}

TEST_F(StoreModuleTest, UpgradesPayByTheirDefaultOrAlternativePriceOrNotAtAll) {
  struct Case {
    const char* name;
    int coins, gems;
    Upgrade upgrade;
    bool bought;
    int coinsLeft, gemsLeft;
    // ID stands for the upgrade's id and is replaced in the loop below. The Upgrade text carries
    // the default price of 100 coins even when the alternative price was paid; the Track text
    // holds what was really taken.
    std::vector<std::string> events;
  };
  // Each upgrade costs 100 coins or, as the alternative, 40 coins with 3 gems. The default wins
  // when the coins suffice, so 120 coins leave 20 and the gems stay. With 40 coins and 5 gems the
  // alternative leaves 0 and 2. In the last two rows one half of the alternative is short by a
  // little, and the other half must not be spent.
  const Case cases[] = {
      {"default price",
       120,
       5,
       {100, 40, 3},
       true,
       20,
       5,
       {"Upgrade:ID_level_2:100:Coins", "Track:ID:100:100:0"}},
      {"alternative price",
       40,
       5,
       {100, 40, 3},
       true,
       0,
       2,
       {"Upgrade:ID_level_2:100:Coins", "Track:ID:100:40:3"}},
      {"gems missing: the coins stay", 40, 2, {100, 40, 3}, false, 40, 2, {}},
      {"coins missing: the gems stay", 30, 5, {100, 40, 3}, false, 30, 5, {}},
  };
  int round = 0;
  for (const Case& test : cases) {
    Upgrade upgrade = test.upgrade;
    // A fresh id for each row, since an upgrade unlocked by an earlier row would be refused as
    // already owned.
    upgrade.id = "sf.r1.cooker" + std::to_string(++round);
    library.SetCurrencyCount("Gems", test.gems);
    // Spends whatever the previous row left, then adds this row's coins, so the rows do not depend
    // on each other.
    save->Items().TryReduceSoftCurrency("sf", Coins());
    save->Items().AddSoftCurrency("sf", test.coins, "test");
    // Cleared after the balances are set up, so only the purchase itself is compared.
    events.clear();
    EXPECT_EQ(module.TryPurchaseUpgrade(upgrade), test.bought) << test.name;
    EXPECT_EQ(Coins(), test.coinsLeft) << test.name;
    EXPECT_EQ(Gems(), test.gemsLeft) << test.name;
    EXPECT_EQ(save->UnlockedContent().IsUnlocked(upgrade.id, 2), test.bought) << test.name;
    std::vector<std::string> expected = test.events;
    // The inner loop ends because the inserted id is in lower case and contains no ID of its own.
    for (std::string& event : expected)
      for (std::size_t at; (at = event.find("ID")) != std::string::npos;)
        event.replace(at, 2, upgrade.id);
    EXPECT_EQ(events, expected) << test.name;
  }
}

TEST_F(StoreModuleTest, AnUpgradeAlreadyOwnedTakesNoPayment) {
  save->Items().AddSoftCurrency("sf", 500, "test");
  // The two calls pass separate objects with the same id and level, so the refusal cannot depend
  // on the object passed in. The first call takes 100 of the 500 coins and sends both upgrade
  // signals, which makes the 2 events counted below; the second could still be paid for, but takes
  // nothing.
  ASSERT_TRUE(module.TryPurchaseUpgrade(Upgrade(100, 0, 0)));
  EXPECT_FALSE(module.TryPurchaseUpgrade(Upgrade(100, 0, 0)));
  EXPECT_EQ(Coins(), 400);
  EXPECT_EQ(events.size(), 2u) << "only the first purchase is reported";
}

TEST_F(StoreModuleTest, PriceTextsAndMissingGems) {
  // Formatted from valueInCents: 499 becomes 4.99. An unknown item reads as a price of zero, not
  // as an error.
  EXPECT_EQ(module.GetFormattedBaseCostForItem("Starter"), "4.99");
  EXPECT_EQ(module.GetFormattedBaseCostForItem("Unknown"), "0.00");
  EXPECT_EQ(module.GetItemCost("Pan"), 10);
  // An item without a gem price reports -1, so callers have to tell this apart from a real cost.
  EXPECT_EQ(module.GetItemCost("Starter"), -1);
  // The signal carries the price minus the balance. Without a balance that is 50 - 0 = 50, with 20
  // gems 50 - 20 = 30, and for a price of 10 it is 10 - 20 = -10. It is sent even when the gems
  // would suffice, so a listener has to expect negative values.
  std::vector<int> missing;
  module.NotEnoughGems.Connect(
      [&](int gems, Store::IStoreModule::Action) { missing.push_back(gems); }, lifetime);
  module.HandleNotEnoughGems(50, {});  // no balance stored yet
  library.AddCurrency("Gems", 20);
  module.HandleNotEnoughGems(50, {});
  module.HandleNotEnoughGems(10, {});
  EXPECT_EQ(missing, (std::vector<int>{50, 30, -10}));
}

TEST_F(StoreModuleTest, FinishedVideosGrantCurrencyButNotStoreItems) {
  std::vector<std::string> viewed;
  module.AdViewed.Connect(
      [&](std::string action, std::string location, std::string reward, int amount) {
        viewed.push_back(action + ":" + location + ":" + reward + ":" + std::to_string(amount));
      },
      lifetime);
  // Only the first of these three has an effect, 2 gems and one AdViewed signal. The video that
  // rewards a store item and the unknown key grant nothing and are not reported, which is why
  // viewed has just two entries at the end.
  module.GiveRewardForVideoAds("VideoForCurrency");
  module.GiveRewardForVideoAds("VideoForPan");
  module.GiveRewardForVideoAds("NoSuchVideo");
  EXPECT_EQ(Gems(), 2);
  EXPECT_EQ(module.GetItemCount("Pan"), 0);
  // Leaves room below the maximum of 5, so that the life from the video shows as 1 + 1 = 2. This
  // reward is reported under a different location than the currency one.
  save->Items().SetLives(1);
  module.GiveRewardForVideoAds("VideoForLifes");
  EXPECT_EQ(save->Items().Lives(), 2);
  EXPECT_EQ(viewed,
            (std::vector<std::string>{"finished:shop:Gems:2", "finished:outOfLives_menu:lives:1"}));
}

/// A store whose real-money purchases wait until the test answers them, with fixed price texts.
class WaitingStore : public FakeStore {
 public:
  void TryItemPurchaseForRealMoney(const std::string& id, ItemCallback callback) override {
    // Only records the request. Nothing completes until a test calls the stored callback.
    started.push_back(id);
    answers.push_back(std::move(callback));
  }
  std::shared_ptr<RuvexStore::IStoreItem> GetStoreItem(const std::string& id) override {
    // Ids missing from items get a null store item, the way the tests present an unknown product.
    if (!items.contains(id)) return nullptr;
    auto item = std::make_shared<RuvexStore::StoreItem>();
    item->itemID = id;
    // Pan is the one item here that is not sold for real money.
    item->isInapp = id != "Pan";
    item->valueInCents = 199;
    return item;
  }
  std::string GetItemFormattedPrice(const std::string& id, const std::string&,
                                    RuvexStore::PriceFormat format) override {
    // An id without an entry gets one with two empty texts, because operator[] inserts it.
    const auto& [raw, named] = prices[id];
    return format == RuvexStore::PriceFormat::Raw ? raw : named;
  }
  std::vector<std::string> started;
  // Filled in step with started, so answers[i] completes started[i]. Called answers are not
  // removed, which keeps the indexes stable.
  std::vector<ItemCallback> answers;
  std::map<std::string, std::pair<std::string, std::string>> prices;
};

class InAppTest : public StoreModuleTest {
 protected:
  InAppTest() {
    // The module was started by the base fixture with the library in the slot. The tests below see
    // their requests arrive in the waiting store, so the module has to look the store up when it
    // is called.
    Tarvello::Core::SetSlot("RuvexStore.IStoreService",
                            static_cast<RuvexStore::IStoreService*>(&waiting));
    for (const char* id : {"Starter", "Pan", "Yen", "Won", "Free"}) waiting.items[id] = 0;
  }
  WaitingStore waiting;
};

TEST_F(InAppTest, ASecondTapOnAPendingItemStartsNothing) {
  std::vector<std::string> answers;
  std::vector<std::string> reported;
  module.InAppPurchaseSucceeded.Connect(
      [&](std::string type, std::string id, std::string cost, std::string gross, std::string,
          std::string) { reported.push_back(type + ":" + id + ":" + cost + ":" + gross); },
      lifetime);
  waiting.prices["Starter"] = {"1.99", "1.99 EUR"};
  module.TryPurchaseInApp("Starter", [&](std::string id, bool ok) {
    answers.push_back("first:" + id + (ok ? ":yes" : ":no"));
  });
  // Starter is still pending from the call above, so this one neither starts a purchase nor calls
  // its callback, now or after the first is answered.
  module.TryPurchaseInApp("Starter",
                          [&](std::string id, bool) { answers.push_back("second:" + id); });
  // Not a real-money item: nothing is started and the callback stays silent too.
  module.TryPurchaseInApp("Pan", [&](std::string id, bool) { answers.push_back("pan:" + id); });
  // An unknown id, by contrast, is answered with a failure at once, which puts it ahead of the
  // first Starter call in answers.
  module.TryPurchaseInApp("Unknown", [&](std::string id, bool ok) {
    answers.push_back("unknown:" + id + (ok ? ":yes" : ":no"));
  });
  EXPECT_EQ(waiting.started, (std::vector<std::string>{"Starter"}));
  EXPECT_EQ(module.GetPendingPurchases(), (std::vector<std::string>{"Starter"}));

  // The answer clears the pending entry, calls the one waiting callback and sends the report. Cost
  // and gross both use the raw price 1.99, not the text with the currency name.
  waiting.answers[0]("Starter", true);
  EXPECT_TRUE(module.GetPendingPurchases().empty());
  EXPECT_EQ(answers, (std::vector<std::string>{"unknown:Unknown:no", "first:Starter:yes"}));
  EXPECT_EQ(reported, (std::vector<std::string>{"bundle:Starter:1.99:1.99"}));

  // Once answered, the item can be bought again. This is the second request the store receives,
  // hence answers[1].
  module.TryPurchaseInApp("Starter",
                          [&](std::string, bool ok) { answers.push_back(ok ? "y" : "n"); });
  waiting.answers[1]("Starter", false);
  EXPECT_EQ(answers.back(), "n");
  EXPECT_EQ(reported.size(), 1u) << "a failure is not reported as a purchase";
}

TEST_F(InAppTest, OfferPurchasesAreReportedUnderTheOfferId) {
  std::vector<std::string> reported;
  module.InAppPurchaseSucceeded.Connect(
      [&](std::string type, std::string id, std::string cost, std::string gross, std::string,
          std::string location) {
        reported.push_back(type + ":" + id + ":" + cost + ":" + gross + ":" + location);
      },
      lifetime);
  module.ItemPurchaseSucceeded.Connect(
      [&](std::string id, int price, std::string location, std::string type) {
        reported.push_back(id + ":" + std::to_string(price) + ":" + location + ":" + type);
      },
      lifetime);
  waiting.prices["Starter"] = {"1.99", "1.99 EUR"};
  // The two ids play different parts: the price and the type bundle belong to the product Starter,
  // while the reports name the offer, spring. The virtual purchase has no gem price to report and
  // so carries -1.
  Tarvello::LiveOps::Offers::Offer offer;
  offer.id = "spring";
  offer.contents->iapId = "Starter";
  module.ReportOfferPurchase(offer, "shop");
  module.ReportOfferVirtualPurchase(offer, "city");
  EXPECT_EQ(reported,
            (std::vector<std::string>{"bundle:spring:1.99:1.99:shop", "spring:-1:city:bundle"}));
}

TEST_F(InAppTest, ShopPriceTexts) {
  struct Case {
    const char* id;
    std::string raw, named, shown;
  };
  // The named text is shown as it is when it has an amount. An empty raw price means zero, which
  // is put in front of the currency name. JPY and KRW are shown without decimals, so 500.00 JPY
  // becomes 500 JPY and the missing amount becomes 0 instead of 0.00.
  for (const Case& test :
       {Case{"Starter", "4.99", "4.99 EUR", "4.99 EUR"}, Case{"Free", "", "EUR", "0.00 EUR"},
        Case{"Yen", "500.00", "500.00 JPY", "500 JPY"}, Case{"Won", "", "KRW", "0 KRW"}}) {
    waiting.prices[test.id] = {test.raw, test.named};
    EXPECT_EQ(module.GetInAppFormattedCost(test.id), test.shown) << test.id;
  }
}

}  // namespace
}  // namespace Simmerak::Testing
