/*
 * Stands in for a store by answering inventory, restore, purchase and finalization requests
 * locally, with made-up prices and purchase data. Each request picks its outcome from the
 * simulation settings and reports it through the base provider's callbacks before the method
 * returns. The network error switch is tested first and overrides the outcomes set for single
 * products. Product definitions can be borrowed from the Google or Apple config node, which is
 * found by class name at run time; otherwise the simulation node's own lists are used.
 */
#include "framework/purchases/simulation/SimulatedInAppPurchaseProvider.h"

#include <stdexcept>

#include "base/reflection/Registry.h"
#include "base/reflection/TypeBuilder.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/json/Json.h"
#include "framework/kernel/reflection/ReflectionUtility.h"
#include "framework/kernel/services/TypeRegistry.h"
#include "framework/purchases/PurchaseNames.h"

namespace Tarvello::InAppPurchases::Simulation {

namespace {

// These names are resolved only at run time, so the compiler won't notice a mismatch with the name
// a node registers in its `Describe`. The borrowed node would then be missing and the simulation's
// own lists would be used.
constexpr const char* GoogleNodeClass =
    "Tarvello.InAppPurchases.Android.GooglePlayStore.Configuration.GooglePlayStoreConfigNode";
constexpr const char* AppleNodeClass =
    "Tarvello.InAppPurchases.Apple.AppStore.Configuration.AppleAppStoreConfigNode";

}  // namespace

// Configuration.

void SimulatedInAppPurchaseConfigNode::Describe(
    Base::TypeBuilder<SimulatedInAppPurchaseConfigNode> type) {
  type.Named("Tarvello.InAppPurchases.Simulation.SimulatedInAppPurchaseConfigNode")
      .Inherits<Configuration::InAppPurchasesProviderConfigNode>();
}

// Without a config or a service node the answer is `None`, which makes the callers use their own
// lists.
Configuration::SimulatedProductSource SimulatedInAppPurchaseConfigNode::SimulatedProductsSource()
    const {
  Config* config = Core::GetConfig();
  auto node = config ? config->GetConfigNode<Configuration::InAppPurchasesServiceConfigNode>(
                           Configuration::InAppPurchasesServiceConfigNode::ConfigKey)
                     : nullptr;
  return node ? node->simulatedProductSource : Configuration::SimulatedProductSource::None;
}

// Finds the borrowed node in steps: source to class name, class name to reflected type, type to
// config key, key to deserialized node. For Google the key is "iapsAndroidGooglePlayStore". Null
// means there is nothing to borrow, and both callers handle it.
std::shared_ptr<Configuration::InAppPurchasesProviderConfigNode>
SimulatedInAppPurchaseConfigNode::GetConfigNode() const {
  const char* className = nullptr;
  switch (SimulatedProductsSource()) {
    case Configuration::SimulatedProductSource::Google:
      className = GoogleNodeClass;
      break;
    case Configuration::SimulatedProductSource::Apple:
      className = AppleNodeClass;
      break;
    case Configuration::SimulatedProductSource::None:
      break;
  }
  Config* config = Core::GetConfig();
  if (!className || !config) return nullptr;
  try {
    const Base::Type* type = ReflectionUtility::GetType(className);
    const Base::Registry& registry = TypeRegistry::Current();
    // This instance exists only to be asked for its `Key()`, a virtual method that cannot be
    // called on the type alone. The node returned below comes from the config instead.
    auto probe =
        type ? registry.Create<Configuration::InAppPurchasesProviderConfigNode>(*type) : nullptr;
    if (!probe) return nullptr;
    return registry.CastShared<Configuration::InAppPurchasesProviderConfigNode>(
        config->GetDeserializedPropertyTree(*type, probe->Key()));
  } catch (const std::exception&) {
    // A lookup or deserialization that throws counts as no borrowed node, so a bad section does
    // not stop the simulation.
    return nullptr;
  }
}

const std::vector<Configuration::ProductDefinition>& SimulatedInAppPurchaseConfigNode::Products() {
  // Resolved again on each call, so a changed source takes effect. The member also keeps the node
  // alive, since the returned reference points into it; don't hold that reference past the next
  // call, which replaces the node.
  productsSource = GetConfigNode();
  return productsSource ? productsSource->Products() : products;
}

const std::vector<Configuration::SubscriptionGroupDefinition>&
SimulatedInAppPurchaseConfigNode::SubscriptionGroups() {
  // Unlike `Products`, this keeps the first node it finds, so a later change of source is not seen
  // here. While nothing is found, each call tries again.
  if (!importedConfigNode) importedConfigNode = GetConfigNode();
  return importedConfigNode ? importedConfigNode->SubscriptionGroups() : subscriptionGroups;
}

// Throws on every call, so code that asks this node for an imported value gets an exception and
// not an empty result.
std::optional<std::string> SimulatedInAppPurchaseConfigNode::GetPlistValue(
    const Configuration::IHvsdkConfigurationImporter&, const std::string&) {
  throw std::logic_error("SimulatedInAppPurchaseConfigNode has no SDK configuration to import");
}

// Records.

SimulatedProduct::SimulatedProduct(std::weak_ptr<InAppPurchasesProvider> owner,
                                   std::string productId, std::string storeProductId,
                                   ProductType productType)
    : Product(std::move(owner), std::move(productId), std::move(storeProductId), productType) {
  // The values are fixed, so the product counts as initialized from the start and needs no
  // inventory query.
  initialized = true;
  price = "$0.99";
  // Written by hand rather than derived, so these values must be changed together with the price
  // text above.
  trimmedPrice = "0.99";
  priceAmount = 0.99;
  currencyCode = "USD";
  // The id is escaped: configured text must not change the JSON's shape.
  originalJson = "{\"simulated\": true, \"productId\": " + Json::Enquote(Json::Escape(id)) + "}";
}

SimulatedPurchase::SimulatedPurchase(std::weak_ptr<InAppPurchasesProvider> owner,
                                     const std::string& productId, const std::string& dataString)
    : Purchase(std::move(owner), productId, dataString) {
  FillSimulatedData();
}

SimulatedPurchase::SimulatedPurchase(std::weak_ptr<InAppPurchasesProvider> owner,
                                     const std::string& productId)
    : Purchase(std::move(owner), productId) {
  FillSimulatedData();
}

SimulatedPurchase::SimulatedPurchase(std::weak_ptr<InAppPurchasesProvider> owner,
                                     const std::pair<std::string, std::string>& productIdAndToken)
    : Purchase(std::move(owner), productIdAndToken) {
  FillSimulatedData();
}

// Called from the constructor bodies, after the base constructor, so these values replace anything
// the base read from its arguments.
void SimulatedPurchase::FillSimulatedData() {
  date = Base::DateTime::Now();
  restored = false;
  baseCost = "0.145";
  sandboxed = true;
}

// Does not take the simulated date or cost, which only `SimulatedPurchase` fills in.
SimulatedFailedPurchase::SimulatedFailedPurchase(std::weak_ptr<InAppPurchasesProvider> owner,
                                                 const std::string& productId,
                                                 PurchaseFailureReason reason)
    : FailedPurchase(std::move(owner), productId, reason) {}

// Provider.

void SimulatedInAppPurchaseProvider::Describe(
    Base::TypeBuilder<SimulatedInAppPurchaseProvider> type) {
  type.Named("Tarvello.InAppPurchases.Simulation.SimulatedInAppPurchaseProvider")
      .Inherits<InAppPurchasesProvider>()
      .Implements<ISimulatedInAppProvider>();
}

// Always yields a code: a country that was set wins, and setting none brings back "US".
std::optional<std::string> SimulatedInAppPurchaseProvider::StoreCountryCode() {
  return simulatedStoreCountryCode ? simulatedStoreCountryCode : std::optional<std::string>("US");
}

std::shared_ptr<Configuration::InAppPurchasesProviderConfigNode>
SimulatedInAppPurchaseProvider::ConfigNode() const {
  Config* config = Core::GetConfig();
  auto node = config ? config->GetConfigNode<SimulatedInAppPurchaseConfigNode>(
                           SimulatedInAppPurchaseConfigNode::DefaultNodeFileName)
                     : nullptr;
  // The fallback is a new default node on each call, so changes made to it are not seen by the
  // next caller.
  return node ? node : std::make_shared<SimulatedInAppPurchaseConfigNode>();
}

// The base step runs first, then exactly one of the two callbacks, failure or success.
void SimulatedInAppPurchaseProvider::QueryInventory() {
  InAppPurchasesProvider::QueryInventory();
  Log::InfoFormat("{0} Querying simulated inventory", LogStart);
  if (networkErrorSimulation) {
    Log::WarningFormat("{0} Simulating network error during inventory query", LogStart);
    // The return after this call matters: without it the same query would report success as well.
    OnQueryInventoryFailed();
    return;
  }
  Log::InfoFormat("{0} Simulated inventory query succeeded", LogStart);
  OnQueryInventorySucceeded();
}

// Follows the same pattern as `QueryInventory`. The consume flag goes only to the base step and
// does not affect the simulated outcome.
void SimulatedInAppPurchaseProvider::RestorePurchases(bool shouldConsume) {
  InAppPurchasesProvider::RestorePurchases(shouldConsume);
  Log::InfoFormat("{0} Restoring simulated purchases", LogStart);
  if (networkErrorSimulation) {
    Log::WarningFormat("{0} Simulating network error during purchase restoration", LogStart);
    OnRestorePurchasesFailed();
    return;
  }
  Log::InfoFormat("{0} Simulated purchase restoration succeeded", LogStart);
  OnRestorePurchasesSucceeded();
}

// The outcome is decided in order: network error, then a failure set for the product, then
// success. A product set to always succeed therefore still fails while the network error is on.
void SimulatedInAppPurchaseProvider::Purchase(std::shared_ptr<IProduct> product) {
  InAppPurchasesProvider::Purchase(product);
  // The base call has already received the null product by now; here it only ends the method, with
  // no purchase update sent.
  if (!product) return;
  const std::string id = product->Id();
  std::shared_ptr<IPurchase> record;
  if (networkErrorSimulation) {
    Log::InfoFormat("{0} Simulating network error during purchase", LogStart);
    record = CreateFailedPurchase(id, PurchaseFailureReason::PurchasingUnavailable);
  } else {
    Log::InfoFormat("{0} Processing simulated purchase for product: {1}", LogStart, id);
    if (auto failing = productsToFail.find(id); failing != productsToFail.end()) {
      Log::InfoFormat("{0} Simulating purchase failure for product {1} with reason: {2}", LogStart,
                      id, std::string_view(Name(failing->second)));
      record = CreateFailedPurchase(id, failing->second);
    } else {
      // Membership changes only the log text; both cases lead to the same purchase below.
      if (productsToSucceed.contains(id))
        Log::InfoFormat("{0} Simulating purchase success for product {1}", LogStart, id);
      else
        Log::InfoFormat("{0} Simulating default purchase success for product {1}", LogStart, id);
      record = CreatePurchase(id, std::string());
    }
  }
  // Failures arrive here too, as a failed purchase record, so listeners get one update for either
  // outcome.
  InvokePurchaseUpdated(std::move(record));
}

void SimulatedInAppPurchaseProvider::Finalize(std::shared_ptr<IPurchase> purchase) {
  // A purchase turned down here gets neither finalization callback from this method. The lines
  // below dereference the purchase and its product, so they must stay behind this check.
  if (!PreflightFinalization(purchase)) return;
  const std::string id = purchase->Product()->Id();
  Log::InfoFormat("{0} Finalizing simulated purchase for product: {1}", LogStart, id);
  if (networkErrorSimulation) {
    Log::WarningFormat("{0} Simulating network error during finalization", LogStart);
    OnPurchaseFinalizationFailed(id, purchase->Token());
    return;
  }
  Log::InfoFormat("{0} Simulated finalization succeeded for purchase {1}", LogStart, id);
  // The purchase is moved away here, which is why its id was copied earlier.
  OnPurchaseFinalizationSucceeded(std::move(purchase));
}

std::shared_ptr<Product> SimulatedInAppPurchaseProvider::CreateProduct(
    const std::string& productId, const std::string& storeProductId, ProductType productType) {
  // The product gets a weak reference to the provider, so the two do not keep each other alive.
  return std::make_shared<SimulatedProduct>(WeakSelf(), productId, storeProductId, productType);
}

std::shared_ptr<InAppPurchases::Purchase> SimulatedInAppPurchaseProvider::CreatePurchase(
    const std::string& productId, const std::string& dataString) {
  return std::make_shared<SimulatedPurchase>(WeakSelf(), productId, dataString);
}

std::shared_ptr<InAppPurchases::Purchase> SimulatedInAppPurchaseProvider::CreateFailedPurchase(
    const std::string& productId, PurchaseFailureReason reason) {
  return std::make_shared<SimulatedFailedPurchase>(WeakSelf(), productId, reason);
}

void SimulatedInAppPurchaseProvider::SetSimulatedStoreCountryCode(
    const std::optional<std::string>& countryCode) {
  simulatedStoreCountryCode = countryCode;
  Log::InfoFormat("{0} Set simulated store country code to: {1}", LogStart,
                  countryCode.value_or(""));
}

void SimulatedInAppPurchaseProvider::SetProductToAlwaysFail(const std::string& productId,
                                                            PurchaseFailureReason failureReason) {
  // A product is in at most one of the two collections, so the last setter called wins. Setting a
  // failure again replaces its reason.
  productsToFail[productId] = failureReason;
  productsToSucceed.erase(productId);
  Log::InfoFormat("{0} Set product {1} to always fail with reason: {2}", LogStart, productId,
                  std::string_view(Name(failureReason)));
}

void SimulatedInAppPurchaseProvider::SetProductToAlwaysSucceed(const std::string& productId) {
  productsToSucceed.insert(productId);
  // Needed because `Purchase` looks at the failures first; an entry left behind would still make
  // the product fail.
  productsToFail.erase(productId);
  Log::InfoFormat("{0} Set product {1} to always succeed", LogStart, productId);
}

void SimulatedInAppPurchaseProvider::SetNetworkErrorSimulation(bool enabled) {
  // The settings for single products are kept, so they apply again once the switch is turned off.
  networkErrorSimulation = enabled;
  Log::InfoFormat("{0} Network error simulation {1}", LogStart,
                  std::string_view(enabled ? "enabled" : "disabled"));
}

// Resets only the settings that steer later requests; purchases already reported are not touched.
void SimulatedInAppPurchaseProvider::ResetSimulationSettings() {
  simulatedStoreCountryCode = "US";
  productsToFail.clear();
  productsToSucceed.clear();
  networkErrorSimulation = false;
  Log::InfoFormat("{0} Reset all simulation settings to defaults", LogStart);
}

}  // namespace Tarvello::InAppPurchases::Simulation
