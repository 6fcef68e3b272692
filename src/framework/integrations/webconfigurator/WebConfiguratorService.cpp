/*
 * Runs remote configuration downloads and two timed loops for the application. The constructor
 * gathers the configuration node, the analytics objects and the download controller;
 * initialization then spawns a refresh loop and an analytics ping loop, each if its interval is
 * above zero. Plain downloads pass through the controller into the cache and the signal, while
 * applied ones go through a start-up handler built from the configured type name. The loading and
 * loaded flags are statics of that handler class, so they are shared by the whole process.
 */
#include "framework/integrations/webconfigurator/WebConfiguratorService.h"

#include <exception>

#include "base/reflection/Registry.h"
#include "base/reflection/TypeBuilder.h"
#include "framework/integrations/firebase/IFirebaseService.h"
#include "framework/integrations/webconfigurator/WebConfiguratorRemoteConfigHandler.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/config/KernelNodes.h"
#include "framework/kernel/services/ServiceMarkers.h"
#include "framework/kernel/services/TypeRegistry.h"

namespace Tarvello::WebConfigurator {

using Configuration::WebConfiguratorConfigNode;

namespace {
constexpr int MillisecondsPerSecond = 1000;
constexpr const char* DeinitializedReason = "The Web Configurator Service was deinitialized.";
}  // namespace

void WebConfiguratorService::Describe(Base::TypeBuilder<WebConfiguratorService> type) {
  type.Named("Tarvello.WebConfigurator.WebConfiguratorService")
      .Inherits<CoreService>()
      .Marker(InitializeAfterServices{{"Tarvello.Firebase.IFirebaseService",
                                       "Tarvello.Firebase.IFirebaseRemoteConfigService",
                                       "Tarvello.Privacy.IConsentService"}});
}

WebConfiguratorService::WebConfiguratorService() {
  if (Config* config = Core::GetConfig())
    configNode =
        config->GetConfigNode<WebConfiguratorConfigNode>(WebConfiguratorConfigNode::ConfigKey);
  // A missing configuration or section leaves a default node here, so the loops can read
  // configNode without a null check.
  if (!configNode) configNode = std::make_shared<WebConfiguratorConfigNode>();
  analyticsWrapper =
      std::make_unique<AnalyticsWrapper>(Core::GetService<Firebase::IFirebaseService>());
  // The handler is given a bare pointer, so the wrapper has to outlive it. The header declares the
  // wrapper first, and members are destroyed in reverse order.
  analyticsHandler = std::make_unique<AnalyticsHandler>(analyticsWrapper.get());
  configDiffController = std::make_unique<ConfigDiffController>(configNode);
}

WebConfiguratorService::~WebConfiguratorService() = default;

void WebConfiguratorService::OnInitialize() {
  // Ends loops left from an earlier initialization before new ones are bound to this lifetime, so
  // that old and new do not run side by side.
  loops.Restart();
  if (configNode->automaticConfigRefreshIntervalSeconds > 0) Base::Spawn(RefreshLoop(), loops);
  if (configNode->automaticAnalyticsPingDelaySeconds > 0) Base::Spawn(PingLoop(), loops);
}

void WebConfiguratorService::OnDeinitialize() {
  // This stops both loops. A download in the controller is not bound to that lifetime and has to
  // be ended separately.
  loops.Restart();
  configDiffController->Abandon(DeinitializedReason);
}

bool WebConfiguratorService::IsRemoteConfigLoaded() {
  return WebConfiguratorRemoteConfigHandler::IsRemoteConfigLoaded();
}

bool WebConfiguratorService::IsRemoteConfigLoading() {
  return WebConfiguratorRemoteConfigHandler::IsLoadingRemoteConfig();
}

void WebConfiguratorService::DownloadConfigDiff(DownloadCallback downloadCallback) {
  auto token = lifetime.GetToken();
  configDiffController->DownloadConfigDiff(
      [this, token, downloadCallback](bool success, const std::string& content) {
        // The token guards the members only: if the service is gone, the cache and the signal are
        // left alone, but the caller still gets its answer.
        if (success && token.Alive()) {
          configDiffCache.SaveConfigDiffCache(content);
          ConfigDiffDownloaded.Raise(content);
        }
        if (downloadCallback) downloadCallback(success, content);
      });
}

void WebConfiguratorService::DownloadAndApplyConfigDiff(std::function<void(bool)> callback) {
  std::shared_ptr<WebConfiguratorRemoteConfigHandler> handler = CreateRemoteConfigHandler();
  if (!handler) {
    if (callback) callback(false);
    return;
  }
  // The callback holds the handler itself, which keeps it alive until the download has ended; the
  // local pointer is gone as soon as this method returns.
  handler->Initialize([handler, callback] {
    if (callback) callback(WebConfiguratorRemoteConfigHandler::WasLastDownloadApplied());
  });
}

std::shared_ptr<WebConfiguratorRemoteConfigHandler>
WebConfiguratorService::CreateRemoteConfigHandler() const {
  std::shared_ptr<ServicesFacadeConfigNode> facade;
  if (Config* config = Core::GetConfig())
    facade = config->GetConfigNode<ServicesFacadeConfigNode>(ServicesFacadeConfigNode::ConfigKey);
  const std::string name = facade ? facade->remoteConfigHandlerTypeName : std::string();
  const Base::Registry& registry = TypeRegistry::Current();
  std::shared_ptr<IRemoteConfigHandler> made;
  // A name that resolves to no type, or to one that cannot be constructed, leaves `made` null and
  // ends in the error below.
  if (const Base::Type* type = registry.Resolve(name); type && type->CanCreate())
    made = registry.Create<IRemoteConfigHandler>(*type);
  if (!made) {
    Log::Error("Web Configurator Service couldn't create remote config handler of type '" + name +
               "'");
    return nullptr;
  }
  auto handler = std::dynamic_pointer_cast<WebConfiguratorRemoteConfigHandler>(made);
  if (!handler)
    Log::Error(
        "Web Configurator Service: Current remote config handler instance is not "
        "WebConfiguratorRemoteConfigHandler");
  return handler;
}

std::optional<std::string> WebConfiguratorService::GetLastDownloadedConfigDiff() const {
  return configDiffCache.GetCachedConfigDiff();
}

void WebConfiguratorService::SetUpConfigAnalytics() {
  analyticsHandler->SetUpConfigDiffAnalytics();
}

Base::Task<> WebConfiguratorService::RefreshLoop() {
  // One handler serves every pass of the loop. If it cannot be made, the loop ends until the next
  // initialization.
  std::shared_ptr<WebConfiguratorRemoteConfigHandler> handler = CreateRemoteConfigHandler();
  if (!handler) co_return;
  while (configNode->automaticConfigRefreshIntervalSeconds >= 1) {
    // The wait comes first, so the first refresh happens one full interval after initialization:
    // 30 seconds gives a delay of 30000. The interval is read again on each pass, and a value
    // below 1 ends the loop.
    co_await Base::Delay(configNode->automaticConfigRefreshIntervalSeconds * MillisecondsPerSecond);
    try {
      handler->Initialize({});
    } catch (const std::exception& error) {
      Log::Error(error.what());
      co_return;
    }
  }
}

Base::Task<> WebConfiguratorService::PingLoop() {
  while (configNode->automaticAnalyticsPingDelaySeconds >= 1) {
    co_await Base::Delay(configNode->automaticAnalyticsPingDelaySeconds * MillisecondsPerSecond);
    try {
      ++analyticsPingCounter;
      // "second" carries the number of the ping, not elapsed time: the third ping sends "3"
      // whatever the delay. The counter is not reset on initialization, so it runs on for the life
      // of the service.
      Firebase::AnalyticsParameters parameters{{"second", std::to_string(analyticsPingCounter)}};
      analyticsWrapper->TrackEvent("analytics_ping", &parameters);
      Log::InfoFormat("AnalyticsBehaviour TrackEventCounter Counter Event: '{0}'",
                      analyticsPingCounter);
    } catch (const std::exception& error) {
      Log::ErrorFormat("AnalyticsBehaviour TrackEventCounter Counter Event Error: {0}",
                       error.what());
      co_return;
    }
  }
}

}  // namespace Tarvello::WebConfigurator
