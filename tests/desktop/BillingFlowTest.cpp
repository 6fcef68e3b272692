#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "base/MainThread.h"
#include "desktop/BillingStandIn.h"
#include "engine/platform/ScratchFolder.h"
#include "engine/storage/Preferences.h"
#include "framework/data/DataService.h"
#include "framework/data/configuration/DataConfigNode.h"
#include "framework/data/containers/DataContainer.h"
#include "framework/data/storage/KeyValueStoreDataProvider.h"
#include "framework/engine/ThreadUtility.h"
#include "framework/integrations/NativeBridge.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/json/Json.h"
#include "framework/purchases/InAppPurchasesService.h"
#include "framework/purchases/PendingGrants.h"
#include "framework/purchases/google/GoogleInAppPurchasesProvider.h"
#include "framework/store/StoreService.h"
#include "framework/support/EngineFixture.h"
#include "framework/support/RegisteredTypes.h"
#include "support/LocalData.h"

namespace Desktop {
namespace {

using Tarvello::InAppPurchases::InAppPurchasesService;
using Tarvello::InAppPurchases::PurchaseState;
namespace Google = Tarvello::InAppPurchases::Android::GooglePlayStore;

/// A consumable pack of 100 gems, a non-consumable that comes with 50 and a subscription that
/// comes with 10, sold through the Google Play provider over the billing stand-in.
constexpr const char* Configuration = R"({
  "storeConfig": {
    "defaultCurrency": "Gems",
    "currencies": [{"currencyID": "Gems", "isConsumable": true, "initialAmount": 5}],
    "storeItems": [
      {"itemID": "gems_pack", "isInapp": true, "isConsumable": true, "autoconsumeOnPurchase": true,
       "valueInCents": 499, "bindingClassName": "RuvexStore.Bindings.CurrencyPackItemBinding",
       "bindingParameters": [{"name": "currency", "value": "Gems"}, {"name": "count", "value": "100"}]},
      {"itemID": "no_ads", "isInapp": true, "isConsumable": false, "valueInCents": 299,
       "bindingClassName": "RuvexStore.Bindings.CurrencyPackItemBinding",
       "bindingParameters": [{"name": "currency", "value": "Gems"}, {"name": "count", "value": "50"}]},
      {"itemID": "vip", "isInapp": true, "isConsumable": false, "valueInCents": 999,
       "bindingClassName": "RuvexStore.Bindings.CurrencyPackItemBinding",
       "bindingParameters": [{"name": "currency", "value": "Gems"}, {"name": "count", "value": "10"}]}
    ],
    "popups": {
      "purchaseQueryPopup": {"type": "None"}, "purchaseSuccessPopup": {"type": "None"},
      "purchaseFailPopup": {"type": "None"}, "restoreSuccessPopup": {"type": "None"},
      "restoreFailPopup": {"type": "None"}, "storeNotReadyPopup": {"type": "None"}
    }
  },
  "iapsService": {
    "providerOrder": ["Tarvello.InAppPurchases.Android.GooglePlayStore.IGoogleInAppPurchasesProvider"]
  },
  "iapsAndroidGooglePlayStore": {
    "products": [
      {"productId": "gems_pack", "storeProductId": "com.ember.gems", "productType": "Consumable"},
      {"productId": "no_ads", "storeProductId": "com.ember.noads", "productType": "NonConsumable"},
      {"productId": "vip", "storeProductId": "com.ember.vip", "productType": "Subscription"}
    ]
  }
})";

/// How far a purchase gets before the process stops.
enum class StopAt {
  Paid,        // the store has the payment; the game has heard nothing
  Finalizing,  // the game asked the store to consume or acknowledge
  Granted,     // the store confirmed; the game granted, and may not have saved
  Never,       // the whole purchase ran
};

