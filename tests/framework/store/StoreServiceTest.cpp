/*
 * Checks the store's own rules: balances, item counts, dependents, bindings, price texts,
 * migration of old data and live configuration changes. Several tests share the kShop
 * configuration, and those that need a special shape bring their own JSON. Results are checked
 * directly after each call, either as values or as the exact event sequence in an EventLog.
 * Balances and ownership are kept by the data service, so Restart() shows what a new store reads
 * back from it.
 */
#include <gtest/gtest.h>

#include "base/MainThread.h"
#include "framework/kernel/SmartProperty.h"
#include "framework/store/CurrencyPackItemBinding.h"
#include "framework/store/StoreFixture.h"

namespace RuvexStore::Testing {
namespace {

using Events = std::vector<std::string>;

// Gems pay; Stars only unlock. "Sword" costs 10 gems, "Potion" 10 gems a unit, "Crown" 5 stars.
const char* kShop = R"({
  "defaultCurrency": "Gems",
  "currencies": [
    {"currencyID": "Gems", "isConsumable": true, "initialAmount": 30,
     "priceFormatLocalizedStringKey": "{0} gems"},
    {"currencyID": "Stars", "isConsumable": false, "initialAmount": 0}
  ],
  "storeItems": [
    {"itemID": "Sword", "itemsCurrencyCosts": [{"cost": 10, "currencyID": "Gems"}],
     "bindingClassName": "Tests.Store.CountingBinding",
     "dependentItems": [{"itemID": "Shield"}, {"itemID": "Potion", "itemCount": 2}]},
    {"itemID": "Shield"},
    {"itemID": "Potion", "isConsumable": true, "initialAmount": 1,
     "itemsCurrencyCosts": [{"cost": 10, "currencyID": "Gems"}]},
    {"itemID": "Crown", "itemsCurrencyCosts": [{"cost": 5, "currencyID": "Stars"}]},
    {"itemID": "Elixir", "isConsumable": true, "autoconsumeOnPurchase": true},
    {"itemID": "Tonic", "isConsumable": true, "autoconsumeOnPurchase": true,
     "bindingClassName": "Tests.Store.CountingBinding"},
    {"itemID": "GemPack", "bindingClassName": "RuvexStore.Bindings.CurrencyPackItemBinding",
     "bindingParameters": [{"name": "currency", "value": "Gems"}, {"name": "count", "value": " 25 "}]},
    {"itemID": "BigGemPack", "bindingClassName": "RuvexStore.Bindings.CurrencyPackItemBinding",
     "bindingParameters": [{"name": "currency", "value": "Gems"}, {"name": "count", "value": "100"}]},
    {"itemID": "Sword", "itemsCurrencyCosts": [{"cost": 1, "currencyID": "Gems"}]}
  ]
})";

TEST_F(StoreTest, ConfigurationLookUpsAndDefaults) {
  StoreConfigData empty;
  EXPECT_TRUE(empty.AggresiveSavingEnabled());
  EXPECT_TRUE(empty.EnterActivityDuringItemRestore());
  // The result is used without a null check, so DefaultCurrency() has to return an object even
  // when nothing is configured.
  EXPECT_EQ(empty.DefaultCurrency()->currencyID, "");

  Configure("{}");
  StoreConfigData loaded;
  loaded.Load(*config);
  EXPECT_TRUE(loaded.AggresiveSavingEnabled());
  // This default depends on loading: true on untouched data, false once an empty configuration has
  // been read. Aggressive saving stays true in both cases.
  EXPECT_FALSE(loaded.EnterActivityDuringItemRestore());
  EXPECT_TRUE(loaded.GetAllItems().empty());

  Configure(kShop);
  loaded.Load(*config);
  EXPECT_EQ(loaded.GetStoreItem("Sword")->GetCurrencyCost("Gems"), 10);  // the first entry wins
  // On the item itself a missing price reads as 0. The service's GetItemCurrencyCost answers -1
  // for the same situation.
  EXPECT_EQ(loaded.GetStoreItem("Sword")->GetCurrencyCost("Stars"), 0);
  EXPECT_EQ(loaded.GetStoreItem("Sword")->GetDependentItemCount("Potion"), 2);
  EXPECT_EQ(loaded.GetStoreItem("Sword")->GetDependentItemCount("Crown"), 0);
  EXPECT_EQ(loaded.DefaultCurrency()->currencyID, "Gems");

  StoreConfigExtension extension;
  extension.storeItems.push_back(std::make_shared<StoreItem>());
  extension.storeItems.back()->itemID = "Extra";
  extension.MergeTo(*loaded.configuration);
  // Merged items are appended after the configured ones.
  EXPECT_EQ(loaded.GetAllItemIDs().back(), "Extra");
}

