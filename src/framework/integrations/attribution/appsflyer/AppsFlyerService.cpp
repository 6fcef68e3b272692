/*
 * Connects the framework's attribution interface to the AppsFlyer SDK. Initialization configures
 * the SDK, and a separate start step waits for the consent answers and, if configured, for a
 * custom user id. SDK callbacks go through one process-wide listener to the main thread, where the
 * current service parses the text, stores it and raises signals. The started flag and the received
 * data live in process-wide state, so they survive a service being torn down and made again, while
 * statuses and signal connections belong to the single service.
 */
#include "framework/integrations/attribution/appsflyer/AppsFlyerService.h"

#include <charconv>
#include <exception>
#include <optional>

#include "base/reflection/TypeBuilder.h"
#include "framework/engine/ThreadUtility.h"
#include "framework/integrations/NativeBridge.h"
#include "framework/integrations/attribution/appsflyer/AppsFlyerBridge.h"
#include "framework/integrations/firebase/IFirebaseMessagingService.h"
#include "framework/integrations/firebase/IFirebaseService.h"
#include "framework/integrations/metadata/ApplicationMetadata.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/PropertyTree.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/json/Json.h"
#include "framework/kernel/services/ServiceMarkers.h"
#include "framework/platform/Platform.h"

namespace Tarvello::Attribution::AppsFlyer {

namespace {

constexpr const char* ServiceName = "AppsFlyerService";
using Privacy::ConsentStatus;
using Privacy::ConsentType;

/// What the SDK delivered once per process: whether it was started, the last data it sent.
struct ProcessState {
  bool started = false;
  // Empty until a conversion payload has been parsed, which tells "nothing received" apart from a
  // received object without entries.
  std::optional<AttributionData> conversionData;
  AttributionData deepLinkData;
};
// Has no lock. The SDK's callbacks change it only after `Deliver` has moved them to the main
// thread, and new code should keep to that.
ProcessState& Process() {
  static ProcessState state;
  return state;
}

// Null when no bridge is installed, so each caller tests the result before using it.
IAppsFlyer* Sdk() { return Native::NativeBridge<IAppsFlyer>::Get(); }

/// A JSON object's top-level values as text; throws on text that is no JSON object.
AttributionData ParseObject(const std::string& text) {
  std::shared_ptr<PropertyTree> tree = Json::GetPropertyTreeFromJson(text);
  if (!tree) throw std::runtime_error("the conversion data is not a JSON object");
  AttributionData data;
  // Plain values are copied as text and nested objects are written back as JSON text, so the map
  // stays flat. For example, {"status":"FOUND","deepLink":{"a":"1"}} gives `status` = FOUND and
  // `deepLink` = the JSON text of the inner object, which `OnDeepLink` parses again.
  tree->Properties().ForEach(
      [&](const std::string& key, const auto& leaf) { data[key] = leaf->Value(); });
  tree->PropertyTrees().ForEach([&](const std::string& key, const auto& subtree) {
    data[key] = Json::GetJsonFromPropertyTree(*subtree);
  });
  return data;
}

// Uses `std::to_chars` because it ignores the locale, so the decimal separator is always a point:
// 4.99 gives "4.99" and 5.0 gives "5". If the conversion fails, the text is "0".
std::string RevenueText(double revenue) {
  char buffer[64];
  auto [end, failed] = std::to_chars(buffer, buffer + sizeof buffer, revenue);
  return failed == std::errc() ? std::string(buffer, end) : std::string("0");
}

}  // namespace

/// The SDK's callback receiver, made once per process. The SDK may call it on any thread: each
/// callback is handed to the main thread, to the service that runs by then.
class AppsFlyerListener : public IAppsFlyerCallbacks {
 public:
  static std::shared_ptr<AppsFlyerListener>& Instance() {
    static std::shared_ptr<AppsFlyerListener> listener = std::make_shared<AppsFlyerListener>();
    return listener;
  }
  void onConversionDataSuccess(const std::string& text) override {
    Deliver([text](AppsFlyerService& service) { service.OnConversionDataSuccess(text); });
  }
  void onConversionDataFail(const std::string& error) override {
    Deliver([error](AppsFlyerService& service) { service.OnConversionDataFail(error); });
  }
  void onAppOpenAttribution(const std::string&) override {}
  void onAppOpenAttributionFailure(const std::string&) override {}
  void onDeepLinking(const std::string& response) override {
    Deliver([response](AppsFlyerService& service) { service.OnDeepLink(response); });
  }
  // The purchase validation callbacks are only logged, on the thread the SDK calls from; they do
  // not reach the service.
  void didReceivePurchaseRevenueValidationInfo(const std::string& info) override {
    Log::InfoFormat("{0} :: {1} :: {2}", "AppsFlyerListener",
                    "didReceivePurchaseRevenueValidationInfo", info);
  }
  void didReceivePurchaseRevenueError(const std::string& error) override {
    Log::InfoFormat("{0} :: {1} :: {2}", "AppsFlyerListener", "didReceivePurchaseRevenueError",
                    error);
  }