/// The store and purchase services over a data service on a preference file and the billing
/// stand-in on a ledger file, both in a scratch folder, so that a start can follow a stop.
class BillingFlow : public Tarvello::Testing::EngineFixture {
 protected:
  BillingFlow() {
    Tarvello::Testing::RegisteredTypes();
    Tarvello::Data::DataContainer::SetPersistentDataPath(folder.Path());
    auto tree = Tarvello::Json::GetPropertyTreeFromJson(Configuration);
    config = std::make_unique<Tarvello::Config>(Base::Registry::Global(), *tree);
    Tarvello::Core::SetSlot("Tarvello.Config", config.get());
    Step(0);
  }
  ~BillingFlow() override {
    Stop(false);
    Tarvello::Core::SetSlot("Tarvello.Config", nullptr);
  }

  void Start() {
    ::Testing::OpenPreferences(prefs, folder.Path() / "preferences.db");
    auto node = ::Testing::LocalDataConfig();
    node->saveAllDataOnDeinitialization = false;  // a stop is a kill: only what was saved stays
    data = ::Testing::StartDataService(node);

    billing = std::make_shared<BillingStandIn>(folder.Path() / "billing-ledger.json", nullptr);
    billing->SetAutoAnswer(BillingSheet::Choice::Buy);
    Tarvello::Native::NativeBridge<Google::IInAppPurchases>::Install(billing);

    purchases = std::make_unique<InAppPurchasesService>();
    purchases->SubscriptionRenewed.Connect(
        [this](std::shared_ptr<Tarvello::InAppPurchases::IPurchase> purchase) {
          renewals.push_back(purchase);
        },
        started);
    purchases->Initialize();
    store = std::make_unique<RuvexStore::StoreService>();
    store->SetInAppPurchasesService(purchases.get());
    Tarvello::Core::SetSlot("RuvexStore.IStoreService",
                            static_cast<RuvexStore::IStoreService*>(store.get()));
    store->Initialize();
    Pump();
    ASSERT_EQ(store->State(), RuvexStore::StoreState::Idle);
  }

  /// Stops everything; with `save` false nothing more is written, as when the process dies.
  void Stop(bool save) {
    if (save && data) {
      bool saved = false;
      data->SaveAll([&](const auto&) { saved = true; });
      for (int i = 0; i < 200 && !saved; ++i) Pump(1);
    }
    if (store) store->Deinitialize();
    Tarvello::Core::SetSlot("RuvexStore.IStoreService", nullptr);
    store.reset();
    if (purchases) purchases->Deinitialize();
    started.Restart();
    purchases.reset();
    Tarvello::Native::NativeBridge<Google::IInAppPurchases>::Install(nullptr);
    billing.reset();
    if (data) {
      data->Deinitialize();
      for (int round = 0; round < 1000 && data->IsInitialized(); ++round) Pump(1);
    }
    Tarvello::Core::SetSlot("Tarvello.Data.IDataService", nullptr);
    data.reset();
    Tarvello::Data::KeyValueStoreDataProvider::SetStore(nullptr);
    prefs.reset();
    Tarvello::ThreadUtility::InvokeAwaitingCallbacks();  // whatever was queued dies with us
  }

  void Pump(int frames = 30) {
    for (int i = 0; i < frames; ++i) {
      Base::MainThread::Pump();
      Base::MainThread::WaitForPosted(2);
      Tarvello::ThreadUtility::InvokeAwaitingCallbacks();
      Step(0.02);
    }
  }

  /// Delivers one held answer of the stand-in and lets the game act on it, holding what follows.
  void DeliverOne() {
    ASSERT_EQ(billing->HeldAnswers(), 1u);
    billing->ReleaseHeldAnswers();
    Tarvello::ThreadUtility::InvokeAwaitingCallbacks();
  }

  /// Buys `item` and stops the process at `stop`; then starts again. Returns the buyer's answer
  /// (none when the process stopped first).
  std::optional<bool> BuyAndStopAt(const std::string& item, StopAt stop) {
    std::optional<bool> answer;
    billing->HoldAnswers(true);
    store->TryItemPurchaseForRealMoney(item, [&](const std::string&, bool ok) { answer = ok; });
    // The data service answers whether it can save; the stand-in's answers are held.
    for (int i = 0; i < 10 && billing->HeldAnswers() == 0; ++i) {
      Base::MainThread::Pump();
      Tarvello::ThreadUtility::InvokeAwaitingCallbacks();
    }
    EXPECT_EQ(billing->HeldAnswers(), 1u) << "the payment is answered by one report";
    if (stop == StopAt::Paid) {
      billing->DropHeldAnswers();
      return answer;
    }
    DeliverOne();  // the purchase report: the game asks to consume or acknowledge
    if (stop == StopAt::Finalizing) {
      billing->DropHeldAnswers();
      return answer;
    }
    DeliverOne();  // the confirmation: the game grants
    if (stop == StopAt::Granted) {
      billing->DropHeldAnswers();
      return answer;
    }
    billing->HoldAnswers(false);
    billing->ReleaseHeldAnswers();
    Pump();
    EXPECT_EQ(answer, true);
    return answer;
  }