TEST_F(StoreTest, BuyingConsumableUnitsForCurrency) {
  Configure(kShop);
  StoreService& shop = StartStore();
  EXPECT_EQ(shop.State(), StoreState::Idle);
  EventLog log;
  log.Attach(shop);

  EXPECT_FALSE(shop.TryItemPurchaseForCurrency("Potion", 4));  // 40 > 30
  EXPECT_EQ(shop.GetCurrencyCount("Gems"), 30);
  EXPECT_EQ(shop.GetItemCount("Potion"), 1);
  // 3 × 10 uses up the balance of 30 exactly, which is allowed, and the count grows from 1 to 4.
  EXPECT_TRUE(shop.TryItemPurchaseForCurrency("Potion", 3));
  EXPECT_EQ(shop.GetCurrencyCount("Gems"), 0);
  EXPECT_EQ(shop.GetItemCount("Potion"), 4);
  // The refused try raises only Fail. In the successful one the charge is reported before the new
  // count and Success comes last, so a Success listener sees both already changed.
  EXPECT_EQ(log.events, (Events{"Fail:Potion", "Currency:Gems=0", "CurrencyFrom:Gems=30>0",
                                "ItemCount:Potion", "Success:Potion"}));

  // Amounts below 1 would pay back or mint: refused.
  for (int amount : {0, -3}) EXPECT_FALSE(shop.TryItemPurchaseForCurrency("Potion", amount));
  EXPECT_EQ(shop.GetCurrencyCount("Gems"), 0);
  EXPECT_EQ(shop.GetItemCount("Potion"), 4);
}

// A refill of lives is consumed on purchase and has no binding: its buyer grants it. Paying for
// it is a success and no error, while adding units of it that nobody takes is a failure.
TEST_F(StoreTest, AnUnboundItemBoughtForCurrencyIsTheBuyersToGrant) {
  Configure(R"({"defaultCurrency": "Gems",
    "currencies": [{"currencyID": "Gems", "isConsumable": true, "initialAmount": 20}],
    "storeItems": [{"itemID": "Refill", "isConsumable": true, "autoconsumeOnPurchase": true,
                    "itemsCurrencyCosts": [{"cost": 12, "currencyID": "Gems"}]}]})");
  StoreService& shop = StartStore();
  Tarvello::Testing::ConsoleCapture console;
  EXPECT_TRUE(shop.TryItemPurchaseForCurrency("Refill", 1));
  // 20 - 12 = 8: the price is taken although the store itself hands nothing over.
  EXPECT_EQ(shop.GetCurrencyCount("Gems"), 8);
  EXPECT_FALSE(console.Has("nothing was granted"));
  EventLog log;
  log.Attach(shop);
  // The same item without a payment: no binding takes the unit, so this path reports Fail.
  shop.AddConsumableItems("Refill", 1);
  EXPECT_EQ(log.events, Events{"Fail:Refill"});
  EXPECT_TRUE(console.Has("nothing was granted"));
}

TEST_F(StoreTest, BuyingAnItemGrantsItsDependentsOnce) {
  Configure(kShop);
  StoreService& shop = StartStore();
  ASSERT_TRUE(shop.TryItemPurchaseForCurrency("Sword", 1));
  // True although Sword was paid for in gems. What the check separates here is an item bought
  // itself from one like Shield, which came along as a dependent.
  EXPECT_TRUE(shop.IsItemPurchasedForRealMoney("Sword"));
  EXPECT_TRUE(shop.IsItemPurchased("Shield"));
  EXPECT_FALSE(shop.IsItemPurchasedForRealMoney("Shield"));
  // One Potion at the start plus two as dependents of Sword.
  EXPECT_EQ(shop.GetItemCount("Potion"), 3);
  EXPECT_EQ(CountingBinding::Grants(), (Events{"Sword"}));

  // Owned: nothing charged, still a success.
  EXPECT_TRUE(shop.TryItemPurchaseForCurrency("Sword", 1));
  EXPECT_EQ(shop.GetCurrencyCount("Gems"), 20);
  EXPECT_EQ(CountingBinding::Grants(), (Events{"Sword"}));

  // The next start re-checks dependents without adding consumables again.
  Restart();
  // Restart() has destroyed the object behind `shop`, so the checks go through `store` from here
  // on.
  EXPECT_TRUE(store->IsItemPurchased("Sword"));
  // Granting the dependents a second time would give 3 + 2 = 5.
  EXPECT_EQ(store->GetItemCount("Potion"), 3);
  EXPECT_EQ(store->GetCurrencyCount("Gems"), 20);
}

