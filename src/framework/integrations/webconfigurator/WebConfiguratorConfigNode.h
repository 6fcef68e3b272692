#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/reflection/Reflection.h"
#include "framework/kernel/config/ConfigNode.h"

namespace Tarvello::WebConfigurator::Configuration {

/// The version configuration uploaded for one platform.
struct PlatformVersionConfig {
  static void Describe(Base::TypeBuilder<PlatformVersionConfig> type);
  std::string platformName;
  std::string versionName;
  std::string platformVersionConfigUuid;
};

/// Where the remote configuration backend is and how long a request may take. The addresses
/// cannot be changed by a remote patch: a diff must not move the game to another server.
struct WebRequestConfiguration {
  static void Describe(Base::TypeBuilder<WebRequestConfiguration> type);
  std::string requestUrl = "https://backend.invalid/api/v1/";
  std::string getDiffEndpoint = "runtime/get-diff";
  std::string getDiffByNameEndpoint = "runtime/get-diff-by-name";
  int timeoutSeconds = 10;
};

/// The "ConfigServiceConfigNode" section of the remote configuration client.
class WebConfiguratorConfigNode : public ConfigNode {
 public:
  static void Describe(Base::TypeBuilder<WebConfiguratorConfigNode> type);
  static constexpr const char* ConfigKey = "ConfigServiceConfigNode";
  static constexpr const char* EditorPlatformId = "engine-editor";
  static constexpr const char* EditorPlatformName = "Editor";
  std::string Key() const override { return ConfigKey; }

  std::vector<PlatformVersionConfig> platformVersionConfigs;
  bool useCustomVersionName = false;
  std::optional<std::string> customVersionName;
  int automaticConfigRefreshIntervalSeconds = 0;
  int automaticAnalyticsPingDelaySeconds = 0;
  std::string panelApplicationId;
  WebRequestConfiguration webRequestConfiguration;
  bool waitForConsentBeforeDiffDownload = true;
  bool enableFirebaseFallback = false;
  /// The corners ("TL;TR;BR") that open the hidden upload menu; none ships, so it never opens
  /// unless a tester's configuration names them. A remote diff cannot set them.
  std::string uploadMenuSequence;
  // Build tooling only; never part of the document.
  bool useEditorPlatform = false;
  bool uploadConfigOnBuild = true;

  /// The backend's platform id for a platform display name; none for one it does not serve.
  static std::optional<std::string> PlatformId(std::string_view platformName);
  /// The platform the game runs on, as the backend keeps diffs by it.
  std::string PlatformName() const;
  std::string ApplicationVersionName() const;
  void SetApplicationVersionName(const std::string& name);
  /// The uploaded version configuration's uuid for this platform and version (warnings when
  /// there is none, or one for another version).
  std::optional<std::string> GetVersionConfigUuid(const std::string& platformName) const;
  void SetVersionConfigUuid(const std::string& platformName, const std::string& versionName,
                            const std::string& versionConfigUuid);
};

/// The "diffInfo" section: which diff (and experiment) the configuration was patched with.
class RemoteDiffConfigNode : public ConfigNode {
 public:
  static void Describe(Base::TypeBuilder<RemoteDiffConfigNode> type);
  static constexpr const char* ConfigKey = "diffInfo";
  std::string Key() const override { return ConfigKey; }
  std::string experimentUuid;
  std::string diffUuid;
};

}  // namespace Tarvello::WebConfigurator::Configuration
