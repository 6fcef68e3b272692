/*
 * Checks how the attribution service drives its SDK and hands the SDK's answers on. A recording
 * SDK is installed behind the native bridge; the service initialises it and leaves its callback
 * listener there, and the tests use that listener to answer from another thread. Such answers are
 * only seen after Pump. Part of the service's state belongs to the process and not to one core
 * run, so the fixture resets it before and after each test, while one test restarts the core to
 * see it kept.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "framework/integrations/RemoteFixture.h"
#include "framework/integrations/advertisingid/AdvertisingIdService.h"
#include "framework/integrations/advertisingid/android/AndroidAdvertisingIdService.h"
#include "framework/integrations/attribution/appsflyer/AppsFlyerBridge.h"
#include "framework/integrations/attribution/appsflyer/AppsFlyerService.h"
#include "framework/integrations/metadata/ApplicationMetadata.h"

namespace Tarvello::Testing {
namespace {

using namespace Attribution;
using namespace Attribution::AppsFlyer;
using Privacy::ConsentStatus;

/// The attribution SDK, recording its calls; the test makes its callbacks from another thread.
struct RecordingSdk : IAppsFlyer {
  // One text per recorded call, with the arguments a test cares about appended. Lists compared
  // whole therefore depend on the order of calls.
  std::vector<std::string> calls;
  // Empty until initSDK has run, so a test has to start the service before it can use From.
  std::shared_ptr<IAppsFlyerCallbacks> listener;
  void initSDK(const std::string& key, const std::string&,
               std::shared_ptr<IAppsFlyerCallbacks> given) override {
    calls.push_back("initSDK " + key);
    listener = std::move(given);
  }
  void subscribeForDeepLink() override { calls.push_back("subscribeForDeepLink"); }
  void setIsDebug(bool) override { calls.push_back("setIsDebug"); }
  void enableTCFDataCollection(bool) override { calls.push_back("enableTCFDataCollection"); }
  void setCustomerUserId(const std::string& id) override {
    calls.push_back("setCustomerUserId " + id);
  }
  // Left without a record, like the other empty overrides, so these calls do not show up in the
  // call lists the tests compare.
  void setAppInviteOneLinkID(const std::string&) override {}
  void startSDK() override { calls.push_back("startSDK"); }
  void updateServerUninstallToken(const std::string&) override {}
  void sendEvent(const std::string& name, const Parameters& parameters) override {
    std::string call = "sendEvent " + name;
    // Parameters are appended in the order their container yields them; an expected text has to
    // list them in that same order.
    for (const auto& [key, value] : parameters) call += " " + key + "=" + value;
    calls.push_back(call);
  }
  void logAdRevenue(const std::string&, MediationNetwork mediation, const std::string&, double,
                    const Parameters&) override {
    // Only the mediation number is kept, since the mapping to the SDK's own numbering is what gets
    // tested.
    calls.push_back("logAdRevenue " + std::to_string(static_cast<int>(mediation)));
  }
  void setAdditionalData(const Parameters&) override {}
  std::string getAppsFlyerId() override { return "af-id"; }
  bool hasBillingLibrary() override { return false; }
  void initPurchaseConnector(bool) override {}
  void startObservingTransactions() override {}
  void From(std::function<void(IAppsFlyerCallbacks&)> call) {
    // Runs the call on a fresh thread and joins it. The caller then knows the callback has
    // returned, and calls and listener are not touched by two threads at once.
    std::thread([this, call] { call(*listener); }).join();
  }
};

class AttributionServiceTest : public RemoteTest {
 protected:
  AttributionServiceTest() {
    // Comes first so that a start recorded by an earlier test in the same process cannot make this
    // one look already started.
    AppsFlyerService::ResetProcessState();
    // sdk already exists here although it is declared last, because members are initialised before
    // the constructor body runs. It must be installed before a test calls Start, which makes the
    // service look for it.
    Native::NativeBridge<IAppsFlyer>::Install(sdk);
    registry.Add<IAttributionService>([](Base::TypeBuilder<IAttributionService> type) {
      type.Named("Tarvello.Attribution.IAttributionService")
          .Interface()
          .Implements<ICoreService>()
          .Marker(ServiceIdentifyingType{});
    });
    // The value names are what the JSON configuration is matched against: "storeVariant":"amazon"
    // needs the second entry.
    registry.Add<StoreVariant>([](Base::TypeBuilder<StoreVariant> type) {
      type.Named("Tarvello.Attribution.AppsFlyer.StoreVariant")
          .Value("invalid", StoreVariant::invalid)
          .Value("amazon", StoreVariant::amazon);
    });
    registry.Add<AppsFlyerConfigNode>();
    registry.Add<AppsFlyerService>();
    registry.Add<ConsentStatus>([](Base::TypeBuilder<ConsentStatus> type) {
      type.Named("Tarvello.Privacy.ConsentStatus")
          .Value("Unknown", ConsentStatus::Unknown)
          .Value("Granted", ConsentStatus::Granted)
          .Value("Denied", ConsentStatus::Denied)
          .Value("Unavailable", ConsentStatus::Unavailable);
    });
    using namespace AdvertisingId;
    registry.Add<IAdvertisingIdService>([](Base::TypeBuilder<IAdvertisingIdService> type) {
      type.Named("Tarvello.AdvertisingId.IAdvertisingIdService")
          .Interface()
          .Implements<ICoreService>()
          .Marker(ServiceIdentifyingType{});
    });
    registry.Add<AdvertisingIdConfigNode>();
    registry.Add<AdvertisingIdService>();
    registry.Add<Android::AndroidAdvertisingIdService>();
    using namespace ApplicationMetadata;
    registry.Add<ApplicationMetadataConfigNode>();
    registry.Add<IApplicationMetadataService>(
        [](Base::TypeBuilder<IApplicationMetadataService> type) {
          type.Named("Tarvello.ApplicationMetadata.IApplicationMetadataService")
              .Interface()
              .Implements<ICoreService>()
              .Marker(ServiceIdentifyingType{});
        });
    registry.Add<ApplicationMetadataService>();
  }
  ~AttributionServiceTest() override {
    // The core goes down while the SDK is still installed, and Pump runs what the shutdown left
    // queued. Only then is the bridge emptied and the process state reset; the other way round,
    // the service would shut down without its SDK.
    Core::Deinitialize();
    Pump();
    Native::NativeBridge<IAppsFlyer>::Install(nullptr);
    AppsFlyerService::ResetProcessState();
  }
  IAttributionService& Service() { return *Core::GetService<IAttributionService>(); }
  int Count(const std::string& call) const {
    // Compares whole texts, so "sendEvent af_purchase" without its parameters would count as 0.
    return static_cast<int>(std::count(sdk->calls.begin(), sdk->calls.end(), call));
  }

  std::shared_ptr<RecordingSdk> sdk = std::make_shared<RecordingSdk>();
};

TEST_F(AttributionServiceTest, StartsOnceBothConsentsWereAskedAndStaysStartedAcrossRestarts) {
  Start(R"({"appsFlyer":{"devKey":"key"}})");
  // Initialisation takes four recorded calls and stops short of startSDK, as the advertising
  // consent has not been answered yet.
  EXPECT_EQ(sdk->calls, (std::vector<std::string>{"initSDK key", "subscribeForDeepLink",
                                                  "setIsDebug", "enableTCFDataCollection"}));
  EXPECT_FALSE(Service().IsAttributionProviderStarted());

  // Unavailable is an answer too: what holds the start back is a question not yet asked, not a
  // missing grant.
  FakeConsent::statuses["advertisingIdentifier"] = ConsentStatus::Unavailable;
  Consent().Change(Privacy::ConsentType::All);
  // An explicit start on top of the consent change must not reach the SDK a second time.
  Service().StartAttributionProvider();
  EXPECT_EQ(Count("startSDK"), 1) << "once, however often it is asked";
  EXPECT_TRUE(Logged("Advertising ID Consent Status Unavailable."));

  Core::Deinitialize();
  Pump();
  // The same SDK object stays installed, so the counts below span both core runs. Each stays at 1
  // because the service remembers in process state that the SDK was initialised and started.
  Start(R"({"appsFlyer":{"devKey":"key"}})");
  int raised = 0;
  Base::Lifetime owner;
  // The handler is connected only after Start has returned. The event is held until the pump, so a
  // late subscriber still hears of a start that happened in the earlier run.
  Service().AttributionProviderStarted.Connect([&] { ++raised; }, owner);
  EXPECT_TRUE(Service().IsAttributionProviderStarted()) << "the SDK still runs in this process";
  Pump();
  EXPECT_EQ(raised, 1) << "whoever waits for the start hears of it";
  EXPECT_EQ(Count("startSDK"), 1);
  EXPECT_EQ(Count("initSDK key"), 1);
}

TEST_F(AttributionServiceTest, ConversionDataAndDeepLinksArriveOnTheMainThread) {
  Start();
  std::vector<AttributionData> received;
  std::vector<std::string> failed;
  Base::Lifetime owner;
  Service().ConversionDataReceived.Connect([&](const AttributionData& d) { received.push_back(d); },
                                           owner);
  Service().ConversionDataFailed.Connect([&](const std::string& e) { failed.push_back(e); }, owner);
  // Both failure events write to the same list, so the single entry expected below also shows that
  // the broken conversion text raised no failure.
  Service().DeepLinkDataFailed.Connect([&](const std::string& e) { failed.push_back(e); }, owner);

  sdk->From(
      [](IAppsFlyerCallbacks& l) { l.onConversionDataSuccess(R"({"af_status":"Organic"})"); });
  EXPECT_TRUE(received.empty()) << "nothing on the SDK's thread";
  // Pumped before the broken text is sent, so that there is earlier data to fall back on.
  Pump();
  sdk->From([](IAppsFlyerCallbacks& l) { l.onConversionDataSuccess("{broken"); });
  sdk->From(
      [](IAppsFlyerCallbacks& l) { l.onDeepLinking(R"({"status":"ERROR","error":"TIMEOUT"})"); });
  Pump();
  // The unparsable text still raises the event, carrying the last good data once more, so a
  // subscriber may see the same data twice.
  ASSERT_EQ(received.size(), 2u) << "a text that fails to parse gives the earlier data";
  EXPECT_EQ(received[1].at("af_status"), "Organic");
  EXPECT_EQ(failed, std::vector<std::string>{"Deep link Error:  TIMEOUT"});
  EXPECT_EQ(Service().DeepLinkDataStatus(), DeepLinkStatus::Error);
}

TEST_F(AttributionServiceTest, RevenueGoesToTheSdkInItsOwnTerms) {
  Start(R"({"appsFlyer":{"storeVariant":"amazon"}})");
  Service().LogAdRevenue("network", AdRevenueMediation::Other, 0.1, "USD", {});
  // Other has no counterpart in the SDK and is dropped with a log line. Checking 13, the number
  // expected for Custom, shows that it is not passed off as Custom.
  EXPECT_EQ(Count("logAdRevenue 13"), 0);
  EXPECT_TRUE(Logged("AppsFlyer will not log ad revenue for mediation type other."));
  Service().LogAdRevenue("network", AdRevenueMediation::Custom, 0.1, "USD", {});
  EXPECT_EQ(Count("logAdRevenue 13"), 1);
  Service().TrackPurchase(4.99, "USD", "gems");
  // A purchase becomes a general event: the price is written as text and the quantity is filled in
  // as 1, though the caller gives none.
  EXPECT_EQ(Count("sendEvent af_purchase af_content_id=gems af_currency=USD af_quantity=1 "
                  "af_revenue=4.99"),
            1);
}

}  // namespace
}  // namespace Tarvello::Testing