TEST_F(StoreTest, ReducingCurrencyRefusesBadAmountsAndUnknownCurrencies) {
  Configure(kShop);
  StoreService& shop = StartStore();
  struct Case {
    const char* currency;
    std::int64_t amount;
    bool taken;
  };
  // The refused cases must leave the 30 Gems untouched, otherwise the last case could not take all
  // of them.
  for (const Case& c : {Case{"Gems", 0, false}, Case{"Gems", -5, false}, Case{"Gems", 31, false},
                        Case{"Gold", 1, false}, Case{"Gems", 30, true}})
    EXPECT_EQ(shop.TryReduceCurrency(c.currency, c.amount), c.taken) << c.currency << c.amount;
  EXPECT_EQ(shop.GetCurrencyCount("Gems"), 0);
  // An unknown currency reads as -1, which keeps it apart from an empty balance of 0.
  EXPECT_EQ(shop.GetCurrencyCount("Gold"), -1);
}

TEST_F(StoreTest, AffordabilityNeedsAPriceInTheCurrency) {
  Configure(kShop);
  StoreService& shop = StartStore();
  EXPECT_TRUE(shop.IsItemAffordable("Potion", "Gems"));
  EXPECT_FALSE(shop.IsItemAffordable("Crown", "Gems"));  // priced in stars only
  // Shield has no price at all; a missing price means it cannot be bought, not that it is free.
  EXPECT_FALSE(shop.IsItemAffordable("Shield"));
  EXPECT_EQ(shop.GetItemCurrencyCost("Crown", "Gems"), -1);
  // Name puts the number into the currency's own pattern "{0} gems", while Raw gives the bare
  // number.
  EXPECT_EQ(shop.GetItemFormattedPrice("Potion", "Gems", PriceFormat::Name), "10 gems");
  EXPECT_EQ(shop.GetItemFormattedPrice("Potion", "Gems", PriceFormat::Raw), "10");
  EXPECT_EQ(shop.GetItemFormattedPrice("Potion", "", PriceFormat::Raw), "N/A");
}

TEST_F(StoreTest, MalformedPriceFormatIsNotTrusted) {
  Configure(R"({"currencies": [{"currencyID": "Gems", "isConsumable": true,
                "priceFormatLocalizedStringKey": "{1} {0:"}],
                "storeItems": [{"itemID": "A", "itemsCurrencyCosts": [{"cost": 3, "currencyID": "Gems"}]}]})");
  // The pattern asks for an argument {1} and leaves its last brace open. Formatting has to fall
  // back to "N/A" instead of failing.
  EXPECT_EQ(StartStore().GetItemFormattedPrice("A", "Gems", PriceFormat::Name), "N/A");
}

TEST_F(StoreTest, NonConsumableCurrencyUnlocksAtItsThreshold) {
  Configure(kShop);
  StoreService& shop = StartStore();
  EXPECT_FALSE(shop.TryItemPurchaseForCurrency("Crown", "Stars", 1));
  // Four Stars are one short of Crown's price of 5. The next one reaches it and unlocks the item
  // without any purchase call.
  shop.AddCurrency("Stars", 4);
  EXPECT_FALSE(shop.IsItemPurchased("Crown"));
  shop.AddCurrency("Stars", 1);
  EXPECT_TRUE(shop.IsItemPurchased("Crown"));
  // An unlock by threshold does not count as an item that was bought.
  EXPECT_FALSE(shop.IsItemPurchasedForRealMoney("Crown"));
  shop.SetCurrencyCount("Stars", 0);
  // Unlocking is one-way: dropping back to 0 Stars does not take Crown away.
  EXPECT_TRUE(shop.IsItemPurchased("Crown"));
}

