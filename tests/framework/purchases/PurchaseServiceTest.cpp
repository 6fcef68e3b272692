/*
 * Runs the purchase service against JSON configurations and checks which providers it builds,
 * which events it raises and in what order, and how purchases end. Start puts the configuration in
 * its global slot, connects recorders to the service's events and only then initializes it.
 * General events go into one list of strings and purchase reports into another. The dummy provider
 * needs frames to be stepped by hand, while the simulated one answers within the call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/engine/ThreadUtility.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/json/Json.h"
#include "framework/purchases/InAppPurchasesService.h"
#include "framework/purchases/dummy/DummyInAppPurchasesProvider.h"
#include "framework/purchases/simulation/SimulatedInAppPurchaseProvider.h"
#include "framework/support/EngineFixture.h"
#include "framework/support/RegisteredTypes.h"

namespace Tarvello::InAppPurchases {
namespace {

/// A purchase service on a configuration given as JSON, with its events written down in order.
class PurchaseService : public Testing::EngineFixture {
 protected:
  // The permission for test providers is static, so it outlives a test; the destructor takes it
  // back.
  PurchaseService() {
    Testing::RegisteredTypes();
    InAppPurchasesService::SetAllowTestProviders(true);
  }
  // The service is shut down and destroyed while its configuration is still in the slot. The slot
  // holds a bare pointer to config, so it is emptied before that member goes. A test that never
  // called Start has no service to stop.
  ~PurchaseService() override {
    if (service) service->Deinitialize();
    service.reset();
    Core::SetSlot("Tarvello.Config", nullptr);
    InAppPurchasesService::SetAllowTestProviders(false);
  }

  // May be called again within a test, but it does not deinitialize the service it replaces, so
  // the caller does that first. Events recorded by the earlier service stay in the list.
  InAppPurchasesService& Start(const std::string& json) {
    auto tree = Json::GetPropertyTreeFromJson(json);
    config = std::make_unique<Config>(Base::Registry::Global(), *tree);
    Core::SetSlot("Tarvello.Config", config.get());
    service = std::make_unique<InAppPurchasesService>();
    auto note = [this](const char* name) {
      // The inner parentheses build a std::string first; name + ":" would try to add two pointers.
      // An event with no provider is recorded with nothing after the colon, as in
      // "ProductsFailed:".
      return [this, name](EventArgs args) { events.push_back(name + (":" + args.ProviderId)); };
    };
    auto plain = [this](const char* name) { return [this, name] { events.push_back(name); }; };
    service->ProductsInitializationStarted.Connect(plain("ProductsStarted"), lifetime);
    service->ProductsInitializationFinished.Connect(plain("ProductsFinished"), lifetime);
    service->ProductsInitializationSucceeded.Connect(note("ProductsSucceeded"), lifetime);
    service->ProductsInitializationFailed.Connect(note("ProductsFailed"), lifetime);
    service->RestorePurchasesSucceeded.Connect(note("RestoreSucceeded"), lifetime);
    service->RestorePurchasesFailed.Connect(note("RestoreFailed"), lifetime);
    service->RestorePurchasesFinished.Connect(plain("RestoreFinished"), lifetime);
    service->PurchaseUpdated.Connect(
        [this](std::shared_ptr<IPurchase> purchase) { reports.push_back(purchase); }, lifetime);
    service->PurchaseFinalizationFailed.Connect(
        [this](ProductPurchaseEventArgs args) {
          events.push_back("FinalizeFailed:" + args.ProviderId);
        },
        lifetime);
    // Comes after the connections, so that events raised during initialization are recorded too.
    service->Initialize();
    return *service;
  }

  // Runs the callbacks that are waiting for the next frame; one call stands for one frame.
  void NextFrame() { ThreadUtility::InvokeAwaitingCallbacks(); }

  std::vector<std::string> ProviderIds() const {
    std::vector<std::string> ids;
    for (const auto& provider : service->Providers()) ids.push_back(provider->Id());
    return ids;
  }

  std::unique_ptr<Config> config;
  std::unique_ptr<InAppPurchasesService> service;
  std::vector<std::string> events;
  std::vector<std::shared_ptr<IPurchase>> reports;
  Base::Lifetime lifetime;
};

TEST_F(PurchaseService, BuildsItsProvidersInTheConfiguredOrderAndKeepsSimulationApart) {
  Start(R"({"iapsService": {}})");
  // An empty section still gives working providers, in a default order that has the real store
  // before the dummy.
  EXPECT_EQ(ProviderIds(), (std::vector<std::string>{"androidGooglePlayStore", "dummy"}));
  EXPECT_TRUE(console.Has("Service not configured, generating default provider order."));
  service->Deinitialize();

  Start(R"({"iapsService": {"useSimulatedProvider": true, "providerOrder": [
      "Tarvello.InAppPurchases.Dummy.IDummyInAppPurchasesProvider"]}})");
  // With simulation on, the configured order is ignored: the dummy it names is not built.
  EXPECT_EQ(ProviderIds(), (std::vector<std::string>{"simulated"}));
  service->Deinitialize();

  // A build that takes money makes neither test provider, whatever a patch asks for.
  InAppPurchasesService::SetAllowTestProviders(false);
  Start(R"({"iapsService": {"useSimulatedProvider": true, "providerOrder": [
      "Tarvello.InAppPurchases.Apple.IAppleInAppPurchasesProvider",
      "Tarvello.InAppPurchases.Dummy.IDummyInAppPurchasesProvider",
      "Tarvello.InAppPurchases.Android.GooglePlayStore.IGoogleInAppPurchasesProvider"]}})");
  // With test providers forbidden, the simulation flag no longer overrides the order, so the list
  // is read again. Of its three entries only the Google one yields a provider here.
  EXPECT_EQ(ProviderIds(), (std::vector<std::string>{"androidGooglePlayStore"}));
}

TEST_F(PurchaseService, WithoutProvidersEveryPassEndsAsAFailureAndPurchasesReportNothing) {
  // A type name that cannot be resolved is passed over, which leaves the service with no
  // providers.
  Start(R"({"iapsService": {"providerOrder": ["No.Such.Type"]}})");
  service->InitializeProducts();
  service->RestorePurchases();
  // The finished events still arrive, so a screen that waits for them does not hang when there is
  // no provider.
  EXPECT_EQ(events,
            (std::vector<std::string>{"ProductsStarted", "ProductsFailed:", "ProductsFinished",
                                      "RestoreFailed:", "RestoreFinished"}));
  service->Purchase("gems");
  EXPECT_TRUE(console.Has("Product not initialized: gems for provider: "));
  EXPECT_TRUE(reports.empty());
}

TEST_F(PurchaseService, TheDummySellsAnyIdFreeOneFrameAtATime) {
  Start(R"({"iapsService": {"providerOrder": [
      "Tarvello.InAppPurchases.Dummy.IDummyInAppPurchasesProvider"]}})");
  // This form names the provider first. No product was configured or initialized beforehand;
  // buying the id is enough for the dummy to create it.
  service->Purchase("dummy", "anything");
  auto product = service->GetProduct("anything");
  ASSERT_NE(product, nullptr);
  EXPECT_EQ(product->Price(), "0");
  EXPECT_EQ(product->CurrencyCode(), "USD");
  NextFrame();  // the purchase reaches the base, which finalizes it
  EXPECT_TRUE(reports.empty());
  NextFrame();  // the finalization is confirmed: now subscribers hear of it
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0]->State(), PurchaseState::Succeeded);
  EXPECT_TRUE(reports[0]->Finalized());
  EXPECT_TRUE(reports[0]->Token().empty());
}

TEST_F(PurchaseService, AnUnknownProductOrTokenIsReportedAsAFailure) {
  Start(R"({"iapsService": {"providerOrder": [
      "Tarvello.InAppPurchases.Dummy.IDummyInAppPurchasesProvider"]}})");
  service->Purchase("dummy-not", "gems");
  EXPECT_TRUE(reports.empty());  // no such provider: nothing to report through
  service->Finalize(std::string("no-such-token"));
  // No purchase is known for the token, so a fixed id takes the provider's place in the event.
  EXPECT_EQ(events.back(), "FinalizeFailed:unknownProvider");
  EXPECT_FALSE(console.Has("no-such-token"));  // tokens are logged masked
}

TEST_F(PurchaseService, TheSimulatedProviderSellsTheGoogleCatalogueAndFailsOnRequest) {
  Start(R"({
    "iapsService": {"useSimulatedProvider": true, "simulatedProductSource": "Google"},
    "iapsAndroidGooglePlayStore": {"products": [{"productId": "gems", "storeProductId": "g"}]}
  })");
  service->InitializeProducts();
  // Nobody called RestorePurchases here: a successful product pass goes on to restore by itself,
  // after its own finished event.
  EXPECT_EQ(events, (std::vector<std::string>{"ProductsStarted", "ProductsSucceeded:simulated",
                                              "ProductsFinished", "RestoreSucceeded:simulated",
                                              "RestoreFinished"}));
  auto product = service->GetProduct("gems");
  ASSERT_NE(product, nullptr);
  EXPECT_EQ(product->Price(), "$0.99");
  service->Purchase("gems");
  // No frame is stepped between the purchase and this check, because the simulated provider
  // reports before Purchase returns.
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0]->State(), PurchaseState::Succeeded);
  EXPECT_EQ(reports[0]->BaseCost(), "0.145");
  EXPECT_TRUE(reports[0]->Sandboxed());

  auto simulated = service->GetProvider<ISimulatedInAppProvider>();
  ASSERT_NE(simulated, nullptr);
  // This failure stays in force and is still set when the network error is switched on, so the
  // third purchase meets both. Its PurchasingUnavailable shows that the network error is the one
  // reported.
  simulated->SetProductToAlwaysFail("gems", PurchaseFailureReason::ProductNotConfigured);
  service->Purchase("gems");
  simulated->SetNetworkErrorSimulation(true);
  service->Purchase("gems");
  ASSERT_EQ(reports.size(), 3u);
  EXPECT_EQ(reports[1]->FailureReason(), PurchaseFailureReason::ProductNotConfigured);
  EXPECT_TRUE(dynamic_cast<Simulation::SimulatedFailedPurchase*>(reports[1].get()));
  EXPECT_EQ(reports[2]->FailureReason(), PurchaseFailureReason::PurchasingUnavailable);
}

}  // namespace
}  // namespace Tarvello::InAppPurchases
