/*
 * Builds the ordered list of store providers from configuration, passes requests on to them and
 * raises their reports as events. Initialization of products and restoration run as passes: the
 * ids of the asked providers are put on a waiting list, and reports arriving through the Invoke
 * methods strike them off until the pass is finished. Succeeded purchases are also kept in
 * PendingGrants, reported again once a provider's products are initialized, and dropped by
 * MarkGranted. Initialize has to run first, since it creates the providers that the other calls
 * work on.
 */
#include "framework/purchases/InAppPurchasesService.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/reflection/Registry.h"
#include "base/reflection/TypeBuilder.h"
#include "framework/engine/Application.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/reflection/ReflectionUtility.h"
#include "framework/kernel/services/ServiceMarkers.h"
#include "framework/kernel/services/TypeRegistry.h"
#include "framework/purchases/Defines.h"
#include "framework/purchases/InAppPurchasesProvider.h"
#include "framework/purchases/PendingGrants.h"
#include "framework/purchases/Product.h"
#include "framework/purchases/Purchase.h"
#include "framework/purchases/PurchaseNames.h"
#include "framework/purchases/configuration/InAppPurchasesConfig.h"

namespace Tarvello::InAppPurchases {

namespace {

constexpr const char* ServiceName = "InAppPurchasesService";

// The signal's parameter types and the passed ones are deduced separately, so an argument that
// merely converts, such as a pointer to a derived class, needs no cast.
template <typename... A, typename... P>
void Raise(Base::Signal<A...>& event, P&&... arguments) {
  event.Raise(std::forward<P>(arguments)...);
}

// Either interface marks a test provider, so the decision rests on what the object implements and
// not on the name it was configured under.
bool IsTestProvider(const InAppPurchasesProvider& provider) {
  return dynamic_cast<const IDummyInAppPurchasesProvider*>(&provider) ||
         dynamic_cast<const ISimulatedInAppProvider*>(&provider);
}

/// The default order: Google Play first, then Apple, then the rest, the dummy marker last.
int DefaultRank(const Base::Type& type, const Base::Registry& registry) {
  // A marker the registry does not know is null and matches nothing, which leaves the type at the
  // middle rank.
  auto is = [&](const Base::Type* marker) { return marker && &type == marker; };
  if (is(registry.Of<IDummyInAppPurchasesProvider>())) return 3;
  if (is(registry.Of<IGoogleInAppPurchasesProvider>())) return 0;
  if (is(registry.Of<IAppleInAppPurchasesProvider>())) return 1;
  return 2;
}

}  // namespace

void InAppPurchasesService::Describe(Base::TypeBuilder<InAppPurchasesService> type) {
  type.Named("Tarvello.InAppPurchases.InAppPurchasesService")
      .Implements<IInAppPurchasesService>()
      .Implements<ICoreService>()
      .Marker(RequiredServices{{"Tarvello.Engine.IEngineBehaviourHostService"}});
}

// An explicit setting, true or false, wins over the build's own flag; the second variable tells an
// explicit false from no setting at all.
bool InAppPurchasesService::AllowTestProviders() {
  return allowTestProvidersSet ? allowTestProviders : Engine::Application::IsDevelopmentBuild;
}

void InAppPurchasesService::SetAllowTestProviders(bool allowed) {
  allowTestProviders = allowed;
  allowTestProvidersSet = true;
}

InAppPurchasesService::InAppPurchasesService() = default;

// Providers are shared and can outlive the service, for instance in the hands of a page that lists
// them. Clearing their pointer turns late reports into no-ops instead of calls on a destroyed
// object.
InAppPurchasesService::~InAppPurchasesService() {
  for (const auto& provider : providers)
    if (provider) provider->SetService(nullptr);
}

void InAppPurchasesService::Initialize() {
  Log::InfoFormat("{0} {1}::Initialize", Defines::Tag, ServiceName);
  Raise(WillInitialize);
  pending = std::make_unique<PendingGrants>();  // read again: the store may have changed
  BuildProviderList();
  std::vector<std::string> names;
  for (const auto& provider : providers) names.push_back(ClassNameOf(typeid(*provider)));
  Log::InfoFormat("{0} {1}::Initialize Initializing available providers: \n{2}", Defines::Tag,
                  ServiceName, fmt::format("{}", fmt::join(names, "\n")));
  // A provider may report from inside its call: walk a copy.
  const auto started = providers;
  for (const auto& provider : started) provider->Initialize();
  // Success here means that the providers have been asked to start. Whether one of them really did
  // is told by its own ProviderInitializationSucceeded or ProviderInitializationFailed.
  initialized = true;
  Raise(InitializationSucceeded);
}

// Resolves type names to registered classes and creates one provider for each name that passes the
// checks. The order of the names matters later: DefaultProvider is the first entry, and GetProduct
// without a provider id searches from the front.
void InAppPurchasesService::BuildProviderList() {
  providers.clear();
  std::shared_ptr<Configuration::InAppPurchasesServiceConfigNode> node;
  if (Config* config = Core::GetConfig())
    node = config->GetConfigNode<Configuration::InAppPurchasesServiceConfigNode>(
        Configuration::InAppPurchasesServiceConfigNode::ConfigKey);
  // A default node stands in for missing configuration, so the settings below can be read without
  // null checks.
  if (!node) node = std::make_shared<Configuration::InAppPurchasesServiceConfigNode>();

  const Base::Registry& registry = TypeRegistry::Current();
  const Base::Type* providerBase = registry.Of<InAppPurchasesProvider>();
  const Base::Type* markerBase = registry.Of<IInAppPurchasesProvider>();
  const Base::Type* simulatedMarker = registry.Of<ISimulatedInAppProvider>();
  // Without these registrations no class can be looked up. The list stays empty, and a later
  // product or restoration pass ends at once as failed.
  if (!providerBase || !markerBase) return;
  const std::vector<const Base::Type*> classes = registry.InheritingTypes(*providerBase);

  // Simulation only where test providers are allowed: a patch cannot turn it on in a build
  // that takes money.
  const bool simulate = node->useSimulatedProvider && AllowTestProviders();
  if (node->useSimulatedProvider && !simulate)
    Log::WarningFormat("{0} {1}::Initialize Simulated providers are not allowed in this build.",
                       Defines::Tag, ServiceName);
  std::vector<std::string> order;
  if (node->providerOrder.empty()) {
    Log::WarningFormat(
        "{0} {1}::Initialize Service not configured, generating default provider order.",
        Defines::Tag, ServiceName);
    // Markers are interfaces, so the query has to ask for them explicitly. The common base
    // interface is left out below because any provider class would match it.
    Base::InheritingTypesQuery query;
    query.includeAbstract = true;
    query.includeInterfaces = true;
    std::vector<const Base::Type*> markers;
    for (const Base::Type* type : registry.InheritingTypes(*markerBase, query))
      if (type->IsInterface() && type != markerBase) markers.push_back(type);
    // Being stable, the sort keeps the registry's order within a rank. Markers found as dummy,
    // Apple, simulated, Google get ranks 3, 1, 2, 0 and end as Google, Apple, simulated, dummy.
    std::stable_sort(markers.begin(), markers.end(), [&](const Base::Type* a, const Base::Type* b) {
      return DefaultRank(*a, registry) < DefaultRank(*b, registry);
    });
    for (const Base::Type* marker : markers) order.push_back(marker->FullName());
  } else {
    const std::string simulatedName = simulatedMarker ? simulatedMarker->FullName() : "";
    // A reference, so the changes below are made in the config node itself. The check for an
    // existing entry keeps a repeated Initialize from adding the simulated name twice.
    auto& configured = node->providerOrder;
    const bool listed =
        std::find(configured.begin(), configured.end(), simulatedName) != configured.end();
    if (simulate && !listed) configured.push_back(simulatedName);
    if (!simulate && listed) std::erase(configured, simulatedName);
    order = configured;
  }

  for (const std::string& name : order) {
    const Base::Type* wanted = ReflectionUtility::GetTypeIncludingFormerNames(name);
    if (!wanted) continue;
    // The name comes from patchable configuration: only a registered provider class is made.
    auto match = std::find_if(classes.begin(), classes.end(), [&](const Base::Type* type) {
      // The wanted type may be a marker interface or a concrete class. The first registered class
      // that fits is taken, so one name yields at most one provider.
      return type->IsAssignableTo(*wanted);
    });
    if (match == classes.end()) continue;
    std::shared_ptr<InAppPurchasesProvider> provider;
    // A constructor that throws costs only its own entry: the pointer stays null, the name is
    // skipped and the loop goes on to the next store.
    try {
      provider = registry.Create<InAppPurchasesProvider>(**match);
    } catch (const std::exception& error) {
      Log::ErrorFormat("{0} {1}::Initialize Provider {2} could not be created: {3}", Defines::Tag,
                       ServiceName, (*match)->FullName(), std::string_view(error.what()));
    }
    if (!provider) continue;
    // Covers the dummy as well, which the simulation setting alone would let through.
    if (IsTestProvider(*provider) && !AllowTestProviders()) {
      Log::WarningFormat("{0} {1}::Initialize Test provider {2} is not allowed in this build.",
                         Defines::Tag, ServiceName, (*match)->FullName());
      continue;
    }
    // Simulated and other providers are not mixed. For the order Google, simulated, the list keeps
    // only the simulated one when simulation is on and only Google when it is off.
    const bool isSimulated = dynamic_cast<ISimulatedInAppProvider*>(provider.get()) != nullptr;
    if (isSimulated != simulate) continue;
    // Set before the provider enters the list and thus before its Initialize, whose reports would
    // otherwise find no service and be lost.
    provider->SetService(this);
    providers.push_back(std::move(provider));
  }
}

// Providers stay in the list afterwards, so their ids still resolve until the next Initialize
// builds a new one.
void InAppPurchasesService::Deinitialize() {
  Log::InfoFormat("{0} {1}::Deinitialize", Defines::Tag, ServiceName);
  Raise(WillDeinitialize);
  const auto stopping = providers;
  for (const auto& provider : stopping) provider->Deinitialize();
  initialized = false;
  Raise(Deinitialized);
}

// Queries.

std::vector<IInAppPurchasesService::ProductPtr> InAppPurchasesService::Products() const {
  std::vector<ProductPtr> all;
  // Each provider returns a fresh vector, so moving out of it leaves its cache untouched. A
  // product id offered by two providers appears twice.
  for (const auto& provider : providers)
    for (auto& product : provider->Products()) all.push_back(std::move(product));
  return all;
}

std::vector<IInAppPurchasesService::PurchasePtr> InAppPurchasesService::Purchases() const {
  std::vector<PurchasePtr> all;
  for (const auto& provider : providers)
    for (auto& purchase : provider->Purchases()) all.push_back(std::move(purchase));
  return all;
}

std::vector<IInAppPurchasesService::ProviderPtr> InAppPurchasesService::Providers() const {
  return {providers.begin(), providers.end()};
}

IInAppPurchasesService::ProviderPtr InAppPurchasesService::DefaultProvider() const {
  return providers.empty() ? nullptr : providers.front();
}

// The raw pointer is borrowed from the list and must not be kept past a rebuild; GetProvider hands
// out shared ownership instead.
InAppPurchasesProvider* InAppPurchasesService::FindProvider(const std::string& providerId) const {
  for (const auto& provider : providers)
    if (provider->Id() == providerId) return provider.get();
  return nullptr;
}

IInAppPurchasesService::ProviderPtr InAppPurchasesService::GetProvider(
    const std::string& providerId) const {
  for (const auto& provider : providers)
    if (provider->Id() == providerId) return provider;
  return nullptr;
}

// An unknown provider id reads as not initialized rather than as an error. TestMode answers it
// with false in the same way, and StoreCountryCode with no value.
bool InAppPurchasesService::ProductsInitialized(const std::string& providerId) const {
  InAppPurchasesProvider* provider = FindProvider(providerId);
  return provider && provider->ProductsInitialized();
}

bool InAppPurchasesService::TestMode(const std::string& providerId) const {
  InAppPurchasesProvider* provider = FindProvider(providerId);
  return provider && provider->TestMode();
}

std::optional<std::string> InAppPurchasesService::StoreCountryCode(
    const std::string& providerId) const {
  InAppPurchasesProvider* provider = FindProvider(providerId);
  return provider ? provider->StoreCountryCode() : std::nullopt;
}

IInAppPurchasesService::ProductPtr InAppPurchasesService::GetProduct(
    const std::string& productId) const {
  // When several providers carry the id, the one earliest in the list wins; the overload with a
  // provider id picks a particular store.
  for (const auto& provider : providers)
    if (auto product = provider->FindProduct(productId)) return product;
  return nullptr;
}

IInAppPurchasesService::ProductPtr InAppPurchasesService::GetProduct(
    const std::string& providerId, const std::string& productId) const {
  for (const auto& provider : providers)
    if (provider->Id() == providerId)
      if (auto product = provider->FindProduct(productId)) return product;
  return nullptr;
}

IInAppPurchasesService::PurchasePtr InAppPurchasesService::GetPurchase(
    const std::string& purchaseToken) const {
  // Searches the caches of all providers and compares the purchase's own token, not the key it is
  // cached under. Null means that no cached purchase has it.
  for (const auto& provider : providers)
    for (const auto& [token, purchase] : provider->PurchaseCache)
      if (purchase && purchase->Token() == purchaseToken) return purchase;
  return nullptr;
}

// Passes.

void InAppPurchasesService::InitializeProducts() {
  Log::InfoFormat("{0} {1}::InitializeProducts", Defines::Tag, ServiceName);
  // A call during a running pass joins it: no second start event is raised, and the caller gets
  // the result of the pass already under way.
  if (!providersAwaitingProductInitialization.empty()) return;
  Raise(ProductsInitializationStarted);
  if (providers.empty()) {
    // Nobody would ever report: the pass ends at once, as a failure.
    Log::ErrorFormat("{0} {1}::InitializeProducts No provider is installed.", Defines::Tag,
                     ServiceName);
    Raise(ProductsInitializationFailed, EventArgs(std::string()));
    Raise(ProductsInitializationFinished);
    return;
  }
  // The whole list is filled before the first provider is asked, because a provider can report
  // inside its call. With Google and Apple entered one at a time, an immediate answer from Google
  // would empty the list and finish the pass before Apple was asked.
  for (const auto& provider : providers)
    providersAwaitingProductInitialization.push_back(provider->Id());
  const auto asked = providers;
  for (const auto& provider : asked) provider->InitializeProducts();
}

void InAppPurchasesService::RestorePurchases(bool shouldConsume) {
  Log::InfoFormat("{0} {1}::RestorePurchases", Defines::Tag, ServiceName);
  // Restoration has a waiting list of its own, so it can overlap with a product pass but not with
  // another restoration.
  if (!providersAwaitingPurchaseRestoration.empty()) return;
  Raise(RestorePurchasesStarted);
  if (providers.empty()) {
    Log::ErrorFormat("{0} {1}::RestorePurchases No provider is installed.", Defines::Tag,
                     ServiceName);
    Raise(RestorePurchasesFailed, EventArgs(std::string()));
    Raise(RestorePurchasesFinished);
    return;
  }
  // Filled completely before anyone is asked, for the same reason as in InitializeProducts.
  for (const auto& provider : providers)
    providersAwaitingPurchaseRestoration.push_back(provider->Id());
  const auto asked = providers;
  for (const auto& provider : asked) provider->RestorePurchases(shouldConsume);
}

// Success and failure both count as an answer. With A and B waiting, a report from A leaves B and
// raises nothing more; the report from B empties the list and ends the pass.
void InAppPurchasesService::CloseProductsEntry(const std::string& providerId) {
  auto& awaiting = providersAwaitingProductInitialization;
  if (auto found = std::find(awaiting.begin(), awaiting.end(), providerId); found != awaiting.end())
    awaiting.erase(found);
  // The list is empty by the time the event is raised, so a handler may start the next pass from
  // inside it without being turned away.
  if (awaiting.empty()) Raise(ProductsInitializationFinished);
}

void InAppPurchasesService::CloseRestoreEntry(const std::string& providerId) {
  auto& awaiting = providersAwaitingPurchaseRestoration;
  // A provider's automatic restoration after its product query may have no entry here. If no pass
  // is waiting, its outcome still raises RestorePurchasesFinished.
  if (auto found = std::find(awaiting.begin(), awaiting.end(), providerId); found != awaiting.end())
    awaiting.erase(found);
  if (awaiting.empty()) Raise(RestorePurchasesFinished);
}

// Purchases.

void InAppPurchasesService::Purchase(const std::string& productId) {
  auto provider = DefaultProvider();
  Purchase(provider ? provider->Id() : std::string(), productId);
}

void InAppPurchasesService::Purchase(const std::string& providerId, const std::string& productId) {
  InAppPurchasesProvider* provider = FindProvider(providerId);
  // Handled before the product lookup, so a dummy purchase needs neither a catalogue entry nor an
  // initialized product.
  if (provider && providerId == IDummyInAppPurchasesProvider::ProviderId) {
    provider->DummyPurchase(productId);
    return;
  }
  ProductPtr product = GetProduct(providerId, productId);
  if (product && product->Initialized()) {
    Purchase(product);
    return;
  }
  Log::ErrorFormat("{0} {1}::Purchase Product not initialized: {2} for provider: {3}", Defines::Tag,
                   ServiceName, productId, providerId);
  // The failure record is made by the provider's own class, so with an unknown provider id the
  // attempt ends with the log line alone.
  if (!provider) return;
  // Raised by hand because the provider's Purchase, which normally does it, is not reached;
  // listeners still get a start before the failed result.
  Raise(WillPurchase, ProductEventArgs(providerId, productId));
  Raise(PurchaseUpdated, PurchasePtr(provider->CreateFailedPurchase(
                             productId, PurchaseFailureReason::ProductNotConfigured)));
}

void InAppPurchasesService::Purchase(ProductPtr product) {
  Log::InfoFormat("{0} {1}::Purchase", Defines::Tag, ServiceName);
  if (!product) return;
  // The product names its own store, so the default provider plays no part here. A null product or
  // one without a provider ends without an event.
  if (auto provider = product->Provider()) provider->Purchase(product);
}

void InAppPurchasesService::Finalize(const std::string& purchaseToken) {
  if (PurchasePtr purchase = GetPurchase(purchaseToken)) {
    Finalize(purchase);
    return;
  }
  Log::InfoFormat("{0} {1}::Finalize", Defines::Tag, ServiceName);
  // No provider can be asked about an unknown token, so the service raises both the start and the
  // failure itself, under the unknown provider identifier and without a product id.
  Raise(WillFinalizePurchase, PurchaseEventArgs(UnknownProviderIdentifier, purchaseToken));
  Log::ErrorFormat("{0} {1}::Finalize No finalizable purchases found with token: {2}", Defines::Tag,
                   ServiceName, MaskedToken(purchaseToken));
  Raise(PurchaseFinalizationFailed,
        ProductPurchaseEventArgs(UnknownProviderIdentifier, std::string(), purchaseToken));
}

void InAppPurchasesService::Finalize(PurchasePtr purchase) {
  Log::InfoFormat("{0} {1}::Finalize", Defines::Tag, ServiceName);
  if (!purchase) return;
  // The outcome is reported by the provider. A null purchase or one whose provider is gone raises
  // no event here.
  if (auto provider = purchase->Provider()) provider->Finalize(purchase);
}

// Created on demand, since a provider may have a paid purchase to record before Initialize has
// made the store of grants.
PendingGrants& InAppPurchasesService::Pending() {
  if (!pending) pending = std::make_unique<PendingGrants>();
  return *pending;
}

// To be called after the goods are granted, not before: a quit between the two then repeats the
// purchase in the next run instead of losing it.
void InAppPurchasesService::MarkGranted(const std::string& purchaseToken) {
  if (pending) pending->Remove(purchaseToken);
}

void InAppPurchasesService::ReportPendingGrants(InAppPurchasesProvider& provider) {
  if (!pending) return;
  // A copy, because a receiver may call MarkGranted from inside PurchaseUpdated and change the
  // records during the walk.
  const std::vector<PendingGrants::Record> records = pending->Records();
  for (const PendingGrants::Record& record : records) {
    // Asked again for each record, as the handler of an earlier one may have removed it since the
    // copy was made.
    if (record.providerId != provider.Id() || !pending->Has(record.token)) continue;
    if (provider.PurchaseCache.TryGet(record.token)) continue;  // reported in this run already
    std::shared_ptr<InAppPurchases::Purchase> purchase =
        provider.CreatePurchase(record.productId, record.saveData);
    // A purchase that cannot be rebuilt, or whose product is unknown, is passed over, and its
    // record stays for a later attempt.
    if (!purchase || !purchase->Product()) continue;
    purchase->restored = true;
    // Taken from the record, not from the saved text: the text is written before finalization,
    // while the record is updated when finalization succeeds.
    purchase->finalized = record.finalized;
    Log::InfoFormat("{0} {1}::ReportPendingGrants ProductId: {2} PurchaseToken: {3}", Defines::Tag,
                    ServiceName, record.productId, MaskedToken(record.token));
    // Cached before the event, so the receiver can find the purchase by its token, and a second
    // product report in this run skips it.
    provider.PurchaseCache.Set(record.token, purchase);
    // Raised directly, past the provider's OnPurchaseUpdated, which would turn an already
    // finalized consumable into an AlreadyFinalized failure and so withhold goods that were paid
    // for.
    Raise(PurchaseUpdated, PurchasePtr(purchase));
  }
}

// Raisers.

void InAppPurchasesService::InvokeProviderInitializationSucceeded(const EventArgs& args) {
  Raise(ProviderInitializationSucceeded, args);
}
void InAppPurchasesService::InvokeProviderInitializationFailed(const EventArgs& args) {
  Raise(ProviderInitializationFailed, args);
}
void InAppPurchasesService::InvokeProviderWillDeinitialize(const EventArgs& args) {
  Raise(ProviderWillDeinitialize, args);
}
void InAppPurchasesService::InvokeProviderDeinitialized(const EventArgs& args) {
  Raise(ProviderDeinitialized, args);
}
void InAppPurchasesService::InvokeWillInitializeProducts(const EventArgs& args) {
  Raise(WillInitializeProducts, args);
}
void InAppPurchasesService::InvokeProductsInitializationSucceeded(const EventArgs& args) {
  Raise(ProductsInitializationSucceeded, args);
  // Closing comes before the pending grants, so when this was the last provider awaited, listeners
  // see the pass finished ahead of the PurchaseUpdated events for old purchases.
  CloseProductsEntry(args.ProviderId);
  // Goods a quit cut short come now that the products are known again.
  if (InAppPurchasesProvider* provider = FindProvider(args.ProviderId))
    ReportPendingGrants(*provider);
}
// A failed provider is struck off too, or the pass would never end. Its pending grants are not
// reported now and wait for a later success.
void InAppPurchasesService::InvokeProductsInitializationFailed(const EventArgs& args) {
  Raise(ProductsInitializationFailed, args);
  CloseProductsEntry(args.ProviderId);
}
// Comes from each provider as it begins, whereas RestorePurchasesStarted is raised once for the
// whole pass.
void InAppPurchasesService::InvokeWillRestorePurchases(const EventArgs& args) {
  Raise(WillRestorePurchases, args);
}
void InAppPurchasesService::InvokeRestorePurchasesSucceeded(const EventArgs& args) {
  Raise(RestorePurchasesSucceeded, args);
  CloseRestoreEntry(args.ProviderId);
}
void InAppPurchasesService::InvokeRestorePurchasesFailed(const EventArgs& args) {
  Raise(RestorePurchasesFailed, args);
  CloseRestoreEntry(args.ProviderId);
}
void InAppPurchasesService::InvokeWillPurchase(const ProductEventArgs& args) {
  Raise(WillPurchase, args);
}
void InAppPurchasesService::InvokePurchaseUpdated(PurchasePtr purchase) {
  Raise(PurchaseUpdated, std::move(purchase));
}
void InAppPurchasesService::InvokeSubscriptionRenewed(PurchasePtr purchase) {
  Raise(SubscriptionRenewed, std::move(purchase));
}
void InAppPurchasesService::InvokeWillFinalizePurchase(const PurchaseEventArgs& args) {
  Raise(WillFinalizePurchase, args);
}
void InAppPurchasesService::InvokePurchaseFinalizationSucceeded(PurchasePtr purchase) {
  // Done before the pointer is moved away and before listeners run. If the game quits before the
  // grant, the next run rebuilds the purchase as finalized and does not have to consume it again.
  if (pending && purchase) pending->MarkFinalized(purchase->Token());
  Raise(PurchaseFinalizationSucceeded, std::move(purchase));
}
void InAppPurchasesService::InvokePurchaseFinalizationFailed(const ProductPurchaseEventArgs& args) {
  Raise(PurchaseFinalizationFailed, args);
}
void InAppPurchasesService::InvokePurchaseFinalizationSkipped(PurchasePtr purchase) {
  Raise(PurchaseFinalizationSkipped, std::move(purchase));
}

}  // namespace Tarvello::InAppPurchases
