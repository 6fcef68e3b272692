/*
 * Turns a store-specific provider's callbacks into the service's events and keeps the catalogue
 * they refer to. InitializeProducts fills ProductCache from configuration and starts
 * QueryInventory; the store's answer returns through OnQueryInventorySucceeded or
 * OnQueryInventoryFailed, which set productsInitialized and report the outcome. A purchase enters
 * through OnPurchaseUpdated, is recorded as pending if paid, and is then reported or sent to
 * Finalize, whose outcome comes back through the OnPurchaseFinalization methods. Service events
 * depend on the service pointer and are skipped while it is null, as it is after the service's
 * destruction.
 */
#include "framework/purchases/InAppPurchasesProvider.h"

#include <fmt/format.h>

#include "base/reflection/TypeBuilder.h"
#include "framework/kernel/Log.h"
#include "framework/purchases/Defines.h"
#include "framework/purchases/InAppPurchasesService.h"
#include "framework/purchases/PendingGrants.h"
#include "framework/purchases/Product.h"
#include "framework/purchases/Purchase.h"
#include "framework/purchases/PurchaseNames.h"
#include "framework/purchases/configuration/InAppPurchasesConfig.h"

namespace Tarvello::InAppPurchases {

namespace {

// An empty id stands for a purchase without product, so callers can log and report failure records
// without a null check of their own.
std::string ProductIdOf(const IPurchase& purchase) {
  auto product = purchase.Product();
  return product ? product->Id() : std::string();
}

}  // namespace

// The service finds its providers through this registration: it asks the registry for the types
// inheriting from this one and builds no provider if the type is unknown there.
void InAppPurchasesProvider::Describe(Base::TypeBuilder<InAppPurchasesProvider> type) {
  type.Named("Tarvello.InAppPurchases.InAppPurchasesProvider")
      .Abstract()
      .Implements<IInAppPurchasesProvider>();
}

InAppPurchasesProvider::~InAppPurchasesProvider() = default;

std::string InAppPurchasesProvider::ClassName() const { return ShortClassName(*this); }

void InAppPurchasesProvider::LogOperation(const char* operation) const {
  Log::InfoFormat("{0} {1}::{2}", Defines::Tag, ClassName(), std::string_view(operation));
}

// A missing config node counts as automatic, so a succeeded purchase is still finalized when there
// is no configuration to ask.
bool InAppPurchasesProvider::FinalizesAutomatically() const {
  auto node = ConfigNode();
  return !node || node->shouldFinalizePurchasesAutomatically;
}

// The base only logs; the outcome has to come from an override through OnInitializationSucceeded
// or OnInitializationFailed.
void InAppPurchasesProvider::Initialize() { LogOperation("Initialize"); }

// Reads the configuration rather than ProductCache, so the ids are there before InitializeProducts
// has run and include products the store has not confirmed. Without a config node the list is
// empty.
std::vector<std::string> InAppPurchasesProvider::GetProductsByType(ProductType productType) const {
  std::vector<std::string> ids;
  auto node = ConfigNode();
  if (!node) return ids;
  for (const auto& definition : node->Products())
    if (definition.productType == productType) ids.push_back(definition.productId);
  return ids;
}

// The caches and the flag are reset before the report, so a listener to ProviderDeinitialized
// finds no stale products, and a later InitializeProducts reads the configuration and queries the
// store again.
void InAppPurchasesProvider::Deinitialize() {
  LogOperation("Deinitialize");
  ProductCache.Clear();
  PurchaseCache.Clear();
  SubscriptionCache.clear();
  productsInitialized = false;
  OnDeinitialized();
}

void InAppPurchasesProvider::QueryInventory() { LogOperation("QueryInventory"); }

// Only announces the restoration. The service's pass stays open until OnRestorePurchasesSucceeded
// or OnRestorePurchasesFailed is called for this provider.
void InAppPurchasesProvider::RestorePurchases(bool) {
  LogOperation("RestorePurchases");
  if (service) service->InvokeWillRestorePurchases(EventArgs(Id()));
}

void InAppPurchasesProvider::Purchase(std::shared_ptr<IProduct> product) {
  const std::string productId = product ? product->Id() : std::string();
  Log::InfoFormat("{0} {1}::Purchase productId: {2}", Defines::Tag, ClassName(), productId);
  if (service) service->InvokeWillPurchase(ProductEventArgs(Id(), productId));
}

void InAppPurchasesProvider::DummyPurchase(const std::string&) {}

void InAppPurchasesProvider::ConsumeAll() { LogOperation("ConsumeAll"); }

void InAppPurchasesProvider::InitializeProducts() {
  LogOperation("InitializeProducts");
  if (service) service->InvokeWillInitializeProducts(EventArgs(Id()));
  // Products confirmed earlier are reported as a success again, because the service may be waiting
  // for this provider's answer to close its pass.
  if (!ProductCache.empty() && productsInitialized) {
    OnProductsInitializationSucceeded();
    return;
  }
  auto node = ConfigNode();
  if (!node) {
    Log::Error("No config node");
    OnProductsInitializationFailed();
    return;
  }
  // An empty catalogue is logged but does not stop here: the query still runs, and an answer
  // without any initialized product becomes a failure in OnQueryInventorySucceeded.
  if (node->Products().empty()) Log::Error("No products in config node");
  for (const auto& definition : node->Products()) {
    if (definition.productType == ProductType::None)
      Log::InfoFormat(
          "{0} {1}::InitializeProducts Product with ProductId: {2} was configured without its "
          "type (ProductType = None). Check your config if it was not intended.",
          Defines::Tag, ClassName(), definition.productId);
    // The key is the game's product id; the store's own id goes into the product, and GetProductId
    // translates back from it.
    ProductCache.Set(
        definition.productId,
        CreateProduct(definition.productId, definition.storeProductId, definition.productType));
  }
  std::string groupsText;
  const auto& groups = node->SubscriptionGroups();
  for (const auto& group : groups) {
    // Each catalogued member maps to its whole group. For a group a, b, c with only a and b in the
    // catalogue, entries a and b are made, and both hold all three ids.
    for (const std::string& id : group.productIds)
      if (ProductCache.TryGet(id)) SubscriptionCache[id] = group.productIds;
    groupsText += "\n" + fmt::format("{}", fmt::join(group.productIds, ", "));
  }
  if (groups.empty()) groupsText = " 0";
  Log::InfoFormat("{0} {1}::InitializeProducts Subscription groups:{2}", Defines::Tag, ClassName(),
                  groupsText);
  // The query comes last because its success report scans ProductCache, which must be filled
  // already if the store answers inside the call.
  if (!productsInitialized) QueryInventory();
}

// WillFinalizePurchase is raised before the check, so listeners hear a start even for a purchase
// that is then rejected.
bool InAppPurchasesProvider::PreflightFinalization(const std::shared_ptr<IPurchase>& purchase) {
  LogOperation("Finalize");
  const std::string token = purchase ? purchase->Token() : std::string();
  if (service) service->InvokeWillFinalizePurchase(PurchaseEventArgs(Id(), token));
  if (purchase && purchase->Product() && !purchase->Finalized()) return true;
  Log::ErrorFormat("{0} {1}::Finalize Provided purchase couldn't be finalized. Purchase.Token: {2}",
                   Defines::Tag, ClassName(), MaskedToken(token));
  // Goes straight to the service rather than through OnPurchaseFinalizationFailed, so this
  // rejection brings no PurchaseUpdated with ConsumeFailed. The event carries the full token, the
  // log a masked one.
  if (service)
    service->InvokePurchaseFinalizationFailed(
        ProductPurchaseEventArgs(Id(), purchase ? ProductIdOf(*purchase) : std::string(), token));
  return false;
}

// Scans in cache order, so the first product wins if two share a store id. An unknown store id
// gives no value rather than an empty id.
std::optional<std::string> InAppPurchasesProvider::GetProductId(
    const std::string& storeProductId) const {
  for (const auto& [id, product] : ProductCache)
    if (product && product->StoreId() == storeProductId) return product->Id();
  return std::nullopt;
}

std::shared_ptr<Product> InAppPurchasesProvider::FindProduct(const std::string& productId) const {
  const auto* found = ProductCache.TryGet(productId);
  return found ? *found : nullptr;
}

std::vector<std::shared_ptr<IProduct>> InAppPurchasesProvider::Products() const {
  std::vector<std::shared_ptr<IProduct>> products;
  for (const auto& [id, product] : ProductCache) products.push_back(product);
  return products;
}

std::vector<std::shared_ptr<IPurchase>> InAppPurchasesProvider::Purchases() const {
  std::vector<std::shared_ptr<IPurchase>> purchases;
  for (const auto& [token, purchase] : PurchaseCache) purchases.push_back(purchase);
  return purchases;
}

// The pointer leads into SubscriptionCache and is invalid once Deinitialize clears the map; null
// means the product belongs to no known group.
const std::vector<std::string>* InAppPurchasesProvider::SubscriptionGroupOf(
    const std::string& productId) const {
  auto found = SubscriptionCache.find(productId);
  return found == SubscriptionCache.end() ? nullptr : &found->second;
}

void InAppPurchasesProvider::InvokePurchaseUpdated(std::shared_ptr<IPurchase> purchase) {
  if (service) service->InvokePurchaseUpdated(std::move(purchase));
}

// Reports.

void InAppPurchasesProvider::OnInitializationSucceeded() {
  LogOperation("OnInitializationSucceeded");
  if (service) service->InvokeProviderInitializationSucceeded(EventArgs(Id()));
}

void InAppPurchasesProvider::OnInitializationFailed() {
  LogOperation("OnInitializationFailed");
  if (service) service->InvokeProviderInitializationFailed(EventArgs(Id()));
}

void InAppPurchasesProvider::OnWillDeinitialize() {
  LogOperation("OnWillDeinitialize");
  if (service) service->InvokeProviderWillDeinitialize(EventArgs(Id()));
}

void InAppPurchasesProvider::OnDeinitialized() {
  LogOperation("OnDeinitialized");
  if (service) service->InvokeProviderDeinitialized(EventArgs(Id()));
}

void InAppPurchasesProvider::OnProductsInitializationSucceeded() {
  LogOperation("OnProductsInitializationSucceeded");
  if (service) service->InvokeProductsInitializationSucceeded(EventArgs(Id()));
}

void InAppPurchasesProvider::OnProductsInitializationFailed() {
  LogOperation("OnProductsInitializationFailed");
  if (service) service->InvokeProductsInitializationFailed(EventArgs(Id()));
}

// One initialized product is enough for success: if the store knows one of three configured
// products, the catalogue counts as initialized; if it knows none, its successful answer is
// reported as a failure.
void InAppPurchasesProvider::OnQueryInventorySucceeded() {
  LogOperation("OnQueryInventorySucceeded");
  bool any = false;
  for (const auto& [id, product] : ProductCache) any = any || (product && product->Initialized());
  if (!any) {
    Log::InfoFormat("{0} {1}::OnQueryInventorySucceeded Successfully returned 0 details.",
                    Defines::Tag, ClassName());
    productsInitialized = false;
    OnProductsInitializationFailed();
    return;
  }
  // A repeated query refreshes products without announcing success or starting the automatic
  // restoration a second time.
  if (productsInitialized) return;
  // Set before the report, so that a listener asking ProductsInitialized from inside the event
  // gets true.
  productsInitialized = true;
  OnProductsInitializationSucceeded();
  if (ShouldAutomaticallyRestorePurchases()) RestorePurchases(true);
}

void InAppPurchasesProvider::OnQueryInventoryFailed() {
  LogOperation("OnQueryInventoryFailed");
  // Also withdraws an earlier success, which makes the next InitializeProducts query the store
  // again instead of taking the short way.
  productsInitialized = false;
  OnProductsInitializationFailed();
}

void InAppPurchasesProvider::OnRestorePurchasesStarted() {
  LogOperation("OnRestorePurchasesStarted");
}

void InAppPurchasesProvider::OnRestorePurchasesSucceeded() {
  LogOperation("OnRestorePurchasesSucceeded");
  if (service) service->InvokeRestorePurchasesSucceeded(EventArgs(Id()));
}

void InAppPurchasesProvider::OnRestorePurchasesFailed() {
  LogOperation("OnRestorePurchasesFailed");
  if (service) service->InvokeRestorePurchasesFailed(EventArgs(Id()));
}

void InAppPurchasesProvider::OnPurchaseUpdated(std::shared_ptr<IPurchase> purchase) {
  if (!purchase) return;
  // A failure record may have no product: its id is then empty, and it is reported as is.
  Log::InfoFormat("{0} {1}::OnPurchaseUpdated State: {2} ProductId: {3}", Defines::Tag, ClassName(),
                  std::string_view(Name(purchase->State())), ProductIdOf(*purchase));
  // Must precede Finalize: a store no longer offers a consumed purchase for restoration, so a quit
  // between consumption and grant would otherwise lose the goods.
  KeepUntilGranted(*purchase);
  // With manual finalization the receiver gets the purchase as it is; failed and other unsucceeded
  // states go the same way, as there is nothing to finalize.
  if (!FinalizesAutomatically() || purchase->State() != PurchaseState::Succeeded) {
    InvokePurchaseUpdated(std::move(purchase));
    return;
  }
  // No update is raised here. It follows from OnPurchaseFinalizationSucceeded, or as a
  // ConsumeFailed record from OnPurchaseFinalizationFailed.
  if (!purchase->Finalized()) {
    Finalize(purchase);
    return;
  }
  auto product = purchase->Product();
  // A consumable that is already finalized has been used up, so it is reported as failed to avoid
  // a second grant. Other finalized products stay owned and are passed on as succeeded.
  if (product && product->Type() == ProductType::Consumable) {
    InvokePurchaseUpdated(
        CreateFailedPurchase(product->Id(), PurchaseFailureReason::AlreadyFinalized));
    return;
  }
  InvokePurchaseUpdated(std::move(purchase));
}

void InAppPurchasesProvider::OnSubscriptionRenewed(std::shared_ptr<IPurchase> purchase) {
  if (!purchase) return;
  Log::InfoFormat("{0} {1}::OnSubscriptionRenewed ProductId: {2}", Defines::Tag, ClassName(),
                  ProductIdOf(*purchase));
  if (service) service->InvokeSubscriptionRenewed(std::move(purchase));
}

void InAppPurchasesProvider::KeepUntilGranted(const IPurchase& purchase) {
  // The token identifies the record when it is later marked finalized or removed, so a purchase
  // without one cannot be kept.
  if (!service || purchase.State() != PurchaseState::Succeeded || purchase.Token().empty()) return;
  auto product = purchase.Product();
  if (!product) return;
  // Only this module's own purchase class offers save data; another IPurchase is stored with empty
  // text. The name is qualified because the method Purchase hides the class here.
  const auto* record = dynamic_cast<const InAppPurchases::Purchase*>(&purchase);
  service->Pending().Add({Id(), product->Id(), purchase.Token(),
                          record ? record->GetSaveData() : std::string(), purchase.Finalized()});
}

void InAppPurchasesProvider::OnPurchaseFinalizationSucceeded(std::shared_ptr<IPurchase> purchase) {
  LogOperation("OnPurchaseFinalizationSucceeded");
  // The finalization event goes first: it marks the pending record finalized before a receiver of
  // PurchaseUpdated can remove that record through MarkGranted.
  if (service) service->InvokePurchaseFinalizationSucceeded(purchase);
  if (FinalizesAutomatically()) InvokePurchaseUpdated(std::move(purchase));
}

void InAppPurchasesProvider::OnPurchaseFinalizationFailed(const std::string& productId,
                                                          const std::string& purchaseToken) {
  LogOperation("OnPurchaseFinalizationFailed");
  if (service)
    service->InvokePurchaseFinalizationFailed(
        ProductPurchaseEventArgs(Id(), productId, purchaseToken));
  // With automatic finalization the receiver has not heard of this purchase yet, so a failure
  // record ends its wait. With manual finalization it already had its update.
  if (FinalizesAutomatically())
    InvokePurchaseUpdated(CreateFailedPurchase(productId, PurchaseFailureReason::ConsumeFailed));
}

// Raises no PurchaseUpdated in either finalization mode.
void InAppPurchasesProvider::OnPurchaseFinalizationSkipped(std::shared_ptr<IPurchase> purchase) {
  LogOperation("OnPurchaseFinalizationSkipped");
  if (service) service->InvokePurchaseFinalizationSkipped(std::move(purchase));
}

}  // namespace Tarvello::InAppPurchases