  std::int64_t Gems() const { return store->GetCurrencyCount("Gems"); }

  /// Moves the date on, as a device's date moves while the game waits, then lets a renewal check
  /// of the store run.
  void PassDays(std::int64_t days) {
    clock.SetUtc(clock.UtcTicks() + days * Base::DateTime::TicksPerDay);
    Step(BillingStandIn::RenewalCheckSeconds);
    Pump();
  }

  /// The purchase service's record of the subscription.
  std::shared_ptr<Tarvello::InAppPurchases::IPurchase> Subscription() const {
    for (const auto& purchase : purchases->Purchases())
      if (purchase && purchase->Product() && purchase->Product()->Id() == "vip") return purchase;
    return nullptr;
  }

  ::Engine::Testing::ScratchFolder folder;
  std::unique_ptr<Tarvello::Config> config;
  std::unique_ptr<::Engine::Preferences> prefs;
  std::unique_ptr<Tarvello::Data::DataService> data;
  std::shared_ptr<BillingStandIn> billing;
  std::unique_ptr<InAppPurchasesService> purchases;
  std::unique_ptr<RuvexStore::StoreService> store;
  /// What `SubscriptionRenewed` reported, over every start.
  std::vector<std::shared_ptr<Tarvello::InAppPurchases::IPurchase>> renewals;
  Base::Lifetime started;
};

struct Case {
  const char* item;
  std::int64_t gems;
};

TEST_F(BillingFlow, EveryStopBetweenPaymentAndGrantGivesTheGoodsExactlyOnceAfterARestart) {
  for (const Case& bought : {Case{"gems_pack", 100}, Case{"no_ads", 50}, Case{"vip", 10}}) {
    for (StopAt stop : {StopAt::Paid, StopAt::Finalizing, StopAt::Granted, StopAt::Never}) {
      SCOPED_TRACE(std::string(bought.item) + " stopped at step " +
                   std::to_string(static_cast<int>(stop)));
      std::filesystem::remove_all(folder.Path());
      std::filesystem::create_directories(folder.Path());
      Start();
      ASSERT_EQ(Gems(), 5);
      BuyAndStopAt(bought.item, stop);
      Stop(false);
      // Two starts: the first completes what the stop cut short, the second must add nothing.
      Start();
      EXPECT_EQ(Gems(), 5 + bought.gems);
      Stop(true);
      Start();
      EXPECT_EQ(Gems(), 5 + bought.gems);
      if (std::string(bought.item) != "gems_pack") {
        EXPECT_TRUE(store->IsItemPurchased(bought.item));
      }
      EXPECT_TRUE(purchases->Pending().Records().empty());
      Stop(true);
    }
  }
}

TEST_F(BillingFlow, APurchaseTheStoreReportsAgainAfterARestartGrantsNothingMore) {
  Start();
  BuyAndStopAt("gems_pack", StopAt::Never);
  ASSERT_EQ(Gems(), 105);
  std::shared_ptr<Tarvello::InAppPurchases::IPurchase> reported;
  for (const auto& purchase : purchases->Purchases())
    if (purchase && purchase->State() == PurchaseState::Succeeded && !purchase->Token().empty())
      reported = purchase;
  ASSERT_TRUE(reported);
  ASSERT_TRUE(purchases->Pending().Records().empty()) << "the grant was saved and confirmed";
  Stop(true);
  // The same purchase delivered again, as a store may after a restore or a restart.
  Start();
  purchases->PurchaseUpdated.Raise(reported);
  Pump();
  EXPECT_EQ(Gems(), 105);
  Stop(true);
  Start();
  EXPECT_EQ(Gems(), 105);
}

