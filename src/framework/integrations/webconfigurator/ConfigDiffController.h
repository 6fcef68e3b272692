#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/Lifetime.h"
#include "framework/integrations/webconfigurator/ConfigDiffDownload.h"
#include "framework/kernel/privacy/Consent.h"

namespace Tarvello::Firebase {
class IFirebaseRemoteConfigService;
}

namespace Tarvello::WebConfigurator {

/// Lets a remote-config switch turn the web configurator off: the request goes out unless the
/// fetched values say "ENABLE_HALVORN_REMOTE_CONFIG" is something other than "TRUE". A refusal,
/// a failed fetch or a missing remote-config service ends the download as a failure, so nobody
/// waits for it.
class ConfigHandlerFirebaseFallback {
 public:
  static constexpr const char* FirebaseRemoteConfigParameterName = "ENABLE_HALVORN_REMOTE_CONFIG";

  explicit ConfigHandlerFirebaseFallback(Firebase::IFirebaseRemoteConfigService* service)
      : firebaseRemoteConfigService(service) {}
  void Run(std::function<void()> sendGetDiffRequestAction,
           std::function<void(const std::string&)> refused);

 private:
  Firebase::IFirebaseRemoteConfigService* firebaseRemoteConfigService;
  std::function<void()> sendGetDiffRequestAction;
  Base::Lifetime lifetime;  // last member, so it ends first
};

/// One diff download at a time: waits until the player was asked for the legal consent, asks the
/// optional fallback, builds the request and picks its form. The result callback waiting for it
/// is shared by the process, so every caller that comes while it runs gets its result.
class ConfigDiffController {
 public:
  static constexpr const char* TesterModeParameterName = "tester-mode";

  explicit ConfigDiffController(std::shared_ptr<Configuration::WebConfiguratorConfigNode> node);
  ~ConfigDiffController();

  void DownloadConfigDiff(DownloadCallback callback);
  /// Ends a download that has not finished as a failure, with `reason` as its content.
  void Abandon(const std::string& reason);
  bool IsDownloading() const { return downloading; }
  bool IsDownloaded() const { return downloaded; }

  /// The request parameters; the device's own only with `hasConsent`.
  static RequestParameters BuildParameters(bool hasConsent);

 private:
  Privacy::IConsentService* ConsentService() const;
  void OnConsentChanged(Privacy::ConsentType type);
  void AfterConsent();
  void SendGetDiffRequest();
  void FinishInitialization(bool success, const std::string& content);

  std::shared_ptr<Configuration::WebConfiguratorConfigNode> configNode;
  ConfigDiffDownload configDiffDownload;
  std::unique_ptr<ConfigHandlerFirebaseFallback> firebaseFallback;
  bool downloading = false;
  bool downloaded = false;
  static inline DownloadCallback pendingCallback;
  Base::Lifetime consentLifetime;
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Tarvello::WebConfigurator