TEST_F(StoreTest, BalanceFollowsInitialAmountUntilUsedAndSurvivesRestart) {
  Configure(kShop);
  StoreService& shop = StartStore();
  EventLog log;
  log.Attach(shop);
  // Nothing has touched the Gems yet, so the balance moves with the configured amount, 30 to 12,
  // and listeners are told as for any other change.
  Patch(R"({"currencies": [{"currencyID": "Gems", "isConsumable": true, "initialAmount": 12},
            {"currencyID": "Stars", "isConsumable": false, "initialAmount": 0}]})");
  EXPECT_EQ(shop.GetCurrencyCount("Gems"), 12);
  EXPECT_EQ(log.events, (Events{"Currency:Gems=12", "CurrencyFrom:Gems=30>12"}));

  // The used flag is stored before the balance's save is asked for.
  bool usedWhenSaved = false;
  shop.CurrencyCountChanged.Connect(
      [&](std::string, std::int64_t) {
        // Reads the stored flag from inside the event, since a check after AddCurrency() would not
        // show which of the two was written first.
        usedWhenSaved = data->GetProperty<bool>("Gems_WasUsed", false, "Local")->Value();
      },
      log.lifetime);
  shop.AddCurrency("Gems", 5);
  EXPECT_TRUE(usedWhenSaved);

  Patch(R"({"currencies": [{"currencyID": "Gems", "isConsumable": true, "initialAmount": 50},
            {"currencyID": "Stars", "isConsumable": false, "initialAmount": 0}]})");
  // 12 + 5 = 17. The first use cut the tie to initialAmount, so the new value of 50 is ignored.
  EXPECT_EQ(shop.GetCurrencyCount("Gems"), 17);
  Restart();
  EXPECT_EQ(store->GetCurrencyCount("Gems"), 17);
}

TEST_F(StoreTest, LegacyBalancesAreMigratedAndDeleted) {
  Configure(kShop);
  // The old format is a 32-bit number under the currency ID plus "Count". It has to be stored
  // before the store starts, because migration happens during the start.
  data->GetProperty<std::int32_t>("GemsCount", 0, "Local")->SetValue(120);
  data->GetProperty<std::int32_t>("StarsCount", 0, "Local")->SetValue(-5);
  data->SaveAllImmediately();
  Base::MainThread::Pump();
  StartStore();
  EXPECT_EQ(store->GetCurrencyCount("Gems"), 120);
  // A negative old value is not cut to zero: -5 becomes 4,294,967,295 - 5 = 4,294,967,290.
  EXPECT_EQ(store->GetCurrencyCount("Stars"), 4'294'967'290LL);
  // With the old key gone, a later start finds nothing to migrate over the newer balance.
  EXPECT_FALSE(data->Properties().ContainsPropertyKey("GemsCount"));
}

TEST_F(StoreTest, ConsumingAndAddingItems) {
  Configure(kShop);
  StoreService& shop = StartStore();
  EventLog log;
  log.Attach(shop);
  // Only one Potion is held, so two are refused; a negative amount is refused too, as it would add
  // units.
  EXPECT_FALSE(shop.ConsumeItem("Potion", 2));
  EXPECT_FALSE(shop.ConsumeItem("Potion", -1));
  EXPECT_TRUE(shop.ConsumeItem("Potion", 1));
  EXPECT_EQ(shop.GetItemCount("Potion"), 0);

  // Consumed on purchase: the binding gets each unit; without a binding nothing is granted and
  // the caller is told so.
  shop.AddConsumableItems("Tonic", 2);
  EXPECT_EQ(CountingBinding::Grants(), (Events{"Tonic", "Tonic"}));
  shop.AddConsumableItems("Elixir", 1);
  // Tonic raises Consumed for each unit but Success once for the call. The two refused ConsumeItem
  // calls leave no event at all.
  EXPECT_EQ(log.events, (Events{"ItemCount:Potion", "Consumed:Potion", "Consumed:Tonic",
                                "Consumed:Tonic", "Success:Tonic", "Fail:Elixir"}));
  shop.AddConsumableItems("Potion", 4);
  Restart();
  EXPECT_EQ(store->GetItemCount("Potion"), 4);
  // An unknown item counts as 0, unlike an unknown currency, which reads as -1.
  EXPECT_EQ(store->GetItemCount("Unknown"), 0);
}

TEST_F(StoreTest, DependencyCycleIsCut) {
  // Two loops, A to B to A and B to C to B, plus a dependent that is not configured. Unlocking A
  // must end, and still reach all three items.
  Configure(R"({"storeItems": [
      {"itemID": "A", "dependentItems": [{"itemID": "B"}, {"itemID": "Missing"}]},
      {"itemID": "B", "dependentItems": [{"itemID": "A"}, {"itemID": "C"}]},
      {"itemID": "C", "dependentItems": [{"itemID": "B"}]}]})");
  StoreService& shop = StartStore();
  Tarvello::Testing::ConsoleCapture console;
  shop.UnlockStoreItem("A");
  for (const char* id : {"A", "B", "C"}) EXPECT_TRUE(shop.IsItemPurchased(id)) << id;
  // Expanding an owned item again walks the cycle too.
  Restart();
  EXPECT_TRUE(store->IsItemPurchased("C"));
  EXPECT_TRUE(console.Has("form a cycle"));
}

