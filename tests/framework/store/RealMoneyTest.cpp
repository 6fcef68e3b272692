/*
 * Runs real-money purchases and restores through the store service, on top of the purchase service
 * and its simulated provider. StartSelling() publishes the configuration, starts the purchase
 * service, hands it to the store and only then starts the store; the destructor stops them in
 * reverse. Answers arrive inside the request, so the tests check them on the next line without
 * stepping. Two tests do without that set-up: one calls the popup's button logic directly, the
 * other starts a store with no purchase service.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "framework/kernel/Core.h"
#include "framework/kernel/json/Json.h"
#include "framework/purchases/InAppPurchasesService.h"
#include "framework/store/StoreFixture.h"
#include "framework/store/StorePopups.h"

namespace RuvexStore::Testing {
namespace {

using Tarvello::InAppPurchases::InAppPurchasesService;
using Tarvello::InAppPurchases::ISimulatedInAppProvider;
using Tarvello::InAppPurchases::PurchaseFailureReason;

// gems_pack delivers 100 Gems through its binding, while broken_pack names a binding type that
// cannot be created. Each popup has type None, which answers at once, so no purchase stops to wait
// for a button.
constexpr const char* Store = R"({
  "defaultCurrency": "Gems",
  "currencies": [{"currencyID": "Gems", "isConsumable": true, "initialAmount": 0}],
  "storeItems": [
    {"itemID": "gems_pack", "isInapp": true, "isConsumable": true, "autoconsumeOnPurchase": true,
     "bindingClassName": "RuvexStore.Bindings.CurrencyPackItemBinding",
     "bindingParameters": [{"name": "currency", "value": "Gems"}, {"name": "count", "value": "100"}]},
    {"itemID": "broken_pack", "isInapp": true, "isConsumable": true, "autoconsumeOnPurchase": true,
     "bindingClassName": "No.Such.Binding"},
    {"itemID": "coins_for_gems", "isConsumable": true, "itemsCurrencyCosts": [{"cost": 5, "currencyID": "Gems"}]}
  ],
  "popups": {
    "purchaseQueryPopup": {"type": "None"}, "purchaseSuccessPopup": {"type": "None"},
    "purchaseFailPopup": {"type": "None"}, "restoreSuccessPopup": {"type": "None"},
    "restoreFailPopup": {"type": "None"}, "storeNotReadyPopup": {"type": "None"}
  }
})";

/// The store over the simulated provider, which answers within each request.
class RealMoney : public StoreTest {
 protected:
  // The permission is static and shared by the whole process, so the destructor has to withdraw it
  // for the tests that run later.
  RealMoney() { InAppPurchasesService::SetAllowTestProviders(true); }
  // The store holds a raw pointer to the purchase service, so it is stopped first. Leaving this to
  // ~StoreTest would be too late, because `purchases` is a member of this class and is destroyed
  // before the base destructor runs. That destructor calls Deinitialize() on the store again, so
  // the call has to bear repetition.
  ~RealMoney() override {
    if (store) store->Deinitialize();
    if (purchases) purchases->Deinitialize();
    InAppPurchasesService::SetAllowTestProviders(false);
  }

  StoreService& StartSelling() {
    Configure(Store);
    // The text of Store is pasted in as the value of "storeConfig", so it must remain one complete
    // JSON object.
    auto tree = Tarvello::Json::GetPropertyTreeFromJson(std::string(R"({"storeConfig":)") + Store +
                                                        R"(,
      "iapsService": {"useSimulatedProvider": true, "simulatedProductSource": "Google"},
      "iapsAndroidGooglePlayStore": {"products": [{"productId": "gems_pack", "storeProductId": "g"},
                                                 {"productId": "broken_pack", "storeProductId": "b"}]}
    })");
    // Replaces the configuration that Configure() published a moment ago. The slot holds a raw
    // pointer, so it has to be set again before anything reads it.
    config = std::make_unique<Tarvello::Config>(Base::Registry::Global(), *tree);
    Tarvello::Core::SetSlot("Tarvello.Config", config.get());
    purchases = std::make_unique<InAppPurchasesService>();
    purchases->Initialize();
    store = std::make_unique<StoreService>();
    // Must come before Initialize(): a store started without a purchase service answers real-money
    // requests with no.
    store->SetInAppPurchasesService(purchases.get());
    Tarvello::Core::SetSlot("RuvexStore.IStoreService", static_cast<IStoreService*>(store.get()));
    store->Initialize();
    log.Attach(*store);
    // EventLog::Attach does not listen to RestoreSuccess, so it is connected here. Recording
    // begins after Initialize(), so the log covers only what the test itself sets off.
    store->RestoreSuccess.Connect([this] { log.events.push_back("RestoreSuccess"); }, log.lifetime);
    return *store;
  }

  std::unique_ptr<InAppPurchasesService> purchases;
  EventLog log;
};

TEST(StorePopup, ATwoButtonDialogSaysYesOnlyForItsSecondButton) {
  Tarvello::UI::MessageDialogContent two;
  two.buttonsContent = {Tarvello::UI::DialogText::Key("no"), Tarvello::UI::DialogText::Key("yes")};
  Tarvello::UI::MessageDialogContent one;
  one.buttonsContent = {Tarvello::UI::DialogText::Key("ok")};
  Tarvello::UI::MessageDialogContent none;
  struct Case {
    const Tarvello::UI::MessageDialogContent* content;
    int pressed;
    bool yes;
  };
  // With two buttons, index 1 is yes and index 0 is no. A single button means yes whatever index
  // arrives, even 3, and a dialog without buttons means no.
  for (auto [content, pressed, yes] :
       {Case{&two, 1, true}, Case{&two, 0, false}, Case{&one, 0, true}, Case{&one, 3, true},
        Case{&none, 1, false}}) {
    // An empty optional equals neither true nor false, so a callback that never runs fails the
    // comparison too.
    std::optional<bool> answer;
    StorePopup::MessageDialogCallback(pressed, *content, [&](bool given) { answer = given; });
    EXPECT_EQ(answer, yes) << pressed;
  }
  // Without configuration, or of type None, a popup answers at once.
  StorePopup empty;
  std::optional<bool> answer;
  empty.ShowPopup("item", [&](bool given) { answer = given; });
  EXPECT_EQ(answer, true);
}

TEST_F(RealMoney, ABoughtPackAddsItsCurrencyAndAnOwnedConsumableFailsTheTry) {
  StoreService& shop = StartSelling();
  ASSERT_EQ(shop.State(), StoreState::Idle);
  std::optional<bool> answer;
  shop.TryItemPurchaseForRealMoney("gems_pack", [&](const std::string&, bool ok) { answer = ok; });
  EXPECT_EQ(answer, true);
  // The balance starts at 0 and the binding adds its "count" of 100.
  EXPECT_EQ(shop.GetCurrencyCount("Gems"), 100);
  EXPECT_EQ(shop.State(), StoreState::Idle);

  // The store says the consumable is owned: a paid one waits unconsumed. This try gets nothing;
  // a restore is started to bring the open purchase.
  purchases->GetProvider<ISimulatedInAppProvider>()->SetProductToAlwaysFail(
      "gems_pack", PurchaseFailureReason::AlreadyOwned);
  answer.reset();
  // The provider also restores at start-up, so older lines are dropped; the restore message found
  // below must come from this try.
  console.lines.clear();
  shop.TryItemPurchaseForRealMoney("gems_pack", [&](const std::string&, bool ok) { answer = ok; });
  EXPECT_EQ(answer, false);
  // Still 100: neither the failed try nor the restore it started has granted a second pack.
  EXPECT_EQ(shop.GetCurrencyCount("Gems"), 100);
  EXPECT_TRUE(console.Has("Restoring simulated purchases"));
  EXPECT_EQ(shop.State(), StoreState::Idle);
}

TEST_F(RealMoney, APurchaseTriedDuringAnotherIsRefusedNamingTheState) {
  StoreService& shop = StartSelling();
  std::optional<bool> nested;
  // Starts as true, so the false checked below can only come from the refused call.
  bool forCurrency = true;
  // The handler runs inside the outer purchase, while the state is Purchasing, so both requests
  // made from it meet the busy check.
  shop.ItemPurchaseStart.Connect(
      [&](std::string) {
        shop.TryItemPurchaseForRealMoney("gems_pack",
                                         [&](const std::string&, bool ok) { nested = ok; });
        forCurrency = shop.TryItemPurchaseForCurrency("gems_pack", "Gems", 1);
      },
      log.lifetime);
  console.lines.clear();
  shop.TryItemPurchaseForRealMoney("gems_pack", [](const std::string&, bool) {});
  EXPECT_EQ(nested, false);
  EXPECT_FALSE(forCurrency);
  // The two kinds of request log different texts, so each line proves that its own path refused.
  EXPECT_TRUE(console.Has("Cannont start purchase process. Current Store State is 'Purchasing'"));
  EXPECT_TRUE(console.Has("Cannot start purchase process. Current Store State is 'Purchasing'"));
}

TEST_F(RealMoney, APackWhoseGoodsCannotBeDeliveredIsAnsweredNo) {
  StoreService& shop = StartSelling();
  std::optional<bool> answer;
  shop.TryItemPurchaseForRealMoney("broken_pack",
                                   [&](const std::string&, bool ok) { answer = ok; });
  // The provider sells the pack, but with no binding to deliver it the buyer is told no. The store
  // still returns to Idle, so a later purchase can start.
  EXPECT_EQ(answer, false);
  EXPECT_TRUE(console.Has("is consumed on purchase but has no binding"));
  EXPECT_EQ(shop.State(), StoreState::Idle);
}

TEST_F(RealMoney, OnlyARequestedRestoreAnswersAndRaisesItsSuccess) {
  StoreService& shop = StartSelling();
  // The provider restored on its own at start: nobody was answered.
  EXPECT_EQ(std::count(log.events.begin(), log.events.end(), "RestoreSuccess"), 0);
  std::optional<bool> answer;
  shop.RestoreItems([&](bool ok) { answer = ok; });
  EXPECT_EQ(answer, true);
  // Exactly one event, raised by the restore requested above.
  EXPECT_EQ(std::count(log.events.begin(), log.events.end(), "RestoreSuccess"), 1);
  EXPECT_EQ(shop.State(), StoreState::Idle);
}

// Built on StoreTest, whose StartStore() sets no purchase service. Each request must still be
// answered, since a caller may be waiting for its callback.
TEST_F(StoreTest, WithoutAPurchaseServiceRealMoneyRequestsAreAnsweredNo) {
  Configure(Store);
  StoreService& shop = StartStore();
  std::optional<bool> restored;
  shop.RestoreItems([&](bool ok) { restored = ok; });
  EXPECT_EQ(restored, false);
  std::optional<bool> bought;
  shop.TryItemPurchaseForRealMoney("gems_pack", [&](const std::string&, bool ok) { bought = ok; });
  EXPECT_EQ(bought, false);
  EXPECT_EQ(shop.GetCurrencyCount("Gems"), 0);
  // An item ID that is not configured gets the same answer as a known one, not silence.
  std::optional<bool> unknown;
  shop.TryItemPurchaseForRealMoney("nothing", [&](const std::string&, bool ok) { unknown = ok; });
  EXPECT_EQ(unknown, false);
}

}  // namespace
}  // namespace RuvexStore::Testing
