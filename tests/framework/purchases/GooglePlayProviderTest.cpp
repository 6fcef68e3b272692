/*
 * Runs the purchase service and its Google provider against a billing component that records
 * requests as text and leaves the answers to the test. Requests go from service to provider to the
 * recorded calls; answers come back when the test calls the billing listener, and end up in
 * reports through the PurchaseUpdated signal. Configuration and billing component are installed
 * before the service is initialized, and InitializeProducts has to run before a test relies on
 * prices, plans or purchases.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/engine/ThreadUtility.h"
#include "framework/integrations/NativeBridge.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/json/Json.h"
#include "framework/purchases/InAppPurchasesService.h"
#include "framework/purchases/google/GoogleInAppPurchasesNativeProxy.h"
#include "framework/purchases/google/GoogleInAppPurchasesProvider.h"
#include "framework/purchases/google/GoogleProduct.h"
#include "framework/support/EngineFixture.h"
#include "framework/support/RegisteredTypes.h"

namespace Tarvello::InAppPurchases::Android::GooglePlayStore {
namespace {

/// A billing component that writes its requests down and answers only when told to.
class RecordingBilling : public IInAppPurchases {
 public:
  void setEngineProxyListener(std::shared_ptr<IEngineProxyListener> given) override {
    // Kept so the test can speak as the store; it must be set before a test sends an answer.
    listener = given;
  }
  void initialize() override { calls.push_back("initialize"); }
  void destroy() override { calls.push_back("destroy"); }
  void queryInventory(const std::vector<std::string>& oneTime,
                      const std::vector<std::string>& subscriptions) override {
    // The ids go to their own lists and not to calls, so checks on the latest call are not
    // disturbed by a query.
    oneTimeIds = oneTime;
    subscriptionIds = subscriptions;
  }
  void queryPurchases() override { calls.push_back("queryPurchases"); }
  // The purchase overloads differ just in their number of strings: two mean id and offer token,
  // three mean id, replaced id and its token, and four add the offer token. Each writes its own
  // wording, so a test can see which one the provider picked.
  void purchase(const std::string& id) override { calls.push_back("purchase " + id); }
  void purchase(const std::string& id, const std::string& offerToken) override {
    calls.push_back("purchase " + id + " offer " + offerToken);
  }
  void purchase(const std::string& id, const std::string& replaced,
                const std::string& token) override {
    calls.push_back("purchase " + id + " replacing " + replaced + " " + token);
  }
  void purchase(const std::string& id, const std::string& replaced, const std::string& token,
                const std::string& offerToken) override {
    calls.push_back("purchase " + id + " replacing " + replaced + " " + token + " offer " +
                    offerToken);
  }
  void consume(const std::string& id, const std::string& token) override {
    calls.push_back("consume " + id + " " + token);
  }
  void acknowledge(const std::string& id, const std::string& token) override {
    calls.push_back("acknowledge " + id + " " + token);
  }
  std::string getStoreCountryCode() override { return countryCode; }
  // Returns whatever the test stored, so the entries must be in place before the listener is told
  // that a query succeeded.
  std::vector<ProductEntry> getInventory() override { return inventory; }
  std::vector<PurchaseEntry> getPurchases() override { return owned; }

  std::shared_ptr<IEngineProxyListener> listener;
  std::vector<std::string> calls, oneTimeIds, subscriptionIds;
  std::vector<ProductEntry> inventory;
  std::vector<PurchaseEntry> owned;
  std::string countryCode;
};

// Game ids and store ids differ by the "s." prefix, so a mix-up of the two shows in the checks.
// Gold and silver share a group, which makes buying one replace the other. For gold, just base
// plan "b" with its offer "trial" is declared.
constexpr const char* Configuration = R"({
  "iapsService": {"providerOrder": [
    "Tarvello.InAppPurchases.Android.GooglePlayStore.IGoogleInAppPurchasesProvider"]},
  "iapsAndroidGooglePlayStore": {
    "products": [
      {"productId": "gems", "storeProductId": "s.gems", "productType": "Consumable"},
      {"productId": "noads", "storeProductId": "s.noads", "productType": "NonConsumable"},
      {"productId": "gold", "storeProductId": "s.gold", "productType": "Subscription"},
      {"productId": "silver", "storeProductId": "s.silver", "productType": "Subscription"},
      {"productId": "odd", "storeProductId": "s.odd", "productType": "None"}
    ],
    "subscriptionGroups": [{"productIds": ["gold", "silver"]}],
    "subscriptionBasePlansAndOffers": [{"subscriptionProductId": "gold", "basePlans": [
      {"basePlanId": "game-b", "storeBasePlanId": "b", "offers": [
        {"offerId": "game-b-trial", "storeOfferId": "trial"}]}]}]
  }
})";

SubscriptionOfferDetails Plan(const char* basePlan, std::optional<std::string> offer,
                              const char* price) {
  SubscriptionOfferDetails details;
  details.basePlanId = basePlan;
  details.offerId = std::move(offer);
  // The token joins plan and offer, so plan "b" gives "token-b" and its offer "trial" gives
  // "token-btrial"; the purchase tests look for these strings.
  details.offerToken = std::string("token-") + basePlan + details.offerId.value_or("");
  // The amount in micros is the same whatever the price text says, so plans are told apart by
  // their text.
  details.pricingPhases = std::vector<PricingPhase>{{price, 1'990'000, "EUR", "P1M", 0, 1}};
  return details;
}

class GooglePlay : public Testing::EngineFixture {
 protected:
  GooglePlay() {
    // The types have to be registered before the configuration is built from the registry.
    Testing::RegisteredTypes();
    auto tree = Json::GetPropertyTreeFromJson(Configuration);
    config = std::make_unique<Config>(Base::Registry::Global(), *tree);
    Core::SetSlot("Tarvello.Config", config.get());
    Native::NativeBridge<IInAppPurchases>::Install(billing);
    // Connected before Initialize so that no report can be missed.
    service.PurchaseUpdated.Connect(
        [this](std::shared_ptr<IPurchase> purchase) { reports.push_back(purchase); }, lifetime);
    service.Initialize();
    // The provider is fetched after Initialize, once the service has set it up from the configured
    // order.
    provider = service.GetProvider<GoogleInAppPurchasesProvider>();
  }
  ~GooglePlay() override {
    // The service stops while the billing component and configuration are still installed. The
    // slot holds a raw pointer, so it is cleared before the config member is destroyed.
    service.Deinitialize();
    Native::NativeBridge<IInAppPurchases>::Install(nullptr);
    Core::SetSlot("Tarvello.Config", nullptr);
  }

  /// The products are known: the component lists prices, and owns `owned`.
  void InitializeProducts() {
    ProductEntry gems{"s.gems", "IAP", "{}", ProductDetails{}};
    gems.productDetails->oneTimePurchaseOfferDetails = {{"€1.99", 1'990'000, "EUR"}};
    ProductEntry gold{"s.gold", "SUBSCRIPTION", "{}", ProductDetails{}};
    // The order matters: the product's price comes from the first plan, "a", even though that plan
    // is not declared and is dropped from the list of plans.
    gold.productDetails->subscriptionOfferDetails =
        std::vector{Plan("a", std::nullopt, "€2.99"), Plan("b", std::nullopt, "€3.99"),
                    Plan("b", "trial", "€0.00")};
    // Silver, noads and odd get no entry, so they stay without store details; the replacement test
    // relies on this for silver.
    billing->inventory = {gems, gold};
    service.InitializeProducts();
    // Product details are read on this answer, not when the query is sent, so the inventory has to
    // be filled first.
    billing->listener->QueryInventorySucceeded();
  }

  PurchaseEntry Entry(const char* storeId, const char* token, std::int64_t time) {
    PurchaseEntry entry;
    entry.state = 1;
    entry.productId = storeId;
    entry.purchaseToken = token;
    entry.purchaseTime = time;
    // In milliseconds since 1970 this falls in the year 2096, so subscriptions made here count as
    // active.
    entry.expiryTime = 4'000'000'000'000;  // long after now
    entry.subscriptionState = 1;
    return entry;
  }

  // Shared between the bridge and the fixture, so the test can read the calls and answer through
  // the listener.
  std::shared_ptr<RecordingBilling> billing = std::make_shared<RecordingBilling>();
  std::unique_ptr<Config> config;
  InAppPurchasesService service;
  std::shared_ptr<GoogleInAppPurchasesProvider> provider;
  std::vector<std::shared_ptr<IPurchase>> reports;
  Base::Lifetime lifetime;
};

TEST_F(GooglePlay, QueriesOneTimeAndSubscriptionProductsApartAndReadsTheDeclaredPlans) {
  ASSERT_NE(provider, nullptr);
  InitializeProducts();
  // The product of type "None" appears in neither query.
  EXPECT_EQ(billing->oneTimeIds, (std::vector<std::string>{"s.gems", "s.noads"}));
  EXPECT_EQ(billing->subscriptionIds, (std::vector<std::string>{"s.gold", "s.silver"}));
  auto gems = service.GetProduct("gems");
  EXPECT_EQ(gems->Price(), "€1.99");
  EXPECT_EQ(gems->TrimmedPrice(), "1.99");
  auto* gold = dynamic_cast<GoogleProduct*>(service.GetProduct("gold").get());
  ASSERT_NE(gold, nullptr);
  EXPECT_EQ(gold->Price(), "€2.99");  // the first plan in Google's order
  ASSERT_TRUE(gold->SubscriptionBasePlans());
  ASSERT_EQ(gold->SubscriptionBasePlans()->size(), 1u);  // only the declared plan stays
  const auto& plan = *gold->SubscriptionBasePlans()->front();
  EXPECT_EQ(plan.BasePlanId(), "game-b");
  ASSERT_TRUE(plan.Offers());
  EXPECT_EQ(plan.Offers()->front()->OfferId, "game-b-trial");
  // Automatic restoration follows the products.
  EXPECT_EQ(billing->calls.back(), "queryPurchases");
}

TEST_F(GooglePlay, ASucceededPurchaseIsConsumedOrAcknowledgedBeforeItIsReported) {
  InitializeProducts();
  // The configured type picks the request: gems are consumable and get consumed, while the gold
  // subscription is acknowledged. Both purchases are held back until the store confirms.
  billing->listener->PurchaseUpdated(Entry("s.gems", "t1", 1));
  billing->listener->PurchaseUpdated(Entry("s.gold", "t2", 0));
  EXPECT_TRUE(reports.empty());
  EXPECT_EQ(billing->calls[billing->calls.size() - 2], "consume s.gems t1");
  EXPECT_EQ(billing->calls.back(), "acknowledge s.gold t2");
  // The answer is matched to the waiting gold purchase; gems are still unconfirmed, so exactly one
  // report arrives.
  billing->listener->AcknowledgeSucceeded("s.gold", "t2");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_TRUE(reports[0]->Finalized());
  ASSERT_NE(reports[0]->SubscriptionInfo(), nullptr);
  EXPECT_TRUE(reports[0]->SubscriptionInfo()->Active());
  // The entry was made with time 0, which is read as no date and not as the first moment of 1970.
  EXPECT_EQ(reports[0]->Date(), Base::DateTime::MinValue());
  // A refused consumption reaches subscribers as a failure.
  billing->listener->ConsumeFailed("s.gems", "ITEM_NOT_OWNED");
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[1]->FailureReason(), PurchaseFailureReason::ConsumeFailed);
}

TEST_F(GooglePlay, MapsBillingResponsesAndStates) {
  // Codes without a mapping, here 5 and 99, give None instead of an error.
  for (auto [code, reason] :
       {std::pair{7, PurchaseFailureReason::AlreadyOwned},
        std::pair{1, PurchaseFailureReason::UserCancelled},
        std::pair{4, PurchaseFailureReason::ProductNotConfigured},
        std::pair{12, PurchaseFailureReason::PurchasingUnavailable},
        std::pair{5, PurchaseFailureReason::None}, std::pair{99, PurchaseFailureReason::None}})
    EXPECT_EQ(GoogleFailedPurchase::ResolvePurchaseFailureReason(code), reason) << code;
  EXPECT_EQ(GooglePurchase::ResolvePurchaseState(2), PurchaseState::Pending);
  EXPECT_EQ(GooglePurchase::ResolvePurchaseState(3), PurchaseState::Unspecified);
  InitializeProducts();
  PurchaseEntry owned = Entry("s.noads", "t3", 1);
  // The acknowledged flag is taken from the store's original JSON, not from a field of the entry.
  owned.originalJson = R"({"acknowledged": true})";
  GooglePurchase purchase(provider->WeakProvider(), owned);
  EXPECT_TRUE(purchase.Acknowledged);
  // One millisecond after the epoch is 10,000 ticks of 100 nanoseconds each.
  EXPECT_EQ(purchase.Date().Ticks(), Base::DateTime::UnixEpochTicks + 10'000);
  // A failure for an unknown store id has no product, and still reaches subscribers.
  PurchaseEntry failed;
  failed.state = -1;
  failed.productId = "s.unknown";
  failed.billingResponseCode = 6;
  billing->listener->PurchaseUpdated(failed);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0]->Product(), nullptr);
  EXPECT_EQ(reports[0]->State(), PurchaseState::Failed);
}

TEST_F(GooglePlay, ASubscriptionReplacesTheLatestActiveOneOfItsGroup) {
  InitializeProducts();
  // The same subscription is owned twice, bought at 1000 and 2000, so the choice between them has
  // to rest on the purchase time.
  billing->owned = {Entry("s.gold", "early", 1000), Entry("s.gold", "late", 2000)};
  // This makes the provider read the owned list, which is why the list is set first.
  billing->listener->QueryPurchasesSucceeded();
  service.Purchase("silver");  // no store details: not bought
  ASSERT_FALSE(reports.empty());
  // The last report is checked and not the number of reports, since restored purchases may have
  // been reported before it.
  EXPECT_EQ(reports.back()->FailureReason(), PurchaseFailureReason::ProductNotConfigured);
  auto silver = std::dynamic_pointer_cast<Product>(service.GetProduct("silver"));
  // Set by hand to stand for store details, since the inventory has no silver entry and the
  // purchase would be refused again.
  silver->initialized = true;
  service.Purchase("silver");
  // Gold is active in silver's group, so the three-string overload is used, with the token of the
  // later purchase.
  EXPECT_EQ(billing->calls.back(), "purchase s.silver replacing s.gold late");
}

TEST_F(GooglePlay, BuysASubscriptionByItsDeclaredPlanOrOffer) {
  InitializeProducts();
  // The id is looked up among offers as well as base plans: the offer leads to "token-btrial", and
  // the plan id below leads to the plan's own entry without an offer, "token-b".
  provider->PurchaseSubscription("gold", std::string("game-b-trial"));
  EXPECT_EQ(billing->calls.back(), "purchase s.gold offer token-btrial");
  provider->PurchaseSubscription("gold", std::string("game-b"));
  EXPECT_EQ(billing->calls.back(), "purchase s.gold offer token-b");
  provider->PurchaseSubscription("gold", std::string());
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0]->FailureReason(), PurchaseFailureReason::ProductNotConfigured);
  // With no plan or offer named, the request carries the store id alone and the store receives no
  // offer token.
  provider->PurchaseSubscription("gold", std::nullopt);
  EXPECT_EQ(billing->calls.back(), "purchase s.gold");
}

}  // namespace
}  // namespace Tarvello::InAppPurchases::Android::GooglePlayStore