TEST_F(StoreTest, CurrencyPacksAddTheirAmountAndAnswerTheSmallestSufficientPack) {
  Configure(kShop);
  StoreService& shop = StartStore();
  auto* pack = dynamic_cast<CurrencyPackItemBinding*>(shop.GetBinding("GemPack"));
  ASSERT_NE(pack, nullptr);
  // The parameter is written as " 25 "; the spaces around the number are ignored.
  EXPECT_EQ(pack->GetCurrencyCount(), 25);
  shop.UnlockStoreItem("GemPack");
  // 30 + 25 = 55, the balance that the pack questions below start from.
  EXPECT_EQ(shop.GetCurrencyCount("Gems"), 55);

  // Potion costs 10 a unit and 55 Gems are held. Five cost 50, so no pack is needed. Eight cost 80
  // and lack 25, which GemPack covers exactly. Ten lack 45, which takes BigGemPack. Twenty lack
  // 145, more than any single pack gives, so the answer is empty again, just as when none is
  // needed.
  EXPECT_EQ(shop.GetMinimumSufficientPackToBuyItem("Potion", "Gems", 5), std::nullopt);
  EXPECT_EQ(shop.GetMinimumSufficientPackToBuyItem("Potion", "Gems", 8), "GemPack");
  EXPECT_EQ(shop.GetMinimumSufficientPackToBuyItem("Potion", "Gems", 10), "BigGemPack");
  EXPECT_EQ(shop.GetMinimumSufficientPackToBuyItem("Potion", "Gems", 20), std::nullopt);
}

TEST_F(StoreTest, UnknownOrUnsafeBindingTypesAreNotCreated) {
  // A names an existing type that is not an item binding, B a type that does not exist. Both leave
  // the item without a binding, and the store still starts.
  Configure(R"({"storeItems": [{"itemID": "A", "bindingClassName": "RuvexStore.StoreItem"},
                               {"itemID": "B", "bindingClassName": "No.Such.Type"}]})");
  StoreService& shop = StartStore();
  EXPECT_EQ(shop.GetBinding("A"), nullptr);
  EXPECT_EQ(shop.GetBinding("B"), nullptr);
}

TEST_F(StoreTest, DeinitializedStoreRaisesNothing) {
  Configure(kShop);
  StoreService& shop = StartStore();
  EventLog log;
  log.Attach(shop);
  shop.Deinitialize();
  // Changes the stored balance behind the store's back; the patch after it changes the configured
  // amount. A store that still listened to either would raise currency events.
  data->GetProperty<std::int64_t>("GemsLongCount", 0, "Local")->SetValue(99);
  Patch(R"({"currencies": [{"currencyID": "Gems", "isConsumable": true, "initialAmount": 1}]})");
  EXPECT_TRUE(log.events.empty());
}

TEST_F(StoreTest, RealMoneyWithoutPurchaseServiceAnswersFalse) {
  Configure(kShop);
  StoreService& shop = StartStore();
  bool answered = false;
  shop.TryItemPurchaseForRealMoney(
      "Sword", [&](const std::string& id, bool ok) { answered = id == "Sword" && !ok; });
  EXPECT_TRUE(answered);
  answered = false;
  shop.RestoreItems([&](bool ok) { answered = !ok; });
  EXPECT_TRUE(answered);
}

}  // namespace
}  // namespace RuvexStore::Testing
