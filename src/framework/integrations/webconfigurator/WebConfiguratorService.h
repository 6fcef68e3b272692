#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/Lifetime.h"
#include "base/Signal.h"
#include "base/Task.h"
#include "base/reflection/Reflection.h"
#include "framework/integrations/webconfigurator/ConfigDiffCache.h"
#include "framework/integrations/webconfigurator/ConfigDiffController.h"
#include "framework/integrations/webconfigurator/WebConfiguratorAnalytics.h"
#include "framework/kernel/CoreService.h"

namespace Tarvello::WebConfigurator {

class WebConfiguratorRemoteConfigHandler;

/// The remote configuration client: downloads diffs for the running application (also on an
/// interval) and pings analytics on an interval. Both loops live as long as the service's
/// initialization, and a download that is still under way when it ends is ended as a failure.
class WebConfiguratorService : public CoreService {
 public:
  static void Describe(Base::TypeBuilder<WebConfiguratorService> type);

  WebConfiguratorService();
  ~WebConfiguratorService() override;

  /// Raised after every successful download, once the cache file was written.
  Base::Signal<const std::string&> ConfigDiffDownloaded;

  /// One download through the controller; applies nothing.
  void DownloadConfigDiff(DownloadCallback downloadCallback);
  /// Downloads and applies a diff through the configured handler; `callback` gets whether this
  /// download was applied. When no web-configurator handler can be made nothing is downloaded
  /// and `callback` gets false at once, so that a caller never waits for an answer that cannot
  /// come.
  void DownloadAndApplyConfigDiff(std::function<void(bool)> callback);
  /// The configured start-up handler when it is the web configurator's, else none (logged).
  std::shared_ptr<WebConfiguratorRemoteConfigHandler> CreateRemoteConfigHandler() const;
  std::optional<std::string> GetLastDownloadedConfigDiff() const;
  void SetUpConfigAnalytics();

  bool TesterMode() const { return TesterModeController::IsTesterModeEnabled(); }
  void SetTesterMode(bool value) { TesterModeController::SetTesterModeEnabled(value); }
  static bool IsRemoteConfigLoaded();
  static bool IsRemoteConfigLoading();
  bool IsDownloadingConfigDiff() const { return configDiffController->IsDownloading(); }
  int AnalyticsPingCounter() const { return analyticsPingCounter; }

 protected:
  void OnInitialize() override;
  void OnDeinitialize() override;
  std::string ServiceTypeName() const override {
    return "Tarvello.WebConfigurator.WebConfiguratorService";
  }

 private:
  Base::Task<> RefreshLoop();
  Base::Task<> PingLoop();

  int analyticsPingCounter = 0;
  std::shared_ptr<Configuration::WebConfiguratorConfigNode> configNode;
  std::unique_ptr<AnalyticsWrapper> analyticsWrapper;
  std::unique_ptr<AnalyticsHandler> analyticsHandler;
  std::unique_ptr<ConfigDiffController> configDiffController;
  ConfigDiffCache configDiffCache;
  Base::Lifetime loops;     // the refresh and ping loops, for one initialization
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Tarvello::WebConfigurator
