/*
 * Carries purchase requests to the native billing component and turns its callbacks into records
 * for the Google provider. Initialize fetches the component and has to come first; without a
 * component, requests are answered later with a failure through the same handlers that serve real
 * callbacks. Callbacks move to the main thread, where the handlers build GooglePurchase or
 * GoogleFailedPurchase records, keep purchases in the provider's PurchaseCache by token and notify
 * the provider. The provider is held weakly, and the proxy itself must be owned by a shared_ptr
 * because it hands out shared and weak references to itself.
 */
#include "framework/purchases/google/GoogleInAppPurchasesNativeProxy.h"

#include <cctype>

#include <fmt/format.h>

#include "framework/engine/ThreadUtility.h"
#include "framework/integrations/NativeBridge.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/PropertyTree.h"
#include "framework/kernel/json/Json.h"
#include "framework/purchases/Defines.h"
#include "framework/purchases/PurchaseNames.h"
#include "framework/purchases/SubscriptionInfo.h"
#include "framework/purchases/google/GoogleInAppPurchasesProvider.h"
#include "framework/purchases/google/GoogleProduct.h"

namespace Tarvello::InAppPurchases::Android::GooglePlayStore {

namespace {

constexpr const char* ProxyName = "GoogleInAppPurchasesNativeProxy";
constexpr const char* NoComponent = "The billing component is not installed";

/// The catalogue product with that store id, in catalogue order.
std::shared_ptr<Product> ProductForStoreId(const InAppPurchasesProvider& owner,
                                           const std::string& storeId) {
  // The cache is keyed by the game's id, so finding a store id takes a walk. If two products share
  // a store id, the first one is returned each time.
  for (const auto& [id, product] : owner.ProductCache)
    if (product && product->StoreId() == storeId) return product;
  return nullptr;
}

// Reads the flag from the store's JSON. Text that does not parse, or has no such property, counts
// as not acknowledged.
bool ReadAcknowledged(const std::string& json) {
  std::shared_ptr<PropertyTree> tree;
  try {
    tree = Json::GetPropertyTreeFromJson(json);
  } catch (const std::exception&) {
    return false;
  }
  auto leaf = tree ? tree->GetProperty("acknowledged") : nullptr;
  if (!leaf) return false;
  std::string value = leaf->Value();
  // Lowercased so that "True" and "true" both match. The cast to unsigned char matters because
  // tolower is undefined for negative values.
  for (char& c : value) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return value == "true";
}

// The constructor first derives Active or Inactive from the expiry, and a state code in range then
// replaces that result. With no expiry time and a code of -1 the record stays Inactive; with the
// same expiry and the code for GracePeriod it becomes GracePeriod.
std::shared_ptr<ISubscriptionInfo> ReadSubscription(const PurchaseEntry& entry) {
  auto info = std::make_shared<SubscriptionInfo>(
      entry.expiryTime > 0 ? Base::DateTime::FromUnixMilliseconds(entry.expiryTime)
                           : Base::DateTime::MinValue());
  if (entry.subscriptionState >= 0 &&
      entry.subscriptionState <= static_cast<std::int32_t>(SubscriptionState::GracePeriod))
    info->state = static_cast<SubscriptionState>(entry.subscriptionState);
  return info;
}

/// The store names a renewal's order after the first order, with ".." and the renewal's number
/// ("GPA.0001..0" is the first renewal of "GPA.0001").
bool IsRenewalOrder(const std::string& orderId) { return orderId.find("..") != std::string::npos; }

}  // namespace

// Records.

PurchaseState GooglePurchase::ResolvePurchaseState(std::int32_t state) {
  // Codes without a case, such as 0, become Unspecified and are not treated as failures.
  switch (state) {
    case -1:
      return PurchaseState::Failed;
    case 1:
      return PurchaseState::Succeeded;
    case 2:
      return PurchaseState::Pending;
    default:
      return PurchaseState::Unspecified;
  }
}

// Builds the record from a store entry. The order matters: the product has to be resolved before
// its type is tested for subscription details, and OriginalJson has to be set before the
// acknowledged flag is read from it.
GooglePurchase::GooglePurchase(std::weak_ptr<InAppPurchasesProvider> owner,
                               const PurchaseEntry& entry)
    : Purchase(std::move(owner)) {
  state = ResolvePurchaseState(entry.state);
  token = entry.purchaseToken;
  restored = entry.restored;
  OriginalJson = entry.originalJson;
  Signature = entry.signature;
  OrderId = entry.orderId;
  QuantityBought = entry.quantity;
  // The product stays null when the provider is gone or its catalogue lacks the store id. The
  // proxy's handlers test for this and skip such a purchase.
  if (auto held = provider.lock()) product = ProductForStoreId(*held, entry.productId);
  Acknowledged = ReadAcknowledged(OriginalJson);
  // A time of zero or less leaves the date as the base class set it.
  if (entry.purchaseTime > 0) date = Base::DateTime::FromUnixMilliseconds(entry.purchaseTime);
  baseCost = entry.baseCost;
  if (product && product->Type() == ProductType::Subscription)
    subscriptionInfo = ReadSubscription(entry);
}

// Used when only a product id and a token are known, as when a finalization succeeds for a
// purchase that is not in the cache.
GooglePurchase::GooglePurchase(std::weak_ptr<InAppPurchasesProvider> owner,
                               const std::pair<std::string, std::string>& productIdAndToken)
    : Purchase(std::move(owner), productIdAndToken) {}

GooglePurchase::GooglePurchase(std::weak_ptr<InAppPurchasesProvider> owner,
                               const std::string& productId, const std::string& dataString)
    : Purchase(std::move(owner), productId, dataString) {}

void GooglePurchase::Update(const Purchase& other) {
  Purchase::Update(other);
  // A record of another class has no store fields to give, so only the base part is updated from
  // it.
  if (const auto* google = dynamic_cast<const GooglePurchase*>(&other)) {
    OriginalJson = google->OriginalJson;
    Signature = google->Signature;
    OrderId = google->OrderId;
    QuantityBought = google->QuantityBought;
    // Acknowledgement only goes from false to true: an older entry that still says false cannot
    // undo it.
    Acknowledged = Acknowledged || google->Acknowledged;
  }
}

std::string GooglePurchase::ToString() const {
  return Purchase::ToString() + "\nOrderId=" + OrderId +
         fmt::format("Quantity={}", QuantityBought) +
         fmt::format("Acknowledged={}", Acknowledged ? "True" : "False");
}

// Maps the billing response code to the module's reasons. Several codes share
// PurchasingUnavailable, so the exact cause survives only in the record's BillingResponseCode.
PurchaseFailureReason GoogleFailedPurchase::ResolvePurchaseFailureReason(std::int32_t code) {
  switch (code) {
    case -3:
    case -2:
    case -1:
    case 2:
    case 3:
    case 12:
      return PurchaseFailureReason::PurchasingUnavailable;
    case 1:
      return PurchaseFailureReason::UserCancelled;
    case 4:
      return PurchaseFailureReason::ProductNotConfigured;
    case 7:
      return PurchaseFailureReason::AlreadyOwned;
    // Other codes, for example 5 or 6, give None; the record is still a failed purchase.
    default:
      return PurchaseFailureReason::None;
  }
}

namespace {

// Takes the owner as an argument because it runs while the base class's constructor arguments are
// being evaluated, before the record has members to use. A missing provider or unknown store id
// gives an empty id.
std::string ProductIdForStoreId(const std::weak_ptr<InAppPurchasesProvider>& owner,
                                const std::string& storeId) {
  auto held = owner.lock();
  return held ? held->GetProductId(storeId).value_or(std::string()) : std::string();
}

}  // namespace

// `owner` is copied and not moved into the base: the next argument reads it too, and the order in
// which arguments are evaluated is not fixed, so a move could empty it before the lookup.
GoogleFailedPurchase::GoogleFailedPurchase(std::weak_ptr<InAppPurchasesProvider> owner,
                                           const PurchaseEntry& entry)
    : FailedPurchase(owner, ProductIdForStoreId(owner, entry.productId),
                     ResolvePurchaseFailureReason(entry.billingResponseCode)),
      BillingResponseCode(entry.billingResponseCode),
      BillingResponse(entry.billingResponse),
      DebugMessage(entry.debugMessage) {}

// Takes the reason as given and does not derive it from the code, so the caller is responsible for
// the two agreeing.
GoogleFailedPurchase::GoogleFailedPurchase(std::weak_ptr<InAppPurchasesProvider> owner,
                                           const std::string& productId,
                                           PurchaseFailureReason reason,
                                           std::int32_t billingResponseCode)
    : FailedPurchase(std::move(owner), productId, reason),
      BillingResponseCode(billingResponseCode) {}

// Requests.

GoogleInAppPurchasesNativeProxy::GoogleInAppPurchasesNativeProxy(
    std::weak_ptr<GoogleInAppPurchasesProvider> owner)
    : provider(std::move(owner)) {}

// Holds the proxy weakly, so a callback that arrives after the proxy is destroyed is dropped and
// does not keep it alive. The handler must own its data, since the callback's reference arguments
// may be gone when it runs.
void GoogleInAppPurchasesNativeProxy::OnMainThread(
    std::function<void(GoogleInAppPurchasesNativeProxy&)> handler) {
  ThreadUtility::ExecuteOnMainThread([self = weak_from_this(), handler = std::move(handler)] {
    if (auto proxy = self.lock()) handler(*proxy);
  });
}

void GoogleInAppPurchasesNativeProxy::Unavailable(
    std::function<void(GoogleInAppPurchasesNativeProxy&)> answer) {
  // Answered on the next pump, as a component would: never inside the request.
  ThreadUtility::QueueForMainThread([self = weak_from_this(), answer = std::move(answer)] {
    if (auto proxy = self.lock()) answer(*proxy);
  });
}

void GoogleInAppPurchasesNativeProxy::Initialize() {
  // The bridge keeps ownership of the component; the empty deleter lets it sit in a shared_ptr
  // without being deleted when the last reference goes.
  component = Native::NativeBridge<IInAppPurchases>::Get()
                  ? std::shared_ptr<IInAppPurchases>(Native::NativeBridge<IInAppPurchases>::Get(),
                                                     [](IInAppPurchases*) {})
                  : nullptr;
  if (!component) {
    Unavailable([](auto& self) { self.OnInitializeFailed(NoComponent); });
    return;
  }
  // The listener is set before initialize, so a callback raised during that call already has
  // somewhere to go.
  component->setEngineProxyListener(shared_from_this());
  component->initialize();
}

// The listener is removed before destroy, so the component no longer has this proxy to call while
// it shuts down. Once the pointer is reset, later requests take the unavailable path, and a second
// call does nothing but reset again.
void GoogleInAppPurchasesNativeProxy::Deinitialize() {
  if (component) {
    component->setEngineProxyListener(nullptr);
    component->destroy();
  }
  component.reset();
}

void GoogleInAppPurchasesNativeProxy::QueryInventory(
    const std::vector<std::string>& oneTimeProductIds,
    const std::vector<std::string>& subscriptionProductIds) {
  if (!component) {
    Unavailable([](auto& self) { self.OnQueryInventoryFailed(NoComponent); });
    return;
  }
  component->queryInventory(oneTimeProductIds, subscriptionProductIds);
}

void GoogleInAppPurchasesNativeProxy::QueryPurchases() {
  if (!component) {
    Unavailable([](auto& self) { self.OnQueryPurchasesFailed(NoComponent); });
    return;
  }
  component->queryPurchases();
}

namespace {

// Shapes the missing component as an ordinary store failure: state -1 sends it down the failed
// branch of OnPurchaseUpdated, and code 3 resolves to PurchasingUnavailable. It returns an
// optional because that is what the handler takes.
std::optional<PurchaseEntry> UnavailableEntry(const std::string& storeId) {
  PurchaseEntry entry;
  entry.state = -1;
  entry.productId = storeId;
  entry.billingResponseCode = 3;  // billing unavailable
  entry.billingResponse = "BILLING_UNAVAILABLE";
  entry.debugMessage = NoComponent;
  return entry;
}

}  // namespace

// The id passed on here is the store's id, which is how the failure entry and the catalogue lookup
// use it.
void GoogleInAppPurchasesNativeProxy::Purchase(const std::string& productId) {
  if (!component) {
    Unavailable([productId](auto& self) { self.OnPurchaseUpdated(UnavailableEntry(productId)); });
    return;
  }
  component->purchase(productId);
}

void GoogleInAppPurchasesNativeProxy::Purchase(const std::string& newProductId,
                                               const std::string& replacedProductId,
                                               const std::string& replacedPurchaseToken) {
  // Falls back to the plain overload, which builds the failure in one place. The failure names the
  // new product and not the one to be replaced.
  if (!component) {
    Purchase(newProductId);
    return;
  }
  component->purchase(newProductId, replacedProductId, replacedPurchaseToken);
}

void GoogleInAppPurchasesNativeProxy::PurchaseSubscription(const std::string& productId,
                                                           const std::string& offerToken) {
  // The offer token can be dropped here because the plain overload finds no component either and
  // only reports the failure.
  if (!component) {
    Purchase(productId);
    return;
  }
  component->purchase(productId, offerToken);
}

void GoogleInAppPurchasesNativeProxy::PurchaseSubscription(const std::string& newProductId,
                                                           const std::string& replacedProductId,
                                                           const std::string& replacedPurchaseToken,
                                                           const std::string& offerToken) {
  if (!component) {
    Purchase(newProductId);
    return;
  }
  component->purchase(newProductId, replacedProductId, replacedPurchaseToken, offerToken);
}

void GoogleInAppPurchasesNativeProxy::Consume(const std::string& productId,
                                              const std::string& purchaseToken) {
  if (!component) {
    // Consume and Acknowledge share the finalize handlers; the operation string only tells them
    // apart in the log. It is a literal, so the pointer is still valid when the handler runs
    // later.
    Unavailable([productId](auto& self) {
      self.OnFinalizeFailed("OnConsumeFailed", productId, NoComponent);
    });
    return;
  }
  component->consume(productId, purchaseToken);
}

void GoogleInAppPurchasesNativeProxy::Acknowledge(const std::string& productId,
                                                  const std::string& purchaseToken) {
  if (!component) {
    Unavailable([productId](auto& self) {
      self.OnFinalizeFailed("OnAcknowledgeFailed", productId, NoComponent);
    });
    return;
  }
  component->acknowledge(productId, purchaseToken);
}

// Answers at once, unlike the other requests, and gives an empty string when there is no
// component.
std::string GoogleInAppPurchasesNativeProxy::GetStoreCountryCode() {
  return component ? component->getStoreCountryCode() : std::string();
}

// Callbacks: capture the arguments, handle on the main thread.

void GoogleInAppPurchasesNativeProxy::InitializeSucceeded() {
  OnMainThread([](auto& self) { self.OnInitializeSucceeded(); });
}
void GoogleInAppPurchasesNativeProxy::InitializeFailed(const std::string& error) {
  OnMainThread([error](auto& self) { self.OnInitializeFailed(error); });
}
void GoogleInAppPurchasesNativeProxy::QueryInventorySucceeded() {
  OnMainThread([](auto& self) { self.OnQueryInventorySucceeded(); });
}
void GoogleInAppPurchasesNativeProxy::QueryInventoryFailed(const std::string& error) {
  OnMainThread([error](auto& self) { self.OnQueryInventoryFailed(error); });
}
void GoogleInAppPurchasesNativeProxy::QueryPurchasesStarted() {
  OnMainThread([](auto& self) { self.OnQueryPurchasesStarted(); });
}
void GoogleInAppPurchasesNativeProxy::QueryPurchasesSucceeded() {
  OnMainThread([](auto& self) { self.OnQueryPurchasesSucceeded(); });
}
void GoogleInAppPurchasesNativeProxy::QueryPurchasesFailed(const std::string& error) {
  OnMainThread([error](auto& self) { self.OnQueryPurchasesFailed(error); });
}
void GoogleInAppPurchasesNativeProxy::PurchaseUpdated(std::optional<PurchaseEntry> purchase) {
  // The entry is copied into the handler; an empty optional is passed along and dealt with in
  // OnPurchaseUpdated.
  OnMainThread([purchase](auto& self) { self.OnPurchaseUpdated(purchase); });
}
void GoogleInAppPurchasesNativeProxy::ConsumeSucceeded(const std::string& productId,
                                                       const std::string& purchaseToken) {
  OnMainThread([productId, purchaseToken](auto& self) {
    self.OnFinalizeSucceeded("OnConsumeSucceeded", productId, purchaseToken);
  });
}
void GoogleInAppPurchasesNativeProxy::ConsumeFailed(const std::string& productId,
                                                    const std::string& error) {
  OnMainThread([productId, error](auto& self) {
    self.OnFinalizeFailed("OnConsumeFailed", productId, error);
  });
}
void GoogleInAppPurchasesNativeProxy::AcknowledgeSucceeded(const std::string& productId,
                                                           const std::string& purchaseToken) {
  OnMainThread([productId, purchaseToken](auto& self) {
    self.OnFinalizeSucceeded("OnAcknowledgeSucceeded", productId, purchaseToken);
  });
}
void GoogleInAppPurchasesNativeProxy::AcknowledgeFailed(const std::string& productId,
                                                        const std::string& error) {
  OnMainThread([productId, error](auto& self) {
    self.OnFinalizeFailed("OnAcknowledgeFailed", productId, error);
  });
}

// Handlers, on the main thread.

void GoogleInAppPurchasesNativeProxy::OnInitializeSucceeded() {
  Log::InfoFormat("{0} {1}::OnInitializeSucceeded", Defines::Tag, ProxyName);
}

void GoogleInAppPurchasesNativeProxy::OnInitializeFailed(const std::string& error) {
  Log::ErrorFormat("{0} {1}::OnInitializeFailed Error: {2}", Defines::Tag, ProxyName, error);
}

void GoogleInAppPurchasesNativeProxy::OnQueryInventorySucceeded() {
  auto owner = provider.lock();
  if (!owner) return;
  Log::InfoFormat("{0} {1}::OnQueryInventorySucceeded", Defines::Tag, ProxyName);
  // The callback only says that the inventory is ready, so the entries are fetched here. If
  // Deinitialize ran in between, the list is empty and the query still ends as a success.
  const std::vector<ProductEntry> entries =
      component ? component->getInventory() : std::vector<ProductEntry>();
  Log::InfoFormat("{0} {1}::OnQueryInventorySucceeded received {2} entries", Defines::Tag,
                  ProxyName, entries.size());
  // Entries that match no Google product in the catalogue are skipped. The raw pointer remains
  // usable after the temporary shared_ptr is gone because ProductCache holds its own reference.
  for (const ProductEntry& entry : entries)
    if (auto* product =
            dynamic_cast<GoogleProduct*>(ProductForStoreId(*owner, entry.productId).get()))
      product->Update(entry);
  // Called after the loop, so listeners find the products already updated.
  owner->OnQueryInventorySucceeded();
}

void GoogleInAppPurchasesNativeProxy::OnQueryInventoryFailed(const std::string& error) {
  auto owner = provider.lock();
  if (!owner) return;
  Log::ErrorFormat("{0} {1}::OnQueryInventoryFailed Error: {2}", Defines::Tag, ProxyName, error);
  owner->OnQueryInventoryFailed();
}

void GoogleInAppPurchasesNativeProxy::OnQueryPurchasesStarted() {
  auto owner = provider.lock();
  if (!owner) return;
  Log::InfoFormat("{0} {1}::OnQueryPurchasesStarted", Defines::Tag, ProxyName);
  // The provider treats a purchase query as a restore, so its start, success and failure go to the
  // restore methods.
  owner->OnRestorePurchasesStarted();
}

void GoogleInAppPurchasesNativeProxy::OnQueryPurchasesSucceeded() {
  auto owner = provider.lock();
  if (!owner) return;
  Log::InfoFormat("{0} {1}::OnQueryPurchasesSucceeded", Defines::Tag, ProxyName);
  const std::vector<PurchaseEntry> entries =
      component ? component->getPurchases() : std::vector<PurchaseEntry>();
  Log::InfoFormat("{0} {1}::OnQueryPurchasesSucceeded Retrieved {2} purchases", Defines::Tag,
                  ProxyName, entries.size());
  for (const PurchaseEntry& entry : entries) {
    auto purchase = std::make_shared<GooglePurchase>(owner->WeakProvider(), entry);
    // A purchase whose store id is not in the catalogue is left out of both the cache and the
    // reports.
    if (!purchase->Product()) continue;
    // A cached record is updated in place, so code already holding it sees the new data. The
    // pointer may lead to a null entry, hence the second test; that entry is then replaced.
    if (auto* cached = owner->PurchaseCache.TryGet(purchase->Token()); cached && *cached)
      (*cached)->Update(*purchase);
    else
      owner->PurchaseCache.Set(purchase->Token(), purchase);
    Log::InfoFormat("ProductId: {0,-30} PurchaseToken: {1} Restored: {2}",
                    purchase->Product()->Id(), MaskedToken(purchase->Token()),
                    purchase->Restored());
    owner->OnPurchaseUpdated(purchase);
  }
  // Sent once, after the purchases have been reported one by one, and also when there were none.
  owner->OnRestorePurchasesSucceeded();
}

void GoogleInAppPurchasesNativeProxy::OnQueryPurchasesFailed(const std::string& error) {
  auto owner = provider.lock();
  if (!owner) return;
  Log::ErrorFormat("{0} {1}::OnQueryPurchasesFailed Error: {2}", Defines::Tag, ProxyName, error);
  owner->OnRestorePurchasesFailed();
}

void GoogleInAppPurchasesNativeProxy::OnPurchaseUpdated(const std::optional<PurchaseEntry>& entry) {
  auto owner = provider.lock();
  if (!owner) return;
  // Without an entry there is no product to report a failure for, so it is only logged.
  if (!entry) {
    Log::ErrorFormat("{0} {1}::OnPurchaseUpdated javaPurchase was null.", Defines::Tag, ProxyName);
    return;
  }
  // Failures branch off before a GooglePurchase is built and are never put in the cache.
  if (entry->state == -1) {
    auto failed = std::make_shared<GoogleFailedPurchase>(owner->WeakProvider(), *entry);
    Log::InfoFormat("{0} {1}::OnPurchaseUpdated State: {2}", Defines::Tag, ProxyName,
                    std::string_view(Name(failed->State())));
    Log::InfoFormat("ProductId: {0} BillingResponse: {1} DebugMessage: {2}", entry->productId,
                    failed->BillingResponse, failed->DebugMessage);
    // A failure for an unknown store id has no product; it is still reported, so the buyer
    // waiting for it hears of the failure.
    owner->OnPurchaseUpdated(failed);
    return;
  }
  auto purchase = std::make_shared<GooglePurchase>(owner->WeakProvider(), *entry);
  if (!purchase->Product()) return;
  Log::InfoFormat("{0} {1}::OnPurchaseUpdated State: {2}", Defines::Tag, ProxyName,
                  std::string_view(Name(purchase->State())));
  // A renewal must be new, succeeded and a subscription: order "GPA.0001..0" takes this path,
  // while "GPA.0001", or the same renewal order marked as restored, goes on as an ordinary
  // purchase.
  if (!entry->restored && purchase->State() == PurchaseState::Succeeded &&
      purchase->Product()->Type() == ProductType::Subscription && IsRenewalOrder(entry->orderId)) {
    OnSubscriptionRenewed(*owner, purchase);
    return;
  }
  // Cached before the report, so a listener that looks the purchase up by token finds it.
  owner->PurchaseCache.Set(purchase->Token(), purchase);
  Log::InfoFormat("ProductId: {0} PurchaseToken: {1} Restored: {2}", purchase->Product()->Id(),
                  MaskedToken(purchase->Token()), purchase->Restored());
  owner->OnPurchaseUpdated(purchase);
}

// Merges a renewal into the cached purchase with the same token, if there is one, and reports the
// record that stays in the cache.
void GoogleInAppPurchasesNativeProxy::OnSubscriptionRenewed(
    GoogleInAppPurchasesProvider& owner, const std::shared_ptr<GooglePurchase>& renewed) {
  Log::InfoFormat("ProductId: {0} PurchaseToken: {1} renewed", renewed->Product()->Id(),
                  MaskedToken(renewed->Token()));
  std::shared_ptr<InAppPurchases::Purchase> kept = renewed;
  // Only a subscription's first purchase is acknowledged; a renewal needs no finalization.
  bool finalized = renewed->Acknowledged;
  if (auto* cached = owner.PurchaseCache.TryGet(renewed->Token()); cached && *cached) {
    // The old flag is read before Update and written back after it, so the result does not depend
    // on what Update does to it. A purchase finalized earlier stays finalized even if the
    // renewal's entry is not acknowledged.
    finalized = finalized || (*cached)->Finalized();
    (*cached)->Update(*renewed);
    kept = *cached;
  } else {
    owner.PurchaseCache.Set(renewed->Token(), renewed);
  }
  // Also covers a renewal with no cached record, where the flag comes from the entry's
  // acknowledgement alone.
  kept->finalized = finalized;
  owner.OnSubscriptionRenewed(kept);
}

// Serves both consume and acknowledge. The purchase is looked up by token, since the callback
// brings only ids.
void GoogleInAppPurchasesNativeProxy::OnFinalizeSucceeded(const char* operation,
                                                          const std::string& productId,
                                                          const std::string& purchaseToken) {
  auto owner = provider.lock();
  if (!owner) return;
  Log::InfoFormat("{0} {1}::{2}", Defines::Tag, ProxyName, std::string_view(operation));
  std::shared_ptr<InAppPurchases::Purchase> purchase;
  if (auto* cached = owner->PurchaseCache.TryGet(purchaseToken)) purchase = *cached;
  if (!purchase) {
    // No cached purchase has this token, so a minimal record is built from the game's product id
    // and the token, which still lets the provider report the success.
    purchase = std::make_shared<GooglePurchase>(
        owner->WeakProvider(),
        std::pair{owner->GetProductId(productId).value_or(std::string()), purchaseToken});
    // An empty token is not used as a key, since unrelated purchases without a token would then
    // overwrite one another.
    if (!purchaseToken.empty()) owner->PurchaseCache.Set(purchaseToken, purchase);
  }
  // Set before the provider is told, so its listeners see the purchase as finalized.
  purchase->finalized = true;
  owner->OnPurchaseFinalizationSucceeded(purchase);
}

void GoogleInAppPurchasesNativeProxy::OnFinalizeFailed(const char* operation,
                                                       const std::string& productId,
                                                       const std::string& error) {
  auto owner = provider.lock();
  if (!owner) return;
  Log::ErrorFormat("{0} {1}::{2} ProductId: {3} Error: {4}", Defines::Tag, ProxyName,
                   std::string_view(operation), productId, error);
  // The store id is turned back into the game's id first; an id the catalogue does not know is
  // reported as empty, so the failure is still delivered.
  owner->OnPurchaseFinalizationFailed(owner->GetProductId(productId).value_or(std::string()),
                                      std::string());
}

}  // namespace Tarvello::InAppPurchases::Android::GooglePlayStore
