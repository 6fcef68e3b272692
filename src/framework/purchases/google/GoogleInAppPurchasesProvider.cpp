/*
 * Turns the framework's purchase requests into calls on a Google Play proxy, translating product
 * ids to store ids and choosing the billing call that fits each product's type. The proxy exists
 * only between Initialize and Deinitialize; outside that span the base class part of a request
 * still runs, but nothing is sent to the store. Results do not come back as return values: the
 * proxy receives them later and reports them to this provider. The inherited ProductCache decides
 * what is queried, and PurchaseCache decides which subscription a new one replaces and what
 * ConsumeAll touches.
 */
#include "framework/purchases/google/GoogleInAppPurchasesProvider.h"

#include <algorithm>

#include "base/reflection/TypeBuilder.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/config/Config.h"
#include "framework/purchases/Defines.h"
#include "framework/purchases/InAppPurchasesService.h"
#include "framework/purchases/google/GoogleInAppPurchasesNativeProxy.h"
#include "framework/purchases/google/GoogleProduct.h"

namespace Tarvello::InAppPurchases::Android::GooglePlayStore {

namespace {

constexpr const char* ProviderName = "GoogleInAppPurchasesProvider";

// Empty text counts as blank too, because the search then finds no character and returns npos.
bool IsBlank(const std::string& text) {
  return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

}  // namespace

void GoogleInAppPurchasesProvider::Describe(Base::TypeBuilder<GoogleInAppPurchasesProvider> type) {
  type.Named("Tarvello.InAppPurchases.Android.GooglePlayStore.GoogleInAppPurchasesProvider")
      .Inherits<InAppPurchasesProvider>()
      .Implements<IGoogleInAppPurchasesProvider>();
}

GoogleInAppPurchasesProvider::GoogleInAppPurchasesProvider() = default;
GoogleInAppPurchasesProvider::~GoogleInAppPurchasesProvider() = default;

// Asks the store until it gives a non-blank code, then answers from the cache. A blank reply gives
// nullopt and is asked for again on the next call. Deinitialize leaves a cached code in place.
std::optional<std::string> GoogleInAppPurchasesProvider::StoreCountryCode() {
  if (IsBlank(cachedStoreCountryCode) && nativeProxy)
    cachedStoreCountryCode = nativeProxy->GetStoreCountryCode();
  if (IsBlank(cachedStoreCountryCode)) return std::nullopt;
  return cachedStoreCountryCode;
}

std::shared_ptr<Configuration::GooglePlayStoreConfigNode>
GoogleInAppPurchasesProvider::GoogleConfigNode() {
  Config* config = Core::GetConfig();
  return config ? config->GetConfigNode<Configuration::GooglePlayStoreConfigNode>(
                      Configuration::GooglePlayStoreConfigNode::ConfigKey)
                : nullptr;
}

std::shared_ptr<InAppPurchases::Configuration::InAppPurchasesProviderConfigNode>
GoogleInAppPurchasesProvider::ConfigNode() const {
  return GoogleConfigNode();
}

bool GoogleInAppPurchasesProvider::ShouldAutomaticallyRestorePurchases() const {
  auto node = GoogleConfigNode();
  // Restoration is on by default: with no config or no Google node this returns true, and only a
  // node with the flag off disables it.
  return !node || node->enableAutomaticPurchaseRestoration;
}

void GoogleInAppPurchasesProvider::Initialize() {
  InAppPurchasesProvider::Initialize();
  // The proxy keeps only a weak pointer back, so the two do not keep each other alive.
  // shared_from_this needs this provider to be owned by a shared_ptr already, so Initialize cannot
  // run from a constructor.
  nativeProxy = std::make_shared<GoogleInAppPurchasesNativeProxy>(
      std::static_pointer_cast<GoogleInAppPurchasesProvider>(shared_from_this()));
  nativeProxy->Initialize();
  OnInitializationSucceeded();
}

void GoogleInAppPurchasesProvider::Deinitialize() {
  // Announced first, while the proxy still works. The proxy is then shut down before it is
  // released, and the null check lets this run without an earlier Initialize.
  OnWillDeinitialize();
  if (nativeProxy) nativeProxy->Deinitialize();
  nativeProxy.reset();
  InAppPurchasesProvider::Deinitialize();
}

void GoogleInAppPurchasesProvider::QueryInventory() {
  InAppPurchasesProvider::QueryInventory();
  std::vector<std::string> oneTime;
  std::vector<std::string> subscriptions;
  // The proxy takes one-time products and subscriptions as separate lists. Null entries and
  // products of another type go in neither.
  for (const auto& [id, product] : ProductCache) {
    if (!product) continue;
    if (product->Type() == ProductType::Consumable || product->Type() == ProductType::NonConsumable)
      oneTime.push_back(product->StoreId());
    else if (product->Type() == ProductType::Subscription)
      subscriptions.push_back(product->StoreId());
  }
  if (nativeProxy) nativeProxy->QueryInventory(oneTime, subscriptions);
}

void GoogleInAppPurchasesProvider::RestorePurchases(bool shouldConsume) {
  InAppPurchasesProvider::RestorePurchases(shouldConsume);
  // The consume flag goes to the base class only; the store query is the same either way.
  if (nativeProxy) nativeProxy->QueryPurchases();
}

void GoogleInAppPurchasesProvider::Purchase(std::shared_ptr<IProduct> product) {
  InAppPurchasesProvider::Purchase(product);
  if (!product || !nativeProxy) return;
  if (auto replaced = ShouldUpgradeSubscription(product->Id()))
    nativeProxy->Purchase(product->StoreId(), replaced->Product()->StoreId(), replaced->Token());
  else
    nativeProxy->Purchase(product->StoreId());
}

std::shared_ptr<IPurchase> GoogleInAppPurchasesProvider::ShouldUpgradeSubscription(
    const std::string& productId) const {
  const std::vector<std::string>* group = SubscriptionGroupOf(productId);
  if (!group) return nullptr;
  // The group's order outranks the purchase date. With a group of gold, silver, an active gold
  // bought in March wins over an active silver bought in May; dates only decide between purchases
  // of the same listed product.
  for (const std::string& listed : *group) {
    std::vector<std::shared_ptr<IPurchase>> active;
    for (const auto& [token, purchase] : PurchaseCache) {
      auto product = purchase ? purchase->Product() : nullptr;
      auto details = purchase ? purchase->SubscriptionInfo() : nullptr;
      // Requiring a product here lets callers use replaced->Product() without a null check.
      if (product && product->Type() == ProductType::Subscription && details && details->Active() &&
          product->Id() == listed)
        active.push_back(purchase);
    }
    // Newest first; purchases with equal dates keep their cache order.
    std::stable_sort(active.begin(), active.end(),
                     [](const auto& a, const auto& b) { return a->Date() > b->Date(); });
    if (!active.empty()) return active.front();
  }
  return nullptr;
}

void GoogleInAppPurchasesProvider::PurchaseSubscription(const std::string& productId,
                                                        const std::optional<std::string>& offerId) {
  if (!offerId) {
    Log::InfoFormat(
        "{0} {1}::PurchaseSubscription offerId is null, falling back to regular purchase",
        Defines::Tag, ProviderName);
    if (Service()) Service()->Purchase(Id(), productId);
    return;
  }
  Log::InfoFormat("{0} {1}::PurchaseSubscription", Defines::Tag, ProviderName);
  // This path does not go through Service()->Purchase, so it raises the event itself, before the
  // product and offer are checked.
  if (Service()) Service()->InvokeWillPurchase(ProductEventArgs(Id(), productId));
  auto product = FindProduct(productId);
  if (!product) {
    Log::ErrorFormat("{0} {1}::PurchaseSubscription Product not initialized: {2}", Defines::Tag,
                     ProviderName, productId);
  } else {
    if (auto* google = dynamic_cast<GoogleProduct*>(product.get());
        google && google->SubscriptionBasePlans()) {
      // The first match wins, and a plan's own id is tried before its offers. If monthly and
      // yearly both list an offer "trial" and monthly comes first, "trial" buys the monthly one.
      for (const auto& plan : *google->SubscriptionBasePlans()) {
        if (*offerId == plan->BasePlanId()) {
          ExecuteSubscriptionPurchase(*product, plan->OfferToken);
          return;
        }
        if (plan->Offers())
          for (const auto& offer : *plan->Offers())
            if (*offerId == offer->OfferId) {
              ExecuteSubscriptionPurchase(*product, offer->OfferToken);
              return;
            }
      }
    }
    Log::ErrorFormat(
        "{0} {1}::PurchaseSubscription Product: {2} doesn't contain definition for "
        "offerId: {3}",
        Defines::Tag, ProviderName, productId, *offerId);
  }
  // Reached for an unknown product and for an unmatched offer id alike, so both end in a failed
  // purchase report.
  InvokePurchaseUpdated(
      CreateFailedPurchase(productId, PurchaseFailureReason::ProductNotConfigured));
}

void GoogleInAppPurchasesProvider::ExecuteSubscriptionPurchase(const IProduct& product,
                                                               const std::string& offerToken) {
  if (!nativeProxy) return;
  if (auto replaced = ShouldUpgradeSubscription(product.Id()))
    nativeProxy->PurchaseSubscription(product.StoreId(), replaced->Product()->StoreId(),
                                      replaced->Token(), offerToken);
  else
    nativeProxy->PurchaseSubscription(product.StoreId(), offerToken);
}

void GoogleInAppPurchasesProvider::Finalize(std::shared_ptr<IPurchase> purchase) {
  // The lines below use the purchase and its product unchecked, so they rely on this preflight to
  // refuse a purchase lacking either.
  if (!PreflightFinalization(purchase) || !nativeProxy) return;
  auto product = purchase->Product();
  if (product->Type() == ProductType::Consumable)
    nativeProxy->Consume(product->StoreId(), purchase->Token());
  else
    nativeProxy->Acknowledge(product->StoreId(), purchase->Token());
}

void GoogleInAppPurchasesProvider::ConsumeAll() {
  InAppPurchasesProvider::ConsumeAll();
  if (!nativeProxy) return;
  for (const auto& [token, purchase] : PurchaseCache) {
    auto product = purchase ? purchase->Product() : nullptr;
    // Unlike Finalize, this consumes unfinalized non-consumables as well.
    if (!product || product->Type() == ProductType::Subscription || purchase->Finalized()) continue;
    nativeProxy->Consume(product->StoreId(), purchase->Token());
  }
}

std::shared_ptr<Product> GoogleInAppPurchasesProvider::CreateProduct(
    const std::string& productId, const std::string& storeProductId, ProductType productType) {
  return std::make_shared<GoogleProduct>(WeakSelf(), productId, storeProductId, productType);
}

std::shared_ptr<InAppPurchases::Purchase> GoogleInAppPurchasesProvider::CreatePurchase(
    const std::string& productId, const std::string& dataString) {
  return std::make_shared<GooglePurchase>(WeakSelf(), productId, dataString);
}

std::shared_ptr<InAppPurchases::Purchase> GoogleInAppPurchasesProvider::CreateFailedPurchase(
    const std::string& productId, PurchaseFailureReason reason) {
  // The failure is decided on this side, so the billing response code stays at its default of 0.
  return std::make_shared<GoogleFailedPurchase>(WeakSelf(), productId, reason);
}

}  // namespace Tarvello::InAppPurchases::Android::GooglePlayStore
