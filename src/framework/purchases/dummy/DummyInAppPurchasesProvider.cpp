/*
 * Plays the part of a store without contacting one: products are free, and accepted purchases,
 * restores and finalizations are answered with success. Requests run the base class first or its
 * preflight check, then hand their answer to NextFrame, so the caller gets control back before the
 * result arrives. Purchases made here are kept in PurchaseCache under a fresh GUID.
 */
#include "framework/purchases/dummy/DummyInAppPurchasesProvider.h"

#include "base/Guid.h"
#include "base/reflection/TypeBuilder.h"
#include "framework/engine/IEngineBehaviourHostService.h"
#include "framework/engine/ThreadUtility.h"
#include "framework/kernel/Core.h"

namespace Tarvello::InAppPurchases::Dummy {

void Configuration::DummyInAppPurchasesProviderConfigNode::Describe(
    Base::TypeBuilder<DummyInAppPurchasesProviderConfigNode> type) {
  type.Named("Tarvello.InAppPurchases.Dummy.Configuration.DummyInAppPurchasesProviderConfigNode")
      .Inherits<InAppPurchases::Configuration::InAppPurchasesProviderConfigNode>();
}

DummyProduct::DummyProduct(std::weak_ptr<InAppPurchasesProvider> owner, std::string productId,
                           std::string storeProductId, ProductType productType)
    : Product(std::move(owner), std::move(productId), std::move(storeProductId), productType) {
  // Set at once because there is no store reply to wait for; the fixed values below stand where a
  // store's details would go.
  initialized = true;
  price = "0";
  trimmedPrice = "0";
  priceAmount = 0;
  currencyCode = "USD";
  originalJson = "{}";
}

void DummyInAppPurchasesProvider::Describe(Base::TypeBuilder<DummyInAppPurchasesProvider> type) {
  type.Named("Tarvello.InAppPurchases.Dummy.DummyInAppPurchasesProvider")
      .Inherits<InAppPurchasesProvider>()
      .Implements<IDummyInAppPurchasesProvider>();
}

// Makes a new section on each call, so changes to a returned one are not seen by the next caller.
std::shared_ptr<InAppPurchases::Configuration::InAppPurchasesProviderConfigNode>
DummyInAppPurchasesProvider::ConfigNode() const {
  return std::make_shared<Configuration::DummyInAppPurchasesProviderConfigNode>();
}

// Static, with its arguments taken by value: the routine outlives the call that started it, and a
// captured `this` or reference could dangle by the time it resumes. If the provider is gone by
// then, the answer is dropped.
Base::Routine DummyInAppPurchasesProvider::AnswerOnNextFrame(
    std::weak_ptr<InAppPurchasesProvider> self, Answer answer) {
  co_await Base::NextFrame{};
  if (auto provider = std::dynamic_pointer_cast<DummyInAppPurchasesProvider>(self.lock()))
    answer(*provider);
}

// Uses a routine when the engine host exists and the main-thread queue when it does not; both hold
// the provider weakly.
void DummyInAppPurchasesProvider::NextFrame(Answer answer) {
  if (auto* host = Core::EngineBehaviourHost()) {
    host->StartRoutine(AnswerOnNextFrame(WeakSelf(), std::move(answer)));
    return;
  }
  ThreadUtility::QueueForMainThread([self = WeakSelf(), answer = std::move(answer)] {
    if (auto provider = std::dynamic_pointer_cast<DummyInAppPurchasesProvider>(self.lock()))
      answer(*provider);
  });
}

// Success is reported inside this call, not a frame later as for the other requests.
void DummyInAppPurchasesProvider::Initialize() {
  InAppPurchasesProvider::Initialize();
  OnInitializationSucceeded();
}

void DummyInAppPurchasesProvider::Deinitialize() {
  OnWillDeinitialize();
  InAppPurchasesProvider::Deinitialize();
}

void DummyInAppPurchasesProvider::QueryInventory() {
  InAppPurchasesProvider::QueryInventory();
  NextFrame([](DummyInAppPurchasesProvider& self) { self.OnQueryInventorySucceeded(); });
}

void DummyInAppPurchasesProvider::RestorePurchases(bool shouldConsume) {
  InAppPurchasesProvider::RestorePurchases(shouldConsume);
  NextFrame([](DummyInAppPurchasesProvider& self) { self.OnRestorePurchasesSucceeded(); });
}

// An unknown id is added to the catalogue as a consumable with itself as store id, so that the
// lookup below finds a product to buy.
void DummyInAppPurchasesProvider::DummyPurchase(const std::string& productId) {
  if (!FindProduct(productId))
    ProductCache.Set(productId, CreateProduct(productId, productId, ProductType::Consumable));
  Purchase(FindProduct(productId));
}

void DummyInAppPurchasesProvider::Purchase(std::shared_ptr<IProduct> product) {
  InAppPurchasesProvider::Purchase(product);
  // The base class has already seen the null product; no purchase is made and no success follows.
  if (!product) return;
  // A new key for each purchase keeps two purchases of the same product as separate cache entries.
  const std::string key = Base::Guid::NewGuid().ToString();
  // Saved text without keys: succeeded and cached, with no token.
  std::shared_ptr<InAppPurchases::Purchase> purchase = CreatePurchase(product->Id(), key);
  // Cached before it is reported, so code that hears of the purchase can already find it.
  PurchaseCache.Set(key, purchase);
  NextFrame([purchase](DummyInAppPurchasesProvider& self) { self.OnPurchaseUpdated(purchase); });
}

void DummyInAppPurchasesProvider::Finalize(std::shared_ptr<IPurchase> purchase) {
  if (!PreflightFinalization(purchase)) return;
  // The flag is set now and the answer comes a frame later, so a reader in between already sees
  // the purchase as finalized. The cast is needed because the flag belongs to Purchase and not to
  // the interface.
  if (auto* record = dynamic_cast<InAppPurchases::Purchase*>(purchase.get()))
    record->finalized = true;
  NextFrame([purchase](DummyInAppPurchasesProvider& self) {
    self.OnPurchaseFinalizationSucceeded(purchase);
  });
}

std::shared_ptr<Product> DummyInAppPurchasesProvider::CreateProduct(
    const std::string& productId, const std::string& storeProductId, ProductType productType) {
  return std::make_shared<DummyProduct>(WeakSelf(), productId, storeProductId, productType);
}

// The class names are qualified because this provider has methods called Purchase and
// DummyPurchase, which hide the classes inside its members.
std::shared_ptr<InAppPurchases::Purchase> DummyInAppPurchasesProvider::CreatePurchase(
    const std::string& productId, const std::string& dataString) {
  return std::make_shared<Dummy::DummyPurchase>(WeakSelf(), productId, dataString);
}

std::shared_ptr<InAppPurchases::Purchase> DummyInAppPurchasesProvider::CreateFailedPurchase(
    const std::string& productId, PurchaseFailureReason reason) {
  return std::make_shared<DummyFailedPurchase>(WeakSelf(), productId, reason);
}

}  // namespace Tarvello::InAppPurchases::Dummy
