/*
 * Describes the purchase module to the reflection registry in one call to RegisterTypes. Enums and
 * interfaces are described by callbacks written here, while the configuration sections are added
 * without one and carry their own Describe. AddMarker serves the store interfaces, which differ
 * only in type and name. The strings are spelled by hand next to the C++ types, so renaming or
 * moving a type does not change its registered name, and the two have to be kept in step.
 */
#include "framework/purchases/PurchasesTypes.h"

#include "base/reflection/Registry.h"
#include "base/reflection/TypeBuilder.h"
#include "framework/kernel/services/ServiceMarkers.h"
#include "framework/purchases/InAppPurchasesService.h"
#include "framework/purchases/configuration/InAppPurchasesConfig.h"
#include "framework/purchases/dummy/DummyInAppPurchasesProvider.h"
#include "framework/purchases/google/GoogleInAppPurchasesProvider.h"
#include "framework/purchases/google/GoogleProduct.h"
#include "framework/purchases/simulation/SimulatedInAppPurchaseProvider.h"

namespace Tarvello::InAppPurchases {

namespace {

// The callback captures the pointer and not the characters, so `name` has to outlive any later run
// of the callback. The callers below pass string literals, which last for the whole program.
template <typename M>
void AddMarker(Base::Registry& registry, const char* name) {
  registry.Add<M>([name](Base::TypeBuilder<M> type) {
    // The `template` keyword is required because the builder's type depends on M; without it the
    // compiler reads the `<` after Implements as less-than.
    type.Named(name).Interface().template Implements<IInAppPurchasesProvider>();
  });
}

}  // namespace

void RegisterTypes(Base::Registry& registry) {
  // An enum cannot have a static Describe member, so its name and values are listed in the
  // callback. An enumerator added to the type needs its own Value line here as well.
  registry.Add<ProductType>([](Base::TypeBuilder<ProductType> type) {
    type.Named("Tarvello.InAppPurchases.ProductType")
        .Value("None", ProductType::None)
        .Value("Consumable", ProductType::Consumable)
        .Value("NonConsumable", ProductType::NonConsumable)
        .Value("Subscription", ProductType::Subscription);
  });
  registry.Add<PurchaseFailureReason>([](Base::TypeBuilder<PurchaseFailureReason> type) {
    type.Named("Tarvello.InAppPurchases.PurchaseFailureReason")
        .Value("None", PurchaseFailureReason::None)
        .Value("PurchasingUnavailable", PurchaseFailureReason::PurchasingUnavailable)
        .Value("ProductNotConfigured", PurchaseFailureReason::ProductNotConfigured)
        .Value("AlreadyOwned", PurchaseFailureReason::AlreadyOwned)
        .Value("AlreadyFinalized", PurchaseFailureReason::AlreadyFinalized)
        .Value("UserCancelled", PurchaseFailureReason::UserCancelled)
        .Value("ConsumeFailed", PurchaseFailureReason::ConsumeFailed);
  });
  registry.Add<Configuration::SimulatedProductSource>(
      [](Base::TypeBuilder<Configuration::SimulatedProductSource> type) {
        type.Named("Tarvello.InAppPurchases.Configuration.SimulatedProductSource")
            .Value("None", Configuration::SimulatedProductSource::None)
            .Value("Apple", Configuration::SimulatedProductSource::Apple)
            .Value("Google", Configuration::SimulatedProductSource::Google);
      });
  // These four take no callback because each declares a static Describe with its name and fields;
  // a new field is added there and not here.
  registry.Add<Configuration::ProductDefinition>();
  registry.Add<Configuration::SubscriptionGroupDefinition>();
  registry.Add<Configuration::InAppPurchasesServiceConfigNode>();
  registry.Add<Configuration::InAppPurchasesProviderConfigNode>();

  // The common interface that AddMarker names as the parent of each store marker below.
  registry.Add<IInAppPurchasesProvider>([](Base::TypeBuilder<IInAppPurchasesProvider> type) {
    type.Named("Tarvello.InAppPurchases.IInAppPurchasesProvider").Interface();
  });
  // A marker's full name is one of the forms an entry of providerOrder can take, so changing a
  // string here also affects configuration that refers to it.
  AddMarker<IAppleInAppPurchasesProvider>(
      registry, "Tarvello.InAppPurchases.Apple.IAppleInAppPurchasesProvider");
  AddMarker<IGoogleInAppPurchasesProvider>(
      registry, "Tarvello.InAppPurchases.Android.GooglePlayStore.IGoogleInAppPurchasesProvider");
  AddMarker<ISamsungInAppPurchasesProvider>(
      registry,
      "Tarvello.InAppPurchases.Android.SamsungGalaxyStore.ISamsungInAppPurchasesProvider");
  AddMarker<IXiaomiInAppPurchasesProvider>(
      registry, "Tarvello.InAppPurchases.Android.XiaomiMiAppMall.IXiaomiInAppPurchasesProvider");
  AddMarker<IEpicStoreInAppPurchasesProvider>(
      registry, "Tarvello.InAppPurchases.Android.EpicStore.IEpicStoreInAppPurchasesProvider");
  AddMarker<IAmazonInAppPurchasesProvider>(
      registry, "Tarvello.InAppPurchases.Android.AmazonAppstore.IAmazonInAppPurchasesProvider");
  AddMarker<IDummyInAppPurchasesProvider>(
      registry, "Tarvello.InAppPurchases.Dummy.IDummyInAppPurchasesProvider");
  AddMarker<ISimulatedInAppProvider>(registry,
                                     "Tarvello.InAppPurchases.Simulation.ISimulatedInAppProvider");
  registry.Add<InAppPurchasesProvider>();

  registry.Add<IInAppPurchasesService>([](Base::TypeBuilder<IInAppPurchasesService> type) {
    type.Named("Tarvello.InAppPurchases.IInAppPurchasesService")
        .Interface()
        .Implements<ICoreServiceBase>()
        .Marker(ServiceIdentifyingType{});
  });
  registry.Add<InAppPurchasesService>();

  namespace Google = Android::GooglePlayStore;
  registry.Add<Google::Configuration::GoogleSubscriptionOfferDefinition>();
  registry.Add<Google::Configuration::GoogleSubscriptionBasePlanDefinition>();
  registry.Add<Google::Configuration::GoogleSubscriptionBasePlansAndOffersDefinition>();
  registry.Add<Google::Configuration::GooglePlayStoreConfigNode>();
  registry.Add<Google::GoogleInAppPurchasesProvider>();
  // Registration does not depend on the kind of build: the dummy and simulated types are added in
  // the same way as the Google ones, and the choice of provider is made elsewhere.
  registry.Add<Dummy::Configuration::DummyInAppPurchasesProviderConfigNode>();
  registry.Add<Dummy::DummyInAppPurchasesProvider>();
  registry.Add<Simulation::SimulatedInAppPurchaseConfigNode>();
  registry.Add<Simulation::SimulatedInAppPurchaseProvider>();
}

}  // namespace Tarvello::InAppPurchases
