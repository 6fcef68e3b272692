/*
 * Runs the social SDK for the framework: starts it automatically once the advertising-identifier
 * consent is settled, passes consent decisions on to it and forwards events and requests.
 * OnInitialize loads the settings and subscribes to the consent service. InitializeSdk starts the
 * SDK, whose completion callback runs OnInitComplete to apply consents, send the queued events and
 * raise SdkInitialized. While the SDK reports itself uninitialized, app events wait in eventsQueue
 * and other requests are refused with a warning. The start-up callbacks check a lifetime token
 * that OnDeinitialize ends.
 */
#include "framework/integrations/facebook/FacebookService.h"

#include "base/reflection/Enum.h"
#include "base/reflection/TypeBuilder.h"
#include "framework/integrations/NativeBridge.h"
#include "framework/integrations/facebook/FacebookBridge.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/services/ServiceMarkers.h"

namespace Tarvello::Facebook {

namespace {

constexpr const char* ServiceName = "FacebookService";
using Privacy::ConsentStatus;
using Privacy::ConsentType;

IFacebookSdk* Sdk() { return Native::NativeBridge<IFacebookSdk>::Get(); }
Privacy::IConsentService* Consent() { return Core::GetService<Privacy::IConsentService>(); }

const char* StatusName(ConsentStatus status) {
  switch (status) {
    case ConsentStatus::Granted:
      return "Granted";
    case ConsentStatus::Denied:
      return "Denied";
    case ConsentStatus::Unavailable:
      return "Unavailable";
    case ConsentStatus::Unknown:
      break;
  }
  return "Unknown";
}

// A missing service and an empty list both count as Unknown, that is, not answered yet. With
// several entries the first one decides.
ConsentStatus AdvertisingIdStatus() {
  Privacy::IConsentService* consent = Consent();
  if (!consent) return ConsentStatus::Unknown;
  auto consents = consent->GetConsents(ConsentType::AdvertisingIdentifier);
  return consents.empty() ? ConsentStatus::Unknown : consents.front().Status();
}

}  // namespace

void Configuration::FacebookConfigNode::Describe(Base::TypeBuilder<FacebookConfigNode> type) {
  type.Named("Tarvello.Facebook.Configuration.FacebookConfigNode")
      .Inherits<ConfigNode>()
      .Field("appId", &FacebookConfigNode::appId)
      .Field("displayName", &FacebookConfigNode::displayName)
      .Field("clientToken", &FacebookConfigNode::clientToken)
      .Field("initializeAutomatically", &FacebookConfigNode::initializeAutomatically)
      .Field("cookie", &FacebookConfigNode::cookie)
      .Field("status", &FacebookConfigNode::status)
      .Field("xfbml", &FacebookConfigNode::xfbml)
      .Field("enableContentProvider", &FacebookConfigNode::enableContentProvider);
}

void FacebookService::Describe(Base::TypeBuilder<FacebookService> type) {
  type.Named("Tarvello.Facebook.FacebookService")
      .Inherits<CoreService>()
      .Implements<IFacebookService>()
      .Marker(InitializeAfterServices{{"Tarvello.Privacy.IConsentService"}});
}

void FacebookService::OnInitialize() {
  if (Config* config = Core::GetConfig())
    configNode = config->GetConfigNode<Configuration::FacebookConfigNode>(
        Configuration::FacebookConfigNode::ConfigKey);
  // Defaults stand in when there is no config or no such section, so later code can read
  // configNode without a null test; initializeAutomatically is then false and nothing starts by
  // itself.
  if (!configNode) configNode = std::make_shared<Configuration::FacebookConfigNode>();
  // Subscribing before the check below means that a consent answered later still reaches
  // OnConsentChanged, which can start the SDK then.
  if (Privacy::IConsentService* consent = Consent()) {
    consent->AskForConsentFailed.Connect(
        [](const std::string& error) {
          Log::InfoFormat("{0} :: {1} :: {2}", ServiceName, "ConsentFailed", error);
        },
        lifetime);
    consent->ConsentChanged.Connect(this, &FacebookService::OnConsentChanged, lifetime);
  }
  if (!IsSdkInitialized() && configNode->initializeAutomatically && HasAdvertisingIdConsents())
    InitializeSdk();
}

void FacebookService::OnDeinitialize() {
  // Ends the consent subscriptions and the tokens held by pending start-up callbacks. Those
  // callbacks then skip OnInitComplete, so the flag must be cleared here or a later InitializeSdk
  // would return at once.
  lifetime.Restart();
  initStarted = false;
}

bool FacebookService::IsSdkInitialized() const {
  IFacebookSdk* sdk = Sdk();
  return sdk && sdk->IsInitialized();
}

bool FacebookService::IsLoggedIn() const {
  IFacebookSdk* sdk = Sdk();
  return sdk && sdk->IsLoggedIn();
}

// Tells whether the question is settled, not whether it was granted: Denied gives true as well,
// and so does Unavailable after a warning. A player who declined therefore still gets a started
// SDK, with tracking switched off by SetAdvertisingIdConsent.
bool FacebookService::HasAdvertisingIdConsents() const {
  switch (AdvertisingIdStatus()) {
    case ConsentStatus::Unknown:
      return false;
    case ConsentStatus::Unavailable:
      Log::WarningFormat(
          "{0} :: {1} :: Advertising ID Consent Status Unavailable. Check Consent Service "
          "configuration, Facebook required Advertising Id consent for proper working.",
          ServiceName, "HasAdvertisingIdConsents");
      return true;
    case ConsentStatus::Granted:
    case ConsentStatus::Denied:
      return true;
  }
  return false;
}

// Does not look at consent itself: the automatic callers do that first, and a direct call starts
// the SDK without it. OnInitialize must have run, since it fills configNode.
void FacebookService::InitializeSdk() {
  IFacebookSdk* sdk = Sdk();
  // The flag covers the gap between Init and its completion, when IsSdkInitialized can still be
  // false, so a second call in that gap does nothing.
  if (IsSdkInitialized() || initStarted || !sdk) return;
  initStarted = true;
  IFacebookSdk::InitSettings settings;
  settings.appId = configNode->appId;
  settings.clientToken = configNode->clientToken;
  settings.cookie = configNode->cookie;
  settings.logging = Log::CanDisplayLog(FilteredLogger::Severity::Info);
  settings.status = configNode->status;
  settings.xfbml = configNode->xfbml;
  // Both callbacks capture this, so each tests the token before touching the service; one that
  // arrives after deinitialization is dropped.
  auto token = lifetime.GetToken();
  sdk->Init(
      settings,
      [this, token](bool hidden) {
        if (!token.Alive()) return;
        Log::InfoFormat("{0} :: {1} :: isEngineHidden={2}", ServiceName, "OnHideEngine", hidden);
        hidden ? ViewWillShow.Raise() : ViewClosed.Raise();
      },
      [this, token] {
        if (token.Alive()) OnInitComplete();
      });
}

void FacebookService::OnInitComplete() {
  Log::InfoFormat("{0} :: {1}", ServiceName, "OnInitComplete");
  initStarted = false;
  // Both consents are applied before ActivateApp and the queue, so the SDK has the player's
  // decisions when the held events reach it.
  SetLegalConsent();
  SetAdvertisingIdConsent();
  IFacebookSdk* sdk = Sdk();
  if (sdk) sdk->ActivateApp();
  // Held events leave in the order they were logged, and the signal comes after the loop, so its
  // listeners find the queue already sent.
  while (!eventsQueue.empty()) {
    FbEvent event = std::move(eventsQueue.front());
    eventsQueue.pop_front();
    if (sdk) sdk->LogAppEvent(event.eventName, event.eventValue, event.parameters);
  }
  SdkInitialized.Raise();
}

// Any status but Granted, including Unknown for a missing consent service, turns automatic event
// logging off. A later grant comes back here through OnConsentChanged and turns it on.
void FacebookService::SetLegalConsent() {
  Privacy::IConsentService* consent = Consent();
  const ConsentStatus status =
      consent ? consent->GetConsentStatus(UsercentricsServiceId) : ConsentStatus::Unknown;
  Log::InfoFormat("{0} :: {1} :: {2}", ServiceName, "SetLegalConsent", StatusName(status));
  IFacebookSdk* sdk = Sdk();
  if (!sdk) return;
  if (status == ConsentStatus::Granted) sdk->SetDataProcessingOptions({});
  sdk->SetAutoLogAppEventsEnabled(status == ConsentStatus::Granted);
}

// Unknown and Unavailable send nothing and leave the SDK's tracking setting as it was; only a
// clear yes or no is passed on.
void FacebookService::SetAdvertisingIdConsent() {
  const ConsentStatus status = AdvertisingIdStatus();
  Log::InfoFormat("{0} :: {1} :: {2}", ServiceName, "SetAdvertisingIdConsent", StatusName(status));
  IFacebookSdk* sdk = Sdk();
  if (!sdk) return;
  if (status == ConsentStatus::Granted) sdk->SetAdvertiserTrackingEnabled(true);
  if (status == ConsentStatus::Denied) sdk->SetAdvertiserTrackingEnabled(false);
}

void FacebookService::OnConsentChanged(ConsentType type) {
  if (IsSdkInitialized()) {
    // Later decisions are followed too, the advertising identifier's as well as the legal one.
    if (type == ConsentType::Legal || type == ConsentType::All) SetLegalConsent();
    if (type == ConsentType::AdvertisingIdentifier || type == ConsentType::All)
      SetAdvertisingIdConsent();
    return;
  }
  // Before the SDK is up, a change can only trigger the automatic start. The decisions need not be
  // passed on here, because OnInitComplete reads them afresh.
  if (type == ConsentType::AdvertisingIdentifier && configNode->initializeAutomatically &&
      HasAdvertisingIdConsents())
    InitializeSdk();
}

// Gate for calls that need a running SDK; operation only names the caller in the warning. A true
// result means that Sdk() was not null, which is why callers then use it directly.
bool FacebookService::Ready(const char* operation) const {
  if (IsSdkInitialized()) return true;
  Log::WarningFormat("{0} :: {1} :: {2}", ServiceName, operation, FacebookNotInitializedMessage);
  return false;
}

void FacebookService::Queue(FbEvent event) { eventsQueue.push_back(std::move(event)); }

void FacebookService::LogEvent(const std::string& name) { LogEvent(name, std::nullopt, {}); }

// A name-only event arrives here with no value and empty parameters. Ready's warning does not mean
// the event is lost: it is queued whole and sent by OnInitComplete.
void FacebookService::LogEvent(const std::string& name, std::optional<float> value,
                               const Parameters& parameters) {
  if (!Ready("LogEvent")) {
    Queue({name, parameters, value});
    return;
  }
  Sdk()->LogAppEvent(name, value, parameters);
}

// Level 12 travels as the text 12 under fb_level, with no value to sum. The queued and the direct
// form must stay alike.
void FacebookService::LogLevelEvent(int level) {
  if (!Ready("LogLevelEvent")) {
    Queue({"fb_mobile_level_achieved", {{"fb_level", std::to_string(level)}}, std::nullopt});
    return;
  }
  Sdk()->LogAppEvent("fb_mobile_level_achieved", std::nullopt,
                     {{"fb_level", std::to_string(level)}});
}

void FacebookService::LogCompletedTutorial(const std::string& contentId, bool success) {
  // Built once for both branches, so a queued event equals a direct one; success becomes the text
  // 1 or 0.
  Parameters parameters{{"fb_content_id", contentId}, {"fb_success", success ? "1" : "0"}};
  if (!Ready("LogCompletedTutorial")) {
    Queue({"fb_mobile_tutorial_completion", parameters, std::nullopt});
    return;
  }
  Sdk()->LogAppEvent("fb_mobile_tutorial_completion", std::nullopt, parameters);
}

void FacebookService::LogSpentCreditsEvent(const std::string& contentId,
                                           const std::string& contentType, float totalValue) {
  Parameters parameters{{"fb_content_id", contentId}, {"fb_content_type", contentType}};
  if (!Ready("LogSpentCreditsEvent")) {
    Queue({"fb_mobile_spent_credits", parameters, totalValue});
    return;
  }
  Sdk()->LogAppEvent("fb_mobile_spent_credits", totalValue, parameters);
}

void FacebookService::LogPurchase(float value, const std::string& currency,
                                  const Parameters& parameters) {
  // Purchases are not queued: one reported before the SDK is up gets a warning and goes no
  // further.
  if (!Ready("LogPurchase")) return;
  Sdk()->LogPurchase(value, currency, parameters);
}

void FacebookService::FacebookLogin(const std::vector<std::string>& permissions,
                                    bool readPermission,
                                    std::function<void(const LoginResult&)> callback) {
  // A refused login never calls the callback, so callers must not wait for an answer; the same
  // holds for Graph requests, sharing and invites.
  if (!Ready("FacebookLogin")) return;
  // Holds its own copy of callback and not this, so a late answer needs nothing from the service.
  // An empty callback is allowed.
  auto done = [callback](const SdkResult& result) {
    if (callback) callback(LoginResult(result));
  };
  if (readPermission)
    Sdk()->LogInWithReadPermissions(permissions, done);
  else
    Sdk()->LogInWithPublishPermissions(permissions, done);
}

void FacebookService::FacebookLogout() {
  if (Ready("FacebookLogout")) Sdk()->LogOut();
}

void FacebookService::GraphApiCall(const std::string& query, const std::string& httpMethod,
                                   const Parameters& formData,
                                   std::function<void(const GraphApiResult&)> callback) {
  if (!Ready("GraphApiCall")) return;
  Sdk()->Api(query, httpMethod, formData, [callback](const SdkResult& result) {
    if (callback) callback(GraphApiResult(result));
  });
}

void FacebookService::ShareLink(const std::string& link,
                                std::function<void(const ShareResult&)> callback) {
  if (!Ready("ShareLink")) return;
  Sdk()->ShareLink(link, [callback](const SdkResult& result) {
    if (callback) callback(ShareResult(result));
  });
}

void FacebookService::Invite(const std::string& message,
                             std::function<void(const InviteResult&)> callback) {
  if (!Ready("Invite")) return;
  Sdk()->AppRequest(message, [callback](const SdkResult& result) {
    if (callback) callback(InviteResult(result));
  });
}

}  // namespace Tarvello::Facebook