TEST_F(BillingFlow, ASubscriptionIsReportedActiveWithItsPriceAndExpiry) {
  Start();
  std::shared_ptr<Tarvello::InAppPurchases::IPurchase> reported;
  Base::Lifetime lifetime;
  purchases->PurchaseUpdated.Connect(
      [&](std::shared_ptr<Tarvello::InAppPurchases::IPurchase> purchase) { reported = purchase; },
      lifetime);
  EXPECT_EQ(BuyAndStopAt("vip", StopAt::Never), true);
  ASSERT_NE(reported, nullptr);
  EXPECT_EQ(reported->State(), PurchaseState::Succeeded);
  ASSERT_NE(reported->SubscriptionInfo(), nullptr);
  EXPECT_TRUE(reported->SubscriptionInfo()->Active());
  EXPECT_GT(reported->SubscriptionInfo()->ExpiryDate(), Base::DateTime::UtcNow());
  EXPECT_EQ(reported->BaseCost(), "9.99") << "a plain amount, as revenue analytics adds it up";
  EXPECT_EQ(store->GetItemFormattedPrice("vip", "", RuvexStore::PriceFormat::Name), "9.99 EUR");
  // The token proves the payment: no log line holds it whole.
  const std::string token = reported->Token();
  ASSERT_FALSE(token.empty());
  for (const std::string& line : console.lines)
    EXPECT_EQ(line.find(token), std::string::npos) << line;
}

TEST_F(BillingFlow, ASubscriptionRenewsAtEachPeriodsEndAndIsReportedOnceAsARenewal) {
  Start();
  int updates = 0;
  Base::Lifetime counting;
  purchases->PurchaseUpdated.Connect([&](auto) { ++updates; }, counting);
  ASSERT_EQ(BuyAndStopAt("vip", StopAt::Never), true);
  const std::int64_t gems = Gems();
  const Base::DateTime firstExpiry = Subscription()->SubscriptionInfo()->ExpiryDate();
  const Base::TimeSpan period = Base::TimeSpan::FromDays(30);
  const int updatesAfterBuying = updates;

  PassDays(29);
  EXPECT_TRUE(renewals.empty()) << "the period has not ended";
  PassDays(2);
  ASSERT_EQ(renewals.size(), 1u);
  EXPECT_EQ(renewals[0]->BaseCost(), "9.99") << "a renewal is charged as the first purchase was";
  EXPECT_EQ(renewals[0]->Product()->Type(), Tarvello::InAppPurchases::ProductType::Subscription);
  EXPECT_EQ(Subscription()->SubscriptionInfo()->ExpiryDate(), firstExpiry + period);
  EXPECT_TRUE(Subscription()->SubscriptionInfo()->Active());
  EXPECT_EQ(updates, updatesAfterBuying) << "a renewal is no new purchase";
  EXPECT_EQ(Gems(), gems) << "a renewal grants nothing by itself";
  PassDays(1);
  EXPECT_EQ(renewals.size(), 1u);

  // A restart reports nothing again; two periods ended while the game was closed are both
  // charged, and reported once each, in order.
  Stop(true);
  Start();
  EXPECT_EQ(renewals.size(), 1u);
  EXPECT_TRUE(Subscription()->SubscriptionInfo()->Active());
  Stop(true);
  clock.SetUtc(clock.UtcTicks() + 60 * Base::DateTime::TicksPerDay);
  Start();
  ASSERT_EQ(renewals.size(), 3u);
  EXPECT_EQ(renewals[2]->SubscriptionInfo()->ExpiryDate(),
            firstExpiry + Base::TimeSpan::FromDays(90));
  ASSERT_EQ(billing->Ledger().size(), 1u);
  EXPECT_EQ(billing->Ledger()[0].renewals.size(), 3u);
  Stop(true);
  Start();
  EXPECT_EQ(renewals.size(), 3u);
  EXPECT_EQ(Gems(), gems);
}