 private:
  // The service is looked up when the task runs, not when the SDK calls, so a callback never holds
  // a pointer to a service that has since been replaced. If no initialized service exists at that
  // moment, the callback is dropped. Handlers must capture their text by value, as they run after
  // the SDK's arguments may have ended.
  template <typename F>
  static void Deliver(F handle) {
    ThreadUtility::ExecuteOnMainThread([handle] {
      if (auto* service = Core::GetService<AppsFlyerService>(); service && service->IsInitialized())
        handle(*service);
    });
  }
};

void AppsFlyerConfigNode::Describe(Base::TypeBuilder<AppsFlyerConfigNode> type) {
  type.Named("Tarvello.Attribution.AppsFlyer.AppsFlyerConfigNode")
      .Inherits<ConfigNode>()
      .Field("devKey", &AppsFlyerConfigNode::devKey)
      .Field("startAutomatically", &AppsFlyerConfigNode::startAutomatically)
      .Field("startRequiresCustomUserId", &AppsFlyerConfigNode::startRequiresCustomUserId)
      .Field("usePurchaseConnector", &AppsFlyerConfigNode::usePurchaseConnector)
      .Field("userInviteAttribution", &AppsFlyerConfigNode::userInviteAttribution)
      .Field("oneLinkId", &AppsFlyerConfigNode::oneLinkId)
      .Field("debugMode", &AppsFlyerConfigNode::debugMode)
      .Field("purchaseConnectorSandbox", &AppsFlyerConfigNode::purchaseConnectorSandbox)
      .Field("storeVariant", &AppsFlyerConfigNode::storeVariant);
}

// The one link ID is checked only while user invites are on: "AbCd" passes, while an empty or
// five-character ID makes the section invalid. With invites off its content doesn't matter.
bool AppsFlyerConfigNode::IsValid() const {
  if (userInviteAttribution) {
    if (oneLinkId.empty()) {
      Log::WarningFormat("{0} :: {1} :: one link ID is empty.", "AppsFlyerConfigNode", "IsValid");
      return false;
    }
    if (oneLinkId.size() != 4) {
      Log::WarningFormat(
          "{0} :: {1} :: one link ID didn't contain the correct format, and should have 4 "
          "characters.",
          "AppsFlyerConfigNode", "IsValid");
      return false;
    }
  }
  return ConfigNode::IsValid();
}

// The consent, advertising-id and metadata services are required. The Firebase services only
// affect the order: when present they come up first, so their instance id and push token can be
// looked up at start, and the code below tests for their absence.
void AppsFlyerService::Describe(Base::TypeBuilder<AppsFlyerService> type) {
  type.Named("Tarvello.Attribution.AppsFlyer.AppsFlyerService")
      .Inherits<CoreService>()
      .Implements<IAttributionService>()
      .Marker(RequiredServices{{"Tarvello.Privacy.IConsentService",
                                "Tarvello.AdvertisingId.IAdvertisingIdService",
                                "Tarvello.ApplicationMetadata.IApplicationMetadataService"}})
      .Marker(InitializeAfterServices{
          {"Tarvello.Firebase.IFirebaseService", "Tarvello.Firebase.IFirebaseMessagingService"}})
      .Marker(ServiceInitializationConfiguration{true});
}

AppsFlyerService::AppsFlyerService() = default;
AppsFlyerService::~AppsFlyerService() = default;

// Drops the stored conversion and deep-link data along with the started flag.
void AppsFlyerService::ResetProcessState() { Process() = ProcessState(); }

void AppsFlyerService::OnInitialize() {
  if (Config* config = Core::GetConfig())
    configNode = config->GetConfigNode<AppsFlyerConfigNode>(AppsFlyerConfigNode::ConfigKey);
  // A missing section falls back to the defaults, so the code below can use `configNode` without a
  // null test.
  if (!configNode) configNode = std::make_shared<AppsFlyerConfigNode>();
  // Data kept from an earlier service in this process counts as received, so the status agrees
  // with what `ConversionData` returns.
  if (Process().conversionData) conversionStatus = ConversionStatus::Received;
  if (Process().started) {
    // Started by an earlier initialization of this process: say so to whoever waits for it.
    providerStarted = true;
    // Raised from a queued task rather than here, so that listeners can still connect after
    // initialization. The token stops the task if the service is deinitialized first.
    ThreadUtility::QueueForMainThread([this, token = lifetime.GetToken()] {
      if (token.Alive()) AttributionProviderStarted.Raise();
    });
    return;
  }
  // Runs only while the process has not started the SDK. These settings are all made before
  // `StartAttributionProvider` below can reach `startSDK`.
  if (IAppsFlyer* sdk = Sdk()) {
    std::string appId;
    if (auto* metadata = Core::GetService<ApplicationMetadata::IApplicationMetadataService>())
      appId = metadata->StoreApplicationIdentifier();
    sdk->initSDK(configNode->devKey, appId, AppsFlyerListener::Instance());
    sdk->subscribeForDeepLink();
    sdk->setIsDebug(configNode->debugMode);
    sdk->enableTCFDataCollection(true);
  }
  InitPurchaseConnector();
  // When a custom user id is required, the start is left to `SetCustomUserId`.
  if (configNode->startAutomatically && !configNode->startRequiresCustomUserId)
    StartAttributionProvider();
}

// Ends the consent and token subscriptions and invalidates tokens held by queued tasks, so nothing
// calls into the service after this.
void AppsFlyerService::OnDeinitialize() {
  consentLifetime.Restart();
  lifetime.Restart();
}

void AppsFlyerService::InitPurchaseConnector() {
  if (!configNode->usePurchaseConnector) {
    Log::WarningFormat(
        "{0} :: {1} :: Purchase Connector will not be initialized, because Purchase Connector is "
        "turned off in Config Node.",
        ServiceName, "InitAppsFlyerPurchaseConnector");
    return;
  }
  IAppsFlyer* sdk = Sdk();
  // The connector needs the store's billing library; without it, or without a bridge, purchases
  // are not observed and the rest of the service carries on.
  if (!sdk || !sdk->hasBillingLibrary()) {
    Log::InfoFormat(
        "{0} :: {1} :: BillingClientStateListener Not Exist, tracking In App Purchases will not "
        "be possible.",
        ServiceName, "InitAppsFlyerPurchaseConnector");
    return;
  }
  sdk->initPurchaseConnector(configNode->purchaseConnectorSandbox);
  sdk->startObservingTransactions();
}

// Checks that the player was asked, not that they agreed: a `Denied` advertising-id consent still
// returns true. False means the answer is still open, either because not all kinds were asked for
// or because the advertising-id entry is missing or `Unknown`. `Unavailable` passes too, with a
// warning.
bool AppsFlyerService::HasRequiredConsents() const {
  auto* consent = Core::GetService<Privacy::IConsentService>();
  if (!consent || !consent->DidAskForConsent(ConsentType::All)) return false;
  const auto consents = consent->GetConsents(ConsentType::AdvertisingIdentifier);
  if (consents.empty() || consents.front().Status() == ConsentStatus::Unknown) return false;
  if (consents.front().Status() == ConsentStatus::Unavailable)
    Log::WarningFormat(
        "{0} :: {1} :: Advertising ID Consent Status Unavailable. Check Consent Service "
        "configuration AppsFlyer required Advertising Id consent for proper working.",
        ServiceName, "HasRequiredConsents");
  return true;
}

// The changed kind is ignored, because the start depends on all the consents together. The
// subscription is ended before starting, so later consent changes no longer arrive here.
void AppsFlyerService::OnConsentChanged(ConsentType) {
  if (!HasRequiredConsents()) return;
  consentLifetime.Restart();
  StartAttributionProvider();
}

// Starts the SDK at most once per process. If consents are missing, it subscribes to consent
// changes and returns; `OnConsentChanged` then calls it again.
void AppsFlyerService::StartAttributionProvider() {
  if (Process().started) return;
  if (!HasRequiredConsents()) {
    // Ends any earlier subscription first, so repeated calls while waiting leave one connection
    // rather than several.
    consentLifetime.Restart();
    if (auto* consent = Core::GetService<Privacy::IConsentService>())
      consent->ConsentChanged.Connect(this, &AppsFlyerService::OnConsentChanged, consentLifetime);
    return;
  }
  Log::InfoFormat("{0} :: {1}", ServiceName, "StartAttributionProvider");
  // Set before the SDK calls and the signal, so a call made back into this method from either
  // returns at once.
  Process().started = true;
  IAppsFlyer* sdk = Sdk();
  // The Firebase instance id stands in as customer id only when no custom id was given and none is
  // required. It is set before `startSDK`, as is the invite link below.
  if (!hasCustomUserId && !configNode->startRequiresCustomUserId)
    if (auto* firebase = Core::GetService<Firebase::IFirebaseService>();
        firebase && !firebase->AppInstanceId().empty() && sdk)
      sdk->setCustomerUserId(firebase->AppInstanceId());
  providerStarted = true;
  if (configNode->userInviteAttribution && !configNode->oneLinkId.empty()) {
    Log::InfoFormat("{0} :: {1} :: {2}", ServiceName, "SetUserInviteAttribution",
                    configNode->oneLinkId);
    if (sdk) sdk->setAppInviteOneLinkID(configNode->oneLinkId);
  }
  if (sdk) sdk->startSDK();
  // An already known push token is forwarded at once; otherwise the service waits for
  // `TokenReceived`. The handler fetches the bridge again instead of keeping the pointer from
  // here.
  if (auto* messaging = Core::GetService<Firebase::IFirebaseMessagingService>()) {
    if (auto token = messaging->PushToken(); token && sdk)
      sdk->updateServerUninstallToken(*token);
    else
      messaging->TokenReceived.Connect(
          [](const std::string& received) {
            if (IAppsFlyer* later = Sdk()) later->updateServerUninstallToken(received);
          },
          lifetime);
  }
  AttributionProviderStarted.Raise();
}

void AppsFlyerService::SetCustomUserId(const std::string& customUserId) {
  // Set before the possible start below, so that `StartAttributionProvider` does not replace this
  // id with the Firebase one.
  hasCustomUserId = true;
  if (IAppsFlyer* sdk = Sdk()) sdk->setCustomerUserId(customUserId);
  // `configNode` is null before initialization; the id is then still recorded and forwarded, but
  // nothing is started.
  if (configNode && configNode->startAutomatically && configNode->startRequiresCustomUserId)
    StartAttributionProvider();
}

std::string AppsFlyerService::UniqueDeviceId() const {
  IAppsFlyer* sdk = Sdk();
  return sdk ? sdk->getAppsFlyerId() : std::string();
}

AttributionData AppsFlyerService::ConversionData() const {
  return Process().conversionData.value_or(AttributionData());
}

AttributionData AppsFlyerService::DeepLinkData() const { return Process().deepLinkData; }

void AppsFlyerService::SendEvent(const std::string& eventName, const EventParameters& parameters) {
  if (IAppsFlyer* sdk = Sdk()) sdk->sendEvent(eventName, parameters);
}

void AppsFlyerService::TrackPurchase(double revenue, const std::string& currency,
                                     const std::string& contentId) {
  // With the connector on, purchases on iOS and on Android outside the four listed stores are left
  // to it, and no event is sent here. For example, `google_play` on Android returns, while
  // `amazon` on Android goes on to send `af_purchase`.
  if (configNode && configNode->usePurchaseConnector) {
    const std::int32_t platform = Platform::Current();
    const StoreVariant store = configNode->storeVariant;
    const bool otherStore = store == StoreVariant::amazon || store == StoreVariant::samsung ||
                            store == StoreVariant::huawei || store == StoreVariant::xiaomi;
    if (platform == Platform::iOS || (platform == Platform::Android && !otherStore)) return;
  }
  SendEvent("af_purchase", {{"af_currency", currency},
                            {"af_revenue", RevenueText(revenue)},
                            {"af_quantity", "1"},
                            {"af_content_id", contentId}});
}

void AppsFlyerService::LogAdRevenue(const std::string& monetizationNetwork,
                                    AdRevenueMediation mediation, double revenue,
                                    const std::string& revenueCurrency,
                                    const EventParameters& revenueParameters) {
  // The two enums number their networks differently (`AppLovinMax` is 1 here and 3 in the SDK), so
  // they are mapped by name and must not be cast. A value outside the enum keeps `Custom`.
  MediationNetwork network = MediationNetwork::Custom;
  switch (mediation) {
    case AdRevenueMediation::Other:
      Log::WarningFormat(
          "{0} :: {1} :: AppsFlyer will not log ad revenue for mediation type other.", ServiceName,
          "LogAdRevenue");
      return;
    case AdRevenueMediation::EngineLevelPlay:
      network = MediationNetwork::IronSource;
      break;
    case AdRevenueMediation::AppLovinMax:
      network = MediationNetwork::ApplovinMax;
      break;
    case AdRevenueMediation::Custom:
      network = MediationNetwork::Custom;
      break;
    case AdRevenueMediation::Direct:
      network = MediationNetwork::DirectMonetization;
      break;
  }
  // The SDK takes the currency before the revenue, the reverse of this method's own order.
  if (IAppsFlyer* sdk = Sdk())
    sdk->logAdRevenue(monetizationNetwork, network, revenueCurrency, revenue, revenueParameters);
}

void AppsFlyerService::SetAdditionalData(const EventParameters& additionalData) {
  // An empty map never reaches the SDK, so this call cannot be used to clear data set earlier.
  if (additionalData.empty()) {
    Log::WarningFormat("{0} :: {1} :: Additional data is empty.", ServiceName, "SetAdditionalData");
    return;
  }
  if (IAppsFlyer* sdk = Sdk()) sdk->setAdditionalData(additionalData);
}

void AppsFlyerService::OnConversionDataSuccess(const std::string& text) {
  Log::InfoFormat("{0} :: {1} :: conversionData={2}", ServiceName, "OnConversionDataSuccess", text);
  try {
    // The assignment happens only after parsing succeeds, so unreadable text leaves the earlier
    // data in place.
    Process().conversionData = ParseObject(text);
  } catch (const std::exception& error) {
    Log::WarningFormat("{0} :: {1} :: Exception while parsing conversion data={2}", ServiceName,
                       "OnConversionDataSuccess", error.what());
    // Unreadable text counts as a failure only if nothing was received before. Otherwise control
    // falls through, the status is `Received` and the earlier data is raised again.
    if (!Process().conversionData) {
      conversionStatus = ConversionStatus::Failed;
      ConversionDataFailed.Raise(error.what());
      return;
    }
  }
  conversionStatus = ConversionStatus::Received;
  ConversionDataReceived.Raise(*Process().conversionData);
}

// Changes only the status; conversion data stored earlier stays available from `ConversionData`.
void AppsFlyerService::OnConversionDataFail(const std::string& error) {
  Log::InfoFormat("{0} :: {1} :: error={2}", ServiceName, "OnConversionDataFail", error);
  conversionStatus = ConversionStatus::Failed;
  ConversionDataFailed.Raise(error);
}

void AppsFlyerService::OnDeepLink(const std::string& response) {
  AttributionData record;
  try {
    record = ParseObject(response);
  } catch (const std::exception&) {
    return;  // a response of another kind is ignored
  }
  // Indexing a missing key gives an empty string, so a response without a status ends in the error
  // branch.
  const std::string status = record["status"];
  if (status == "FOUND") {
    // A found link without a `deepLink` entry still counts as `Found`, with an empty map. The
    // other two branches leave the stored link data as it was.
    Process().deepLinkData =
        record.contains("deepLink") ? ParseObject(record["deepLink"]) : AttributionData();
    deepLinkStatus = DeepLinkStatus::Found;
    DeepLinkDataReceived.Raise(Process().deepLinkData);
  } else if (status == "NOT_FOUND") {
    deepLinkStatus = DeepLinkStatus::NotFound;
    DeepLinkDataFailed.Raise("Deep link not found");
  } else {
    deepLinkStatus = DeepLinkStatus::Error;
    DeepLinkDataFailed.Raise("Deep link Error:  " + record["error"]);
  }
}

}  // namespace Tarvello::Attribution::AppsFlyer
