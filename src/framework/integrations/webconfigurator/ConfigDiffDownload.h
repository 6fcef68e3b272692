#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "base/Lifetime.h"
#include "framework/integrations/webconfigurator/WebConfiguratorConfigNode.h"

namespace Tarvello::Web {
class WebRequest;
}

namespace Tarvello::WebConfigurator {

using DownloadCallback = std::function<void(bool success, const std::string& content)>;
/// Request parameters, written as the JSON object "parameters".
using RequestParameters = std::map<std::string, std::string>;

namespace Payload {

/// What is known of the diff the configuration holds.
struct ExperimentInfo {
  int iteration = 0;
  std::string experimentUuid;
  std::string experimentDiffUuid;
};

/// The fields both request forms share. The JSON writes the form's own fields first, then
/// these, in this order.
struct GetDiffRequestPayload {
  virtual ~GetDiffRequestPayload() = default;

  float playerSeed = 0;
  bool hasConsent = false;
  std::optional<bool> isEditor;  // never set: the game is never the editor
  RequestParameters parameters;
  ExperimentInfo experimentInfo;

  std::string ToJson() const;

 protected:
  /// The form's own fields, as JSON members each ending in a comma.
  virtual std::string FormFields() const = 0;
};

/// The form that names an uploaded version configuration.
struct GetDiffByVersionConfigRequestPayload : GetDiffRequestPayload {
  std::string versionConfigUuid;

 protected:
  std::string FormFields() const override;
};

/// The form that names the application, its platform and its version.
struct GetDiffByVersionNameRequestPayload : GetDiffRequestPayload {
  std::string applicationId;
  std::string platformId;
  std::string version;

 protected:
  std::string FormFields() const override;
};

}  // namespace Payload

/// Sends one diff request as a JSON POST and reports the reply text. The install's seed is
/// drawn once, on the first request, and sent with every one.
class ConfigDiffDownload {
 public:
  static constexpr const char* PlayerSeedPrefName = "playerSeed";

  ConfigDiffDownload();
  ~ConfigDiffDownload();

  /// The form that names an uploaded version configuration.
  void SendGetDiffRequest(const std::string& versionConfigUuid,
                          const Configuration::WebRequestConfiguration& webRequestConfiguration,
                          bool hasConsent, const RequestParameters& parameters,
                          DownloadCallback callback);
  /// The form that names the application, platform and version.
  void SendGetDiffRequest(const Configuration::WebRequestConfiguration& webRequestConfiguration,
                          const std::string& applicationId, const std::string& platformId,
                          const std::string& applicationVersionName, bool hasConsent,
                          const RequestParameters& parameters, DownloadCallback callback);

  /// The install's seed, made on first use.
  static float PlayerSeed();

 private:
  void Send(const std::string& url, Payload::GetDiffRequestPayload& payload, int timeoutSeconds,
            DownloadCallback callback);
  void Report(bool success, const std::string& content);

  DownloadCallback downloadCallback;
  std::unique_ptr<Web::WebRequest> request;
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Tarvello::WebConfigurator