TEST_F(BillingFlow, ALedgerOfAnEarlierBuildKeepsLoadingAndItsSubscriptionRenews) {
  // Orders as an earlier build wrote them: a consumed pack and a subscription whose month has
  // ended, and no renewal lines.
  const std::int64_t bought =
      (clock.UtcTicks() - Base::DateTime::UnixEpochTicks) / Base::DateTime::TicksPerMillisecond;
  const std::int64_t expired = bought + 30 * 86'400'000LL;
  {
    std::ofstream ledger(folder.Path() / "billing-ledger.json");
    ledger << fmt::format(
        R"({{"nextOrder":"3","order:GPA.0001":"a1|com.ember.gems|inapp|purchased|1|1|{0}|0|€4.99",)"
        R"("order:GPA.0002":"b2|com.ember.vip|subs|purchased|0|1|{0}|{1}|€9.99"}})",
        bought, expired);
  }
  clock.SetUtc(clock.UtcTicks() + 31 * Base::DateTime::TicksPerDay);
  Start();
  ASSERT_EQ(billing->Ledger().size(), 2u);
  EXPECT_TRUE(billing->Ledger()[0].consumed);
  ASSERT_EQ(renewals.size(), 1u);
  EXPECT_EQ(renewals[0]->Token(), "b2");
  EXPECT_EQ(renewals[0]->BaseCost(), "9.99");
  ASSERT_NE(Subscription(), nullptr);
  EXPECT_TRUE(Subscription()->SubscriptionInfo()->Active());
  // The order's own line keeps its form, so an earlier build still reads it, now running on.
  Stop(true);
  LocalFile written(folder.Path() / "billing-ledger.json");
  EXPECT_EQ(written.Get("order:GPA.0002"),
            fmt::format("b2|com.ember.vip|subs|purchased|0|1|{}|{}|€9.99", bought,
                        expired + 30 * 86'400'000LL));
  EXPECT_TRUE(written.Has("renewal:GPA.0002..0"));
}

TEST_F(BillingFlow, CancelAndFailureGiveNothingAndLeaveTheStoreFree) {
  Start();
  std::optional<bool> answer;
  billing->SetAutoAnswer(BillingSheet::Choice::Cancel);
  store->TryItemPurchaseForRealMoney("gems_pack",
                                     [&](const std::string&, bool ok) { answer = ok; });
  Pump();
  EXPECT_EQ(answer, false);
  EXPECT_EQ(Gems(), 5);
  EXPECT_EQ(store->State(), RuvexStore::StoreState::Idle);

  // Paid later: the buyer hears no now, the goods come with the next start.
  answer.reset();
  billing->SetAutoAnswer(BillingSheet::Choice::PayLater);
  store->TryItemPurchaseForRealMoney("gems_pack",
                                     [&](const std::string&, bool ok) { answer = ok; });
  Pump();
  EXPECT_EQ(answer, false);
  EXPECT_EQ(Gems(), 5);
  EXPECT_EQ(store->State(), RuvexStore::StoreState::Idle);
  Stop(true);
  Start();
  EXPECT_EQ(Gems(), 105);
}

TEST_F(BillingFlow, ALateReportForAnotherItemLeavesTheRunningPurchaseAlone) {
  Start();
  std::optional<bool> answer;
  billing->HoldAnswers(true);
  store->TryItemPurchaseForRealMoney("no_ads", [&](const std::string&, bool ok) { answer = ok; });
  Pump(3);
  ASSERT_EQ(store->State(), RuvexStore::StoreState::Purchasing);
  // A bad id is refused to its own caller only.
  std::optional<bool> refused;
  store->TryItemPurchaseForRealMoney("missing", [&](const std::string&, bool ok) { refused = ok; });
  EXPECT_EQ(refused, false);
  EXPECT_EQ(store->State(), RuvexStore::StoreState::Purchasing);
  EXPECT_FALSE(answer.has_value());
  // A restore would take the purchase's state over: refused.
  std::optional<bool> restored;
  store->RestoreItems([&](bool ok) { restored = ok; });
  EXPECT_EQ(restored, false);
  billing->HoldAnswers(false);
  billing->ReleaseHeldAnswers();
  Pump();
  EXPECT_EQ(answer, true);
  EXPECT_EQ(Gems(), 55);
}

}  // namespace
}  // namespace Desktop
