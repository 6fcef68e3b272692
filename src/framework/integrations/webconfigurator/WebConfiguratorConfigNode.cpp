/*
 * Describes the web configurator's configuration sections for reflection and answers questions
 * about platform and version. The Describe methods bind field names to members and mark the fields
 * that a remote diff may not change. Version lookups compare an uploaded entry with
 * ApplicationVersionName, so the custom version switch also decides which uploaded configuration
 * counts as current.
 */
#include "framework/integrations/webconfigurator/WebConfiguratorConfigNode.h"

#include <array>
#include <utility>

#include "base/reflection/TypeBuilder.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/build/ModuleInfo.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/json/JsonSchema.h"
#include "framework/platform/Platform.h"

namespace Tarvello::WebConfigurator::Configuration {

namespace {

// Display name first, backend id second. The size is spelled out, so it must change with the rows:
// too many fail to compile, and too few leave empty pairs that would match an empty platform name.
constexpr std::array<std::pair<std::string_view, std::string_view>, 11> PlatformNamesMappings = {{
    {"iOS", "ios"},
    {"macOS", "macos"},
    {"tvOS", "tvos"},
    {"Android", "android-gp"},
    {"Amazon", "android-amazon"},
    {"Samsung", "android-samsung"},
    {"SamsungTV", "samsung-tv"},
    {"Linux", "linux"},
    {"WindowsStandalone", "windows-standalone"},
    {"WSAPlayer", "wsa-player"},
    {"Editor", "engine-editor"},
}};

}  // namespace

void PlatformVersionConfig::Describe(Base::TypeBuilder<PlatformVersionConfig> type) {
  type.Named("Tarvello.WebConfigurator.Configuration.PlatformVersionConfig")
      .Struct()
      .Field("platformName", &PlatformVersionConfig::platformName)
      .Field("versionName", &PlatformVersionConfig::versionName)
      .Field("platformVersionConfigUuid", &PlatformVersionConfig::platformVersionConfigUuid);
}

// The marker on the three address fields is what StripMarked looks for when a diff arrives.
// timeoutSeconds has none, so a diff may change it.
void WebRequestConfiguration::Describe(Base::TypeBuilder<WebRequestConfiguration> type) {
  type.Named("Tarvello.WebConfigurator.Configuration.WebRequestConfiguration")
      .Struct()
      .Field("requestUrl", &WebRequestConfiguration::requestUrl,
             JsonDisableRemoteChangesAttribute{})
      .Field("getDiffEndpoint", &WebRequestConfiguration::getDiffEndpoint,
             JsonDisableRemoteChangesAttribute{})
      .Field("getDiffByNameEndpoint", &WebRequestConfiguration::getDiffByNameEndpoint,
             JsonDisableRemoteChangesAttribute{})
      .Field("timeoutSeconds", &WebRequestConfiguration::timeoutSeconds);
}

// webRequestConfiguration carries no marker itself, so the stripping walks into it and applies the
// markers of its own fields. uploadMenuSequence is marked here and is removed whole.
void WebConfiguratorConfigNode::Describe(Base::TypeBuilder<WebConfiguratorConfigNode> type) {
  type.Named("Tarvello.WebConfigurator.Configuration.WebConfiguratorConfigNode")
      .Inherits<ConfigNode>()
      .Field("platformVersionConfigs", &WebConfiguratorConfigNode::platformVersionConfigs)
      .Field("useCustomVersionName", &WebConfiguratorConfigNode::useCustomVersionName)
      .Field("customVersionName", &WebConfiguratorConfigNode::customVersionName)
      .Field("automaticConfigRefreshIntervalSeconds",
             &WebConfiguratorConfigNode::automaticConfigRefreshIntervalSeconds)
      .Field("automaticAnalyticsPingDelaySeconds",
             &WebConfiguratorConfigNode::automaticAnalyticsPingDelaySeconds)
      .Field("panelApplicationId", &WebConfiguratorConfigNode::panelApplicationId)
      .Field("webRequestConfiguration", &WebConfiguratorConfigNode::webRequestConfiguration)
      .Field("waitForConsentBeforeDiffDownload",
             &WebConfiguratorConfigNode::waitForConsentBeforeDiffDownload)
      .Field("enableFirebaseFallback", &WebConfiguratorConfigNode::enableFirebaseFallback)
      .Field("uploadMenuSequence", &WebConfiguratorConfigNode::uploadMenuSequence,
             JsonDisableRemoteChangesAttribute{});
}

// Neither field is marked, as a diff names itself through them. ConfigDiffDownload sends the same
// two values back with its next request.
void RemoteDiffConfigNode::Describe(Base::TypeBuilder<RemoteDiffConfigNode> type) {
  type.Named("Tarvello.WebConfigurator.Configuration.RemoteDiffConfigNode")
      .Inherits<ConfigNode>()
      .Field("experimentUuid", &RemoteDiffConfigNode::experimentUuid)
      .Field("diffUuid", &RemoteDiffConfigNode::diffUuid);
}

std::optional<std::string> WebConfiguratorConfigNode::PlatformId(std::string_view platformName) {
  // The match is exact and case-sensitive: "Android" gives "android-gp", while "android" gives
  // nothing.
  for (const auto& [name, id] : PlatformNamesMappings)
    if (name == platformName) return std::string(id);
  return std::nullopt;
}

std::string WebConfiguratorConfigNode::PlatformName() const {
  // Diffs are kept for the system the game runs on; this build runs the phone's paths over
  // desktop stand-ins, but the desktop is what it is.
#if defined(__linux__)
  return Platform::GetPlatformName(Platform::Linux);
#else
  return Platform::CurrentPlatformName();
#endif
}

std::string WebConfiguratorConfigNode::ApplicationVersionName() const {
  // The switch alone decides. When it is on and no custom name is set, the result is an empty
  // string and not the build version.
  if (useCustomVersionName) return customVersionName.value_or("");
  return BuildInfo::BuildVersion().value_or("");
}

void WebConfiguratorConfigNode::SetApplicationVersionName(const std::string& name) {
  // The name is stored even while the switch is off, and ApplicationVersionName starts to return
  // it once the switch is turned on.
  customVersionName = name;
  if (!useCustomVersionName)
    Log::WarningFormat(
        "Setting version name, but the '{0}' is disabled, so this value will not be used. "
        "Enable '{0}' manually.",
        "useCustomVersionName");
}

std::optional<std::string> WebConfiguratorConfigNode::GetVersionConfigUuid(
    const std::string& platformName) const {
  // The first entry for the platform settles the result, and later ones are not looked at. With an
  // entry for Android at "1.4.0" and a current version of "1.5.0", the call warns and returns
  // nothing; at "1.4.0" it returns the entry's uuid, even if that is empty.
  for (const auto& entry : platformVersionConfigs) {
    if (entry.platformName != platformName) continue;
    const std::string current = ApplicationVersionName();
    if (entry.versionName == current) return entry.platformVersionConfigUuid;
    Log::WarningFormat(
        "Version Config was uploaded for version '{0}', which is different from current "
        "version '{1}'",
        entry.versionName, current);
    return std::nullopt;
  }
  Log::WarningFormat("Version Config was not uploaded for platform '{0}'", platformName);
  return std::nullopt;
}

void WebConfiguratorConfigNode::SetVersionConfigUuid(const std::string& platformName,
                                                     const std::string& versionName,
                                                     const std::string& versionConfigUuid) {
  // An existing entry is overwritten in place, so uploading a new version replaces the old one and
  // adds no second entry for the platform. If the list already holds duplicates, the first is
  // updated, which is also the one GetVersionConfigUuid reads.
  for (auto& entry : platformVersionConfigs)
    if (entry.platformName == platformName) {
      entry.versionName = versionName;
      entry.platformVersionConfigUuid = versionConfigUuid;
      return;
    }
  platformVersionConfigs.push_back({platformName, versionName, versionConfigUuid});
}

}  // namespace Tarvello::WebConfigurator::Configuration
