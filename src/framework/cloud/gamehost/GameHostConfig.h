#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/reflection/Reflection.h"
#include "framework/kernel/config/ConfigNode.h"

namespace Tarvello::GameHost {

/// The time-out and retry settings of one request.
struct RequestConfiguration;

/// One endpoint of the game host: its name and, when `useCustomConfiguration` is set, its own
/// time-out and retries; otherwise the client's default configuration applies.
struct EndpointConfiguration {
  static void Describe(Base::TypeBuilder<EndpointConfiguration> type);
  EndpointConfiguration() = default;
  EndpointConfiguration(std::string name, bool custom)
      : endpointName(std::move(name)), useCustomConfiguration(custom) {}

  std::string endpointName;
  bool useCustomConfiguration = false;
  std::int32_t timeoutSeconds = 10;
  bool retryRequestOnFailure = true;
  float retryDelaySeconds = 3.0f;
  std::uint32_t retryLimit = 3;  // 0: no limit
};

struct RequestConfiguration {
  static void Describe(Base::TypeBuilder<RequestConfiguration> type);

  std::int32_t timeoutSeconds = 30;
  bool retryRequestOnFailure = true;
  float retryDelaySeconds = 3.0f;
  std::uint32_t retryLimit = 3;

  /// The settings a request to `endpoint` runs with.
  EndpointConfiguration MergeEndpointConfiguration(const EndpointConfiguration& endpoint) const;
};

/// An extra form field sent with every request.
struct RequestParameter {
  static void Describe(Base::TypeBuilder<RequestParameter> type);
  std::string key;
  std::string value;
};

/// The "gameHostClient" section: where the game host is, how requests are signed and retried.
/// The signing secret is a setting of the build's configuration; nothing is built in.
class GameHostClientConfigNode : public ConfigNode {
 public:
  static constexpr const char* ConfigKey = "gameHostClient";
  static constexpr std::uint32_t Version = 1;
  static void Describe(Base::TypeBuilder<GameHostClientConfigNode> type);

  std::string Key() const override { return ConfigKey; }
  bool Validate() override;
  /// Brings an older layout up to date; true when it changed the node.
  bool UpgradeVersion();

  std::uint32_t currentVersion = Version;  // not part of the document
  std::string webRequestType = "Tarvello.GameHost.GameHostEngineWebRequest";
  std::string serverEndpointUrlFormat = "http://backend.invalid/api/{0}";
  EndpointConfiguration startSessionEndpointConfiguration{"StartSession", true};
  EndpointConfiguration validateSessionEndpointConfiguration{"ValidateSession", true};
  RequestConfiguration defaultEndpointConfiguration;
  std::string authenticationStringFormat = "a:{0}:{1}";
  std::uint32_t randomStringLength = 16;
  std::string authenticationSecretKey;
  bool startSessionOnInitialize = false;
  std::vector<RequestParameter> customParameters;
  std::int32_t requestTimeoutSeconds = 30;
};

}  // namespace Tarvello::GameHost
