/*
 * Answers the game's calls to its analytics, remote config, social, attribution, push and crash
 * SDKs locally. Calls are written to a shared CallRecord as a bridge name, a call name and a JSON
 * array of arguments. Events that depend on consent or on a start also pass the current value of a
 * flag, so the call that sets the flag has to come before them. Results go to a listener or
 * callback through the thread pool or the main-thread queue, and where a listener is stored it
 * must be set before the call that asks for an answer.
 */
#include "desktop/SdkStandIns.h"

#include <type_traits>

#include "base/Clock.h"
#include "base/Guid.h"
#include "base/MainThread.h"
#include "engine/net/HttpClient.h"
#include "framework/kernel/Log.h"
#include "framework/web/WebRequest.h"

namespace Desktop {

namespace Android = Tarvello::Firebase::Android;

namespace {

constexpr std::int64_t TicksPerSecond = Base::Clock::TicksPerSecond;

// Turns one bundle value into JSON for the record by visiting the type it holds. Numbers stay
// bare, and a floating-point value gets six decimals: 0.5 becomes 0.500000.
std::string ValueJson(const Android::Bundle::Value& value) {
  return std::visit(
      [](const auto& held) -> std::string {
        using T = std::decay_t<decltype(held)>;
        // The bool branch must stand before the numeric fallback, since std::to_string would write
        // true as 1.
        if constexpr (std::is_same_v<T, std::monostate>)
          return "null";
        else if constexpr (std::is_same_v<T, std::string>)
          return CallRecord::Text(held);
        else if constexpr (std::is_same_v<T, bool>)
          return held ? "true" : "false";
        else
          return std::to_string(held);
      },
      value);
}

// With no web client there is nothing to report offline, so the result is false and a fetch goes
// ahead.
bool Offline() {
  Engine::HttpClient* client = Tarvello::Web::WebClients::Client();
  return client && client->Offline();
}

}  // namespace

std::string SdkIdentifiers::Get(const std::string& key) {
  // Held over both the read and the write: two threads asking for the same new key at once must
  // end up with one identifier, not two.
  std::lock_guard lock(mutex);
  std::string id = file.Get(key);
  // An empty string counts as not made yet, so an empty stored value is replaced too.
  if (id.empty()) {
    id = Base::Guid::NewGuid().ToString();
    file.Set(key, id);
  }
  return id;
}

AnalyticsStandIn::AnalyticsStandIn(std::shared_ptr<CallRecord> record,
                                   std::shared_ptr<SdkIdentifiers> ids)
    : record(std::move(record)), ids(std::move(ids)) {}

// Replaces any earlier listener. While it is null, getAppInstanceId is recorded but gets no
// answer.
void AnalyticsStandIn::setEngineProxyListener(
    std::shared_ptr<Android::IAnalyticsEngineProxyListener> given) {
  record->Add({Bridge, "setEngineProxyListener", "[]"});
  listener = std::move(given);
}

void AnalyticsStandIn::getAppInstanceId() {
  record->Add({Bridge, "getAppInstanceId", "[]"});
  if (!listener) return;
  // The identifier is looked up on the calling thread, and the task holds its own copies of
  // listener and id. Replacing the listener or destroying this object does not disturb an answer
  // already queued.
  Base::ThreadPool::Submit(
      [answer = listener, id = ids->Get("appInstanceId")] { answer->AppInstanceIdReceived(id); });
}

// Passes the consent flag as it stands now, which is false until setConsent(true). Later consent
// does not alter the entries already added.
void AnalyticsStandIn::logEvent(const std::string& name) {
  record->Add({Bridge, "logEvent", CallRecord::Array({CallRecord::Text(name)}), collecting});
}

void AnalyticsStandIn::logEvent(const std::string& name, const Android::Bundle& parameters) {
  std::string bundle = "{";
  // Builds the object by hand in entry order, with a comma before each pair but the first: a=1 and
  // b=null give {"a":1,"b":null}. A repeated key is written twice.
  for (std::size_t i = 0; i < parameters.entries.size(); ++i)
    bundle += (i ? "," : "") + CallRecord::Text(parameters.entries[i].first) + ":" +
              ValueJson(parameters.entries[i].second);
  bundle += "}";
  record->Add(
      {Bridge, "logEvent", CallRecord::Array({CallRecord::Text(name), bundle}), collecting});
}

void AnalyticsStandIn::setConsent(bool consent) {
  collecting = consent;
  record->Add({Bridge, "setConsent", consent ? "[true]" : "[false]"});
}

void AnalyticsStandIn::setUserId(const std::string& id) {
  record->Add({Bridge, "setUserId", CallRecord::Array({CallRecord::Text(id)}), collecting});
}

// A missing value is recorded as a bare null, which keeps it apart from an empty string.
void AnalyticsStandIn::setUserProperty(const std::string& name,
                                       const std::optional<std::string>& value) {
  record->Add(
      {Bridge, "setUserProperty",
       CallRecord::Array({CallRecord::Text(name), value ? CallRecord::Text(*value) : "null"}),
       collecting});
}

// Only recorded: no session is timed here.
void AnalyticsStandIn::setSessionTimeoutDuration(std::int64_t seconds) {
  record->Add({Bridge, "setSessionTimeoutDuration", "[" + std::to_string(seconds) + "]"});
}

RemoteConfigStandIn::RemoteConfigStandIn(std::filesystem::path valuesFile,
                                         std::shared_ptr<CallRecord> record)
    : valuesFile(std::move(valuesFile)), record(std::move(record)) {}

void RemoteConfigStandIn::setEngineProxyListener(std::shared_ptr<Android::IJavaNativeProxy> given) {
  record->Add({Bridge, "setEngineProxyListener", "[]"});
  proxy = std::move(given);
}

void RemoteConfigStandIn::initialize(std::int64_t minimumFetchIntervalSeconds) {
  record->Add({Bridge, "initialize", "[" + std::to_string(minimumFetchIntervalSeconds) + "]"});
  // Kept in ticks so that fetch can compare it with the clock directly. It is set before the proxy
  // check, so it applies even when nobody hears the answer. An interval of 0, also the value
  // before this call, throttles nothing as long as the clock does not run backwards.
  minimumFetchIntervalTicks = minimumFetchIntervalSeconds * TicksPerSecond;
  if (!proxy) return;
  Base::ThreadPool::Submit([answer = proxy] { answer->InitializeSucceeded(); });
}

void RemoteConfigStandIn::fetch() {
  record->Add({Bridge, "fetch", "[]"});
  // Without a proxy the values file is not read and no interval begins.
  if (!proxy) return;
  // Tested before the interval, so an offline fetch fails even when the last values are recent. It
  // leaves lastFetchTicks alone, so a failure does not delay the next try.
  if (Offline()) {
    Tarvello::Log::Info("Desktop :: remote config fetch failed: the game is offline");
    Base::ThreadPool::Submit([answer = proxy] { answer->FetchFailed(); });
    return;
  }
  const std::int64_t now = Base::Clock::Current().ElapsedTicks();
  Android::JavaFetchData data;
  // With a 60-second interval, a fetch at 100 s reads the file, one at 130 s gets the last values,
  // and one at 160 s reads again because 60 is not less than 60. A throttled answer does not move
  // lastFetchTicks, so repeated calls cannot extend the wait. The empty optional lets the first
  // fetch through.
  if (lastFetchTicks && now - *lastFetchTicks < minimumFetchIntervalTicks) {
    // Throttled: the values of the last fetch, none of them new.
    data = last;
    // Marks this answer's copy only; its entries stay, and the stored data keeps its own flag.
    data.fetched = false;
  } else {
    // Opened anew for each unthrottled fetch. All its entries are passed on as changed, without
    // comparing them with the previous fetch.
    LocalFile values(valuesFile);
    data.fetched = true;
    for (const auto& [key, value] : values.All()) data.changedEntries.push_back({key, value});
    lastFetchTicks = now;
    last = data;
  }
  // The task takes its own copy of the data, because a later fetch may replace the stored values
  // before the worker runs.
  Base::ThreadPool::Submit([answer = proxy, data] { answer->FetchSucceeded(data); });
}

// The hide callback is ignored, and of the settings only the app id is recorded.
void SocialStandIn::Init(const InitSettings& settings, std::function<void(bool)>,
                         std::function<void()> onInitComplete) {
  record->Add({Bridge, "init", CallRecord::Array({CallRecord::Text(settings.appId)})});
  // Ready on a later frame, as the phone's SDK is.
  Base::MainThread::Post([self = shared_from_this(), onInitComplete] {
    // Set before the callback, so that code run from it already sees IsInitialized return true.
    self->initialized = true;
    if (onInitComplete) onInitComplete();
  });
}

// The common end of login, Api, ShareLink and AppRequest. Their arguments are left out: the entry
// has an empty array and a false flag. The error follows through the main-thread queue, so the
// caller has returned from an ordinary main-thread call before its callback runs.
void SocialStandIn::Refuse(const std::string& call, ResultCallback callback) {
  record->Add({Bridge, call, "[]", false});
  Base::MainThread::Post([callback] {
    Tarvello::Facebook::SdkResult result;
    result.error = Unavailable;
    // A null callback is allowed: the call is still recorded, but nobody is told.
    if (callback) callback(result);
  });
}

void SocialStandIn::LogInWithReadPermissions(const std::vector<std::string>&,
                                             ResultCallback callback) {
  Refuse("logInWithReadPermissions", std::move(callback));
}
void SocialStandIn::LogInWithPublishPermissions(const std::vector<std::string>&,
                                                ResultCallback callback) {
  Refuse("logInWithPublishPermissions", std::move(callback));
}
void SocialStandIn::LogOut() { record->Add({Bridge, "logOut", "[]"}); }
// The parameters are dropped. A missing value is recorded as null, and 1.5 as 1.500000.
void SocialStandIn::LogAppEvent(const std::string& name, std::optional<float> value,
                                const Parameters&) {
  record->Add({Bridge, "logAppEvent",
               CallRecord::Array({CallRecord::Text(name), value ? std::to_string(*value) : "null"}),
               autoLogging});
}
void SocialStandIn::LogPurchase(float value, const std::string& currency, const Parameters&) {
  record->Add({Bridge, "logPurchase",
               CallRecord::Array({std::to_string(value), CallRecord::Text(currency)}),
               autoLogging});
}
void SocialStandIn::Api(const std::string&, const std::string&, const Parameters&,
                        ResultCallback callback) {
  Refuse("api", std::move(callback));
}
void SocialStandIn::ShareLink(const std::string&, ResultCallback callback) {
  Refuse("shareLink", std::move(callback));
}
void SocialStandIn::AppRequest(const std::string&, ResultCallback callback) {
  Refuse("appRequest", std::move(callback));
}
void SocialStandIn::ActivateApp() { record->Add({Bridge, "activateApp", "[]"}); }
// Records how many options were given, not which: two options give [2], an empty list [0].
void SocialStandIn::SetDataProcessingOptions(const std::vector<std::string>& options) {
  record->Add({Bridge, "setDataProcessingOptions", "[" + std::to_string(options.size()) + "]"});
}
// Sets the flag that LogAppEvent and LogPurchase pass with their entries. It starts as false, so
// events logged before this call carry false.
void SocialStandIn::SetAutoLogAppEventsEnabled(bool enabled) {
  autoLogging = enabled;
  record->Add({Bridge, "setAutoLogAppEventsEnabled", enabled ? "[true]" : "[false]"});
}
// Recorded only; it does not change whether app events count as collected.
void SocialStandIn::SetAdvertiserTrackingEnabled(bool enabled) {
  record->Add({Bridge, "setAdvertiserTrackingEnabled", enabled ? "[true]" : "[false]"});
}

// A length above 1 means a pair already follows the opening brace, so a comma is due. No
// parameters give {}.
std::string AttributionStandIn::Json(const Parameters& parameters) {
  std::string json = "{";
  for (const auto& [key, value] : parameters)
    json += (json.size() > 1 ? "," : "") + CallRecord::Text(key) + ":" + CallRecord::Text(value);
  return json + "}";
}

// Has to come before startSDK, which answers through the listener stored here.
void AttributionStandIn::initSDK(
    const std::string&, const std::string& appId,
    std::shared_ptr<Tarvello::Attribution::AppsFlyer::IAppsFlyerCallbacks> given) {
  // The developer key is a secret of the build's: it is not recorded.
  record->Add({Bridge, "initSDK", CallRecord::Array({CallRecord::Text(appId)})});
  listener = std::move(given);
}
void AttributionStandIn::subscribeForDeepLink() {
  record->Add({Bridge, "subscribeForDeepLink", "[]"});
}
void AttributionStandIn::setIsDebug(bool debug) {
  record->Add({Bridge, "setIsDebug", debug ? "[true]" : "[false]"});
}
void AttributionStandIn::enableTCFDataCollection(bool enable) {
  record->Add({Bridge, "enableTCFDataCollection", enable ? "[true]" : "[false]"});
}
void AttributionStandIn::setCustomerUserId(const std::string& id) {
  record->Add({Bridge, "setCustomerUserId", CallRecord::Array({CallRecord::Text(id)})});
}
void AttributionStandIn::setAppInviteOneLinkID(const std::string& oneLinkId) {
  record->Add({Bridge, "setAppInviteOneLinkID", CallRecord::Array({CallRecord::Text(oneLinkId)})});
}
void AttributionStandIn::startSDK() {
  record->Add({Bridge, "startSDK", "[]"});
  // Only the first start with a listener is answered; later ones are just recorded. A start before
  // initSDK leaves the flag false, so a start after it can still answer.
  if (started || !listener) return;
  started = true;
  Base::ThreadPool::Submit([answer = listener] {
    answer->onConversionDataSuccess(R"({"af_status":"Organic","is_first_launch":"true"})");
  });
}
// The token itself is kept out of the record.
void AttributionStandIn::updateServerUninstallToken(const std::string&) {
  record->Add({Bridge, "updateServerUninstallToken", "[]"});
}
// Carries the started flag, so an event sent before an answered startSDK is recorded with false.
void AttributionStandIn::sendEvent(const std::string& name, const Parameters& parameters) {
  record->Add({Bridge, "sendEvent", CallRecord::Array({CallRecord::Text(name), Json(parameters)}),
               started});
}
// The mediation network is recorded as its enum number, so reordering that enum changes what the
// entries mean. Revenue has six decimals: 0.0125 becomes 0.012500.
void AttributionStandIn::logAdRevenue(const std::string& network,
                                      Tarvello::Attribution::AppsFlyer::MediationNetwork mediation,
                                      const std::string& currency, double revenue,
                                      const Parameters& parameters) {
  record->Add(
      {Bridge, "logAdRevenue",
       CallRecord::Array({CallRecord::Text(network), std::to_string(static_cast<int>(mediation)),
                          CallRecord::Text(currency), std::to_string(revenue), Json(parameters)}),
       started});
}
void AttributionStandIn::setAdditionalData(const Parameters& data) {
  record->Add({Bridge, "setAdditionalData", CallRecord::Array({Json(data)})});
}

// Not recorded. A null object leaves later fetchToken calls without an answer.
void PushStandIn::setCallbackObject(
    std::shared_ptr<Tarvello::Firebase::Android::IMessagingCallbacks> given) {
  callbacks = std::move(given);
}

void PushStandIn::fetchToken() {
  record->Add({Bridge, "fetchToken", "[]"});
  if (!callbacks) return;
  // As with the app instance id, the token is read before the task is queued and copied into it.
  Base::ThreadPool::Submit([answer = callbacks, token = ids->Get("pushToken")] {
    answer->OnTokenFetchSucceeded(token);
  });
}

void PushStandIn::clearNotifications() { record->Add({Bridge, "clearNotifications", "[]"}); }
void PushStandIn::manualRegisterNotification() {
  record->Add({Bridge, "manualRegisterNotification", "[]"});
}
std::optional<Tarvello::Firebase::Android::IntentExtras> PushStandIn::getIntentExtras() {
  record->Add({Bridge, "getIntentExtras", "[]"});
  return std::nullopt;
}

// Adds a crash report entry with the collection flag of this moment. The arguments must already be
// a JSON array, since they are passed on as they are.
void CrashAndMessagesStandIn::Crash(const std::string& call, const std::string& arguments) {
  record->Add({CrashBridge, call, arguments, crashCollection});
}
void CrashAndMessagesStandIn::setCustomKey(const std::string& key, const std::string& value) {
  Crash("setCustomKey", CallRecord::Array({CallRecord::Text(key), CallRecord::Text(value)}));
}
void CrashAndMessagesStandIn::setCustomKey(const std::string& key, std::int32_t value) {
  Crash("setCustomKey", CallRecord::Array({CallRecord::Text(key), std::to_string(value)}));
}
// Six decimals here too: 1.5 is recorded as 1.500000.
void CrashAndMessagesStandIn::setCustomKey(const std::string& key, float value) {
  Crash("setCustomKey", CallRecord::Array({CallRecord::Text(key), std::to_string(value)}));
}
void CrashAndMessagesStandIn::setCustomKey(const std::string& key, bool value) {
  Crash("setCustomKey", CallRecord::Array({CallRecord::Text(key), value ? "true" : "false"}));
}
void CrashAndMessagesStandIn::logMessage(const std::string& message) {
  Crash("logMessage", CallRecord::Array({CallRecord::Text(message)}));
}
void CrashAndMessagesStandIn::setUserId(const std::string& identifier) {
  Crash("setUserId", CallRecord::Array({CallRecord::Text(identifier)}));
}
void CrashAndMessagesStandIn::reportException(const std::string& message) {
  Crash("reportException", CallRecord::Array({CallRecord::Text(message)}));
}
// Records directly and not through Crash, so the switch's own entry does not carry the flag it has
// just changed.
void CrashAndMessagesStandIn::setCrashlyticsCollectionEnabled(bool enabled) {
  crashCollection = enabled;
  record->Add({CrashBridge, "setCrashlyticsCollectionEnabled", enabled ? "[true]" : "[false]"});
}
// The callbacks are neither kept nor called, and the call leaves no entry.
void CrashAndMessagesStandIn::setCallbackObject(
    std::shared_ptr<Tarvello::Firebase::Android::IMessagingCallbacks>) {}
void CrashAndMessagesStandIn::initialize() { record->Add({InAppBridge, "initialize", "[]"}); }
// Depends on inAppCollection alone; switching crash collection on or off has no effect here.
void CrashAndMessagesStandIn::triggerEvent(const std::string& name) {
  record->Add(
      {InAppBridge, "triggerEvent", CallRecord::Array({CallRecord::Text(name)}), inAppCollection});
}
// Recorded only: triggerEvent behaves the same while messages are suppressed.
void CrashAndMessagesStandIn::setMessagesSuppressed(bool value) {
  record->Add({InAppBridge, "setMessagesSuppressed", value ? "[true]" : "[false]"});
}
void CrashAndMessagesStandIn::setAutomaticDataCollectionEnabled(bool value) {
  inAppCollection = value;
  record->Add({InAppBridge, "setAutomaticDataCollectionEnabled", value ? "[true]" : "[false]"});
}

}  // namespace Desktop
