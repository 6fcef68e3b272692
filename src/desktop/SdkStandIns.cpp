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

std::string ValueJson(const Android::Bundle::Value& value) {
  return std::visit(
      [](const auto& held) -> std::string {
        using T = std::decay_t<decltype(held)>;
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

bool Offline() {
  Engine::HttpClient* client = Tarvello::Web::WebClients::Client();
  return client && client->Offline();
}

}  // namespace

std::string SdkIdentifiers::Get(const std::string& key) {
  std::lock_guard lock(mutex);
  std::string id = file.Get(key);
  if (id.empty()) {
    id = Base::Guid::NewGuid().ToString();
    file.Set(key, id);
  }
  return id;
}

AnalyticsStandIn::AnalyticsStandIn(std::shared_ptr<CallRecord> record,
                                   std::shared_ptr<SdkIdentifiers> ids)
    : record(std::move(record)), ids(std::move(ids)) {}

void AnalyticsStandIn::setEngineProxyListener(
    std::shared_ptr<Android::IAnalyticsEngineProxyListener> given) {
  record->Add({Bridge, "setEngineProxyListener", "[]"});
  listener = std::move(given);
}

void AnalyticsStandIn::getAppInstanceId() {
  record->Add({Bridge, "getAppInstanceId", "[]"});
  if (!listener) return;
  Base::ThreadPool::Submit(
      [answer = listener, id = ids->Get("appInstanceId")] { answer->AppInstanceIdReceived(id); });
}

void AnalyticsStandIn::logEvent(const std::string& name) {
  record->Add({Bridge, "logEvent", CallRecord::Array({CallRecord::Text(name)}), collecting});
}

void AnalyticsStandIn::logEvent(const std::string& name, const Android::Bundle& parameters) {
  std::string bundle = "{";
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

void AnalyticsStandIn::setUserProperty(const std::string& name,
                                       const std::optional<std::string>& value) {
  record->Add(
      {Bridge, "setUserProperty",
       CallRecord::Array({CallRecord::Text(name), value ? CallRecord::Text(*value) : "null"}),
       collecting});
}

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
  minimumFetchIntervalTicks = minimumFetchIntervalSeconds * TicksPerSecond;
  if (!proxy) return;
  Base::ThreadPool::Submit([answer = proxy] { answer->InitializeSucceeded(); });
}

void RemoteConfigStandIn::fetch() {
  record->Add({Bridge, "fetch", "[]"});
  if (!proxy) return;
  if (Offline()) {
    Tarvello::Log::Info("Desktop :: remote config fetch failed: the game is offline");
    Base::ThreadPool::Submit([answer = proxy] { answer->FetchFailed(); });
    return;
  }
  const std::int64_t now = Base::Clock::Current().ElapsedTicks();
  Android::JavaFetchData data;
  if (lastFetchTicks && now - *lastFetchTicks < minimumFetchIntervalTicks) {
    // Throttled: the values of the last fetch, none of them new.
    data = last;
    data.fetched = false;
  } else {
    LocalFile values(valuesFile);
    data.fetched = true;
    for (const auto& [key, value] : values.All()) data.changedEntries.push_back({key, value});
    lastFetchTicks = now;
    last = data;
  }
  Base::ThreadPool::Submit([answer = proxy, data] { answer->FetchSucceeded(data); });
}

void SocialStandIn::Init(const InitSettings& settings, std::function<void(bool)>,
                         std::function<void()> onInitComplete) {
  record->Add({Bridge, "init", CallRecord::Array({CallRecord::Text(settings.appId)})});
  // Ready on a later frame, as the phone's SDK is.
  Base::MainThread::Post([self = shared_from_this(), onInitComplete] {
    self->initialized = true;
    if (onInitComplete) onInitComplete();
  });
}

void SocialStandIn::Refuse(const std::string& call, ResultCallback callback) {
  record->Add({Bridge, call, "[]", false});
  Base::MainThread::Post([callback] {
    Tarvello::Facebook::SdkResult result;
    result.error = Unavailable;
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
void SocialStandIn::SetDataProcessingOptions(const std::vector<std::string>& options) {
  record->Add({Bridge, "setDataProcessingOptions", "[" + std::to_string(options.size()) + "]"});
}
void SocialStandIn::SetAutoLogAppEventsEnabled(bool enabled) {
  autoLogging = enabled;
  record->Add({Bridge, "setAutoLogAppEventsEnabled", enabled ? "[true]" : "[false]"});
}
void SocialStandIn::SetAdvertiserTrackingEnabled(bool enabled) {
  record->Add({Bridge, "setAdvertiserTrackingEnabled", enabled ? "[true]" : "[false]"});
}

}  // namespace Desktop
